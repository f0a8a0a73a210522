#pragma once

#include <cstdint>

#include "../base/text.h"

namespace dorvinal {

/// What the engine and its host tell each other.
struct HostData {
  static constexpr std::int32_t plainMessage = 0;
  static constexpr std::int32_t currentFile = 99;

  std::int32_t kind;        ///< What `message` holds.
  Text<1024> message;       ///< The last message, with a NUL behind it.
  Text<260> hostDirectory;  ///< The work directory as the host gave it.
  Text<42> userName;        ///< The calling user as the host gave it.
};

extern "C" {

extern HostData DVDATA;
/// The calling program, after which the logs are named.
extern Text<64> PRG_ID;

// The hooks. The library's own do nothing; a host that defines and exports one takes its place.

/// A message stands in `DVDATA.message`.
int OnDVMsg();
/// The batch has reached a progress point; the character's code is its number.
void MyDVEvt(const char* code);
/// The version banner stands in `DVDATA.message`.
int SetTitle();
}

}  // namespace dorvinal
