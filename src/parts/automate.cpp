#include "parts/automate.h"

#include <stdexcept>

namespace dorvinal {

void nameFromLabel() { throw std::logic_error("ERROR: NOT BUILT YET: nameFromLabel"); }

std::optional<Automation> Automation::open() {
  throw std::logic_error("ERROR: NOT BUILT YET: automate mode");
}

Status Automation::writeEachPart(const PartSource&, std::string_view) {
  throw std::logic_error("ERROR: NOT BUILT YET: automate mode");
}

}  // namespace dorvinal
