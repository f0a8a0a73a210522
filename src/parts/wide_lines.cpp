#include "parts/wide_lines.h"

#include <stdexcept>

namespace dorvinal {

void outrct(OutputFile&, const Line&, float, Attributes) {
  throw std::logic_error("ERROR: NOT BUILT YET: outrct");
}

void outrnd(OutputFile&, const Arc&, float, Attributes) {
  throw std::logic_error("ERROR: NOT BUILT YET: outrnd");
}

void outspl(OutputFile&, const PointList&, float, Attributes) {
  throw std::logic_error("ERROR: NOT BUILT YET: outspl");
}

}  // namespace dorvinal
