#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Works out the sizes and names of the rows of `xmlmat` from their descriptions, or makes the rows from the
/// records of `pelva`, and adds them to the material file. A description that draws a warning is written
/// with standard values, and fails the entry.
Status crmat();

/// The value of a whole number and a fraction with a separator between them, as in "1-3/4". The whole number
/// is read as an integer, so "2.5" gives 0.
float fr2rel(std::string_view text, char separator);

}  // namespace dorvinal
