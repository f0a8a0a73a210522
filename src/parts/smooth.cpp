#include "parts/smooth.h"

#include <stdexcept>

namespace dorvinal {

void smooth(float, float, float, float, int) { throw std::logic_error("ERROR: NOT BUILT YET: smooth"); }

}  // namespace dorvinal
