#pragma once

#include "foundation/geometry/transforms.h"

namespace dorvinal {

/// Turns `newPart` and moves its alignment marker to where a cross rod meets the outermost bearing bar.
/// The panel's record of `pelva` learns the end gages that it lacks, and which of the part's top and bottom
/// are straight edges. A part without a marker is only turned.
void fixaln(const Matrix& matrix, int record);

}  // namespace dorvinal
