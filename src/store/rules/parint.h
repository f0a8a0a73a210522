#pragma once

#include <string_view>

#include "base/point.h"

namespace dorvinal {

/// The corners of the space that a drawing's shapes take up.
struct DrawingExtents {
  Point low, high;
};

/// Switches the rules on and compiles them: first the extents together with the statements of `ruleText`,
/// then the lines of the rule file. Without a readable file there is no rule at all.
void parint(std::string_view ruleFile, std::string_view ruleText, const DrawingExtents& extents);
/// Switches the rules off, as the import that measures a drawing needs it.
void switchRulesOff();

}  // namespace dorvinal
