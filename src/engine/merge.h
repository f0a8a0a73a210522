#pragma once

#include <cstdint>
#include <string_view>

#include "base/status.h"

// Merging part files. After any failure the user's files are as they were.

namespace dorvinal {

/// Set until a listed merge has begun the target. From then on, in later runs too, the target only grows.
extern "C" std::int32_t firstMergeCall;

/// Adds the parts of the merge target to a part file, once or on a grid, or gives its parts the target's
/// label lines. With `CMDL.mergeScratch` the result goes to that file instead.
Status merfil(std::string_view partFile);

/// What a batch remembers of the merge target, so that it need not read the whole of it for every entry.
struct MergeTarget {
  bool isSound = false;
};

/// Appends the parts of a part file to the merge target, placed as the batch line says.
Status addfil(std::string_view batchLine, std::string_view partFile, MergeTarget& target);

}  // namespace dorvinal
