#pragma once

#include "foundation/text/tokens.h"
#include "tooling/rdspec.h"

namespace dorvinal {

/// Works out a tool's type, sizes, angle, area and perimeter from the subfields of its description. False
/// for a line that only groups other tools. An unknown type warns.
bool describeTool(Tool& tool, const Fields& description, SpecialOutlines& specials);

}  // namespace dorvinal
