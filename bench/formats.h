#pragma once

#include <string>
#include <vector>

#include "drawings.h"

// Drawings as the texts of input files.

namespace dorvinal::bench {

/// The pieces one after the other, in an order that is random but the same on every run.
std::string shuffled(std::vector<std::string> pieces);

/// With the entities shuffled.
std::string dxfFile(const Drawing& drawing);

}  // namespace dorvinal::bench
