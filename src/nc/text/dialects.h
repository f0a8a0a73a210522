#pragma once

#include <string_view>

#include "foundation/geometry/transforms.h"

// Which dialect a program is in. The input type code says what to expect; a FORM comment anywhere in the
// program overrules it.

namespace dorvinal::textnc {

/// Gives `nccom` the state in which a program of the input type starts its first pass.
void resetControl();

/// The name of the dialect that the input type stands for.
std::string_view defaultForm();

/// True when the FORM comment read so far names a TRUMPF machine.
bool formIsTrumpf();

/// What holds for the whole of a program, apart from the switches of `nccom`.
struct Setup {
  bool skalar = false;       ///< The SKALAR dialect, whose pens and heights stand in comments.
  float cutHeight = 0;       ///< The tool cuts below it.
  bool offsetsKerf = false;  ///< Contours are moved from the tool's centre to its edge.
  Affine sheetTransform;     ///< Lays what is cut from the bottom of the sheet over its top.
};

/// Sets the dialect switches of `nccom` by the comments that the first pass has collected.
Setup selectDialect();

}  // namespace dorvinal::textnc
