#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// How an export ended, and where its file is.
struct Export {
  Status status;
  std::string outputPath;  ///< Empty when the part file could not be opened.
};

/// Writes a part file, named with or without its extension, as one drawing, plot or picture of the kind of
/// `CMDL.outputTypeCode` in the output directory. A failed export leaves an earlier file as it was.
Export tvs2cad(std::string_view partFile);

}  // namespace dorvinal
