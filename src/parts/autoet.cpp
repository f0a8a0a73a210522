#include "parts/autoet.h"

#include <stdexcept>

namespace dorvinal {

int autoet(std::string_view) { throw std::logic_error("ERROR: NOT BUILT YET: autoet"); }

}  // namespace dorvinal
