#pragma once

#include <cstdint>
#include <string_view>

#include "base/text.h"

namespace dorvinal {

/// Who is running, and for whom.
struct VersionRecord {
  Text<60> versionText;
  Text<60> callingProgram;            ///< The first 50 characters of `PRG_ID`.
  std::int32_t versionLength;         ///< Without the padding.
  std::int32_t callingProgramLength;  ///< Without the padding.
};

extern "C" VersionRecord versin;

/// Reports the two lines of the banner: the given version and the owner's notice.
void copywt(std::string_view version);

/// Opens a batch: fills `versin`, writes the banner and offers the version to the host as its title.
void announceVersion();

}  // namespace dorvinal
