#pragma once

#include <optional>
#include <string>

#include "parts/label_rules.h"

namespace dorvinal {

/// Finds the text that labels `newPart`, treats it as the rule says and gives the characters that it had;
/// nothing when the part has no label.
std::optional<std::string> newtxt(const LabelRule& rule);

}  // namespace dorvinal
