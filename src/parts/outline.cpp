#include "parts/outline.h"

#include <stdexcept>

namespace dorvinal {

void arcspl(int) { throw std::logic_error("ERROR: NOT BUILT YET: arcspl"); }

void allspl() { throw std::logic_error("ERROR: NOT BUILT YET: allspl"); }

void cmpspl(float, float, float, float, float, float) {
  throw std::logic_error("ERROR: NOT BUILT YET: cmpspl");
}

}  // namespace dorvinal
