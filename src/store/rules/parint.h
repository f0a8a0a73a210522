#pragma once

#include <string_view>

namespace dorvinal {

/// Pass 0 switches the rules off. Pass 1 switches them on and compiles them: first the extents of the
/// drawing just measured together with `ruleText`, then the rule file.
void parint(std::string_view ruleFile, std::string_view ruleText, int pass);

}  // namespace dorvinal
