#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads the learning file, which keeps the measures of every part file made so far.
Status lrnint(std::string_view file);
/// Measures a part file and records it in the learning table.
void updlrn(std::string_view partFile);
/// Writes the learning table back to `CMDL.learningFile`.
void lrnfin();

}  // namespace dorvinal
