#pragma once

#include <string_view>

#include "base/status.h"
#include "engine/KORDVDorvinalOptions.h"

// From the engine's objects to the process-wide records, on which alone the run works.

namespace dorvinal {

/// Tells the run routines who calls and where, and lets `CMDLIN` set the defaults. It fails, reported,
/// when the hand-over file cannot be read back.
Status handOverCaller(std::string_view program, std::string_view user, std::string_view workDirectory);

/// Writes the batch list and copies the options over the defaults.
void handOverOptions(const KORDVDorvinalOptions& options, std::string_view workDirectory);

}  // namespace dorvinal
