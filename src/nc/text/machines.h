#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "nc/text/steps.h"

namespace dorvinal::textnc {

/// What some words or codes do, in order. With no steps they are accepted and do nothing.
struct Rule {
  /// Separated by "|". Among words: a letter, in either case, or a keyword as it is spelt. Among codes: a
  /// number or a range "a-b". "*" stands for all that no earlier rule has.
  std::string_view names;
  std::array<Step, 6> steps{};
};

/// The words and codes in which a machine, or a group of machines, differs from the others.
struct Machine {
  bool (*isOn)();  ///< By the switches of `nccom`.
  std::initializer_list<Rule> words{}, gCodes{}, mCodes{};
};

/// All machines. Of those that are on, the first with a rule for a word or code decides; the last is always
/// on and has a rule for everything.
std::span<const Machine* const> machines();

}  // namespace dorvinal::textnc
