#pragma once

#include <span>
#include <string_view>

namespace dorvinal::fuzz {

// The lists of this file are texts with a blank between their entries.

/// A field of `CMDL` and the values that are tried for it; without any, it is a word of option bits.
struct Choice {
  std::string_view field, values;
};

/// What one fuzzer works on. It starts from the cases in `seeds/` and `regressions/` under its name.
struct Target {
  std::string_view name;
  std::string_view inputCodes, outputCodes;
  std::string_view sources;  ///< How the paths begin, below `src/`, whose literals serve as a dictionary.
  std::span<const Choice> choices, moreChoices;
};

/// Every target, in the order in which they are run.
std::span<const Target> targets();

}  // namespace dorvinal::fuzz
