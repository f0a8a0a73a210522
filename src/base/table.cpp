#include "base/table.h"

#include <stdexcept>
#include <string>

namespace dorvinal {

void indexOutOfRange(std::ptrdiff_t index, std::ptrdiff_t first, std::ptrdiff_t last) {
  throw std::out_of_range("INDEX " + std::to_string(index) + " IS OUTSIDE " + std::to_string(first) + " TO " +
                          std::to_string(last));
}

}  // namespace dorvinal
