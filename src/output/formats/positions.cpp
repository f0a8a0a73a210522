/*
 * Writes the whole position list from `posit` while the header is being written: the count of
 * distances and each one with its number, then the count of items and for each its x, y, a
 * constant 0 and its distance number.
 */
#include "output/formats/positions.h"

#include <array>
#include <charconv>

#include "foundation/text/text.h"
#include "output/formats/fields.h"
#include "store/positions.h"

namespace dorvinal::output {
namespace {

/// The shortest text with a point that reads back as the same value.
std::string exactReal(float value) {
  std::array<char, 64> digits{};
  char* const first = digits.data();
  std::string text(first, std::to_chars(first, first + digits.size(), value, std::chars_format::fixed).ptr);
  // The value 3 prints as "3" and becomes "3.", while 0.5 stays.
  return contains(text, '.') ? text : text + '.';
}

}  // namespace

Status PositionWriter::header(const Heading&) {
  put(intstr(posit.distanceCount));
  for (int number = 1; number <= posit.distanceCount; ++number) {
    put(separated(' ', intstr(number), exactReal(posit.distances[number])));
  }
  put(intstr(posit.count));
  for (int item = 1; item <= posit.count; ++item) {
    put(separated(' ', exactReal(posit.x[item]), exactReal(posit.y[item]), "0",
                  intstr(posit.distanceNumber[item])));
  }
  return Status::Ok;
}

}  // namespace dorvinal::output
