/*
 * Turns the weld values in an edge's extended data into one compact text and files that text along
 * the edge. `bvltxt` sorts the items by key into a fixed row of values, cuts the row into groups
 * and has `strbld` write them. The order of `keys` and `groupSizes` therefore settles what a
 * position in the string means.
 */
#include "store/bevels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/geometry/tolerances.h"
#include "foundation/text/tokens.h"
#include "store/filing.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

// clang-format off
constexpr std::array<std::string_view, 35> keys{
    "TA", "TL",
    "BA", "BL",
    "TIT", "TIA1", "TIL1", "TIA2", "TIL2", "TOT", "TOA1", "TOL1", "TOA2", "TOL2",
    "VIT", "VIA1", "VIL1", "VIA2", "VIL2", "VOT", "VOA1", "VOL1", "VOA2", "VOL2",
    "BIT", "BIA1", "BIL1", "BIA2", "BIL2", "BOT", "BOA1", "BOL1", "BOA2", "BOL2",
    "T"};
// clang-format on
constexpr std::array<std::size_t, 6> groupSizes{2, 2, 10, 10, 10, 1};

/// What follows the first "=" of an item. A 0 counts as no value, but nothing at all is one blank.
std::string valueOf(std::string_view item) {
  constexpr int valueWidth = 8;

  // Columns count from 1, so 0 means that the item has no "=" and its value is read from an empty
  // string.
  const int equalsSign = columnOf(item, "=");
  const Token value = strtok(equalsSign == 0 ? "" : columnsFrom(item, equalsSign + 1), ',', 1);
  return value.text == "0" ? "" : padded(value, std::clamp(value.length, 0, valueWidth));
}

}  // namespace

std::string bvltxt(std::string_view extendedData) {
  std::array<std::string, keys.size()> values;
  const Fields items(extendedData);
  for (int number = 1, count = numtok(extendedData, ','); number <= count; ++number) {
    const std::string_view item = items[number];
    const std::string_view name = strtok(item, '=', 1);
    if (!name.starts_with(bevelPrefix)) continue;
    const auto key = std::ranges::find(keys, name.substr(bevelPrefix.size()));
    // Unknown keys are passed over, and of two items with the same key the later one stands.
    if (key != keys.end()) values.at(static_cast<std::size_t>(key - keys.begin())) = valueOf(item);
  }

  std::string bevel;
  // The sizes must add up to the number of keys, 2 + 2 + 10 + 10 + 10 + 1 = 35, or values would be
  // left out or read past the end. TVS_TA=45 alone gives "45,0;;;;;;".
  std::span<const std::string> rest = values;
  for (const std::size_t size : groupSizes) {
    bevel += strbld(rest.first(size));
    rest = rest.subspan(size);
  }
  return bevel;
}

std::string strbld(std::span<const std::string> values) {
  if (std::ranges::all_of(values, [](const std::string& value) { return value.empty(); })) return ";";
  std::string group;
  for (const std::string& value : values) group += join(value.empty() ? "0" : value, ',');
  group.back() = ';';
  return group;
}

void adbvst(std::string_view bevel, const Line& edge) {
  constexpr Attributes annotation{.layer = LineKind::annotation, .colour = 12, .style = 15};

  const Point along = edge.end - edge.start;
  // The characters share the edge's length: 10 of them on an edge of 100 get a size of 10. A
  // string from `bvltxt` has at least its six semicolons, so the divisor is not 0.
  const float size = length(along) / static_cast<float>(lens(bevel));
  const float angle = length(along) < tolern.coincidence ? 0 : degrees(std::atan2(along.y, along.x));
  const std::optional<int> text = lodtxt(bevel, {.height = size, .charWidth = size, .angle = angle});
  if (!text) return;
  const Entity entity{edge.start, edge.end, Geometry::Text, *text, annotation};
  // A refused entity hands its text back, so that no text stays behind without an entity.
  if (!store::file(entity, store::Section::Extras, {})) store::releaseItem(entity);
}

}  // namespace dorvinal
