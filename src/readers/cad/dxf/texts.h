#pragma once

#include <string_view>

#include "readers/cad/dxf/groups.h"

namespace dorvinal::dxf {

/// Loads a TEXT.
void loadSingleLineText(const Groups& text);
/// Loads an MTEXT as one line, without most of its format codes.
void loadMultiLineText(const Groups& text);
/// Loads an ATTRIB whose tag makes it a mark of the part; any other loads nothing.
void loadAttribute(std::string_view tag, const Groups& attribute);

}  // namespace dorvinal::dxf
