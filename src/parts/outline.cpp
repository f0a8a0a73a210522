#include "parts/outline.h"

#include <stdexcept>

#include "partmodel/arcspl.h"

namespace dorvinal {

void arcspl(int mode) { arcsToChords(newPart, mode, "ARCSPL"); }

void allspl() { throw std::logic_error("ERROR: NOT BUILT YET: allspl"); }

void cmpspl(float, float, float, float, float, float) {
  throw std::logic_error("ERROR: NOT BUILT YET: cmpspl");
}

}  // namespace dorvinal
