/*
 * Turns a drawing into the text of a DXF file. Values become groups, groups become entities, and
 * the entities are shuffled before they are joined into sections. The contours are flattened on
 * the way, so a reader has to find out by itself which edges belong together.
 */
#include "formats.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "base/numbers.h"
#include "base/text.h"

namespace dorvinal::bench {
namespace {

std::string group(int code, std::string_view value) { return join(intField(code, 3), '\n', value, '\n'); }
std::string group(int code, double value) { return group(code, decimalText(value, 6)); }
// DXF keeps the coordinates of a point ten codes apart: code 11 yields 11, 21 and 31, the last
// being a z of zero.
std::string pointGroups(int code, Xy at) {
  return group(code, at.x) + group(code + 10, at.y) + group(code + 20, 0.0);
}
std::string entity(std::string_view type, Xy at) {
  return group(0, type) + group(8, "0") + pointGroups(10, at);
}

// `atan2` gives -180 to 180; the shift and the remainder bring that to 0 up to 360, so (0, -1)
// gives 270 rather than -90.
double degreesOf(Xy direction) {
  return std::fmod(std::atan2(direction.y, direction.x) * 180 / std::numbers::pi + 360, 360);
}

std::string entity(const Edge& edge) {
  if (!edge.centre) return entity("LINE", edge.from) + pointGroups(11, edge.to);
  // DXF arcs run counter-clockwise as `Edge` does, so the ends need no swapping. The arc from
  // (3.5, 0) to (4, 0.5) around (3.5, 0.5) runs from 270 to 0 degrees.
  const Xy first = edge.from - *edge.centre, last = edge.to - *edge.centre;
  const std::string radius = group(40, std::hypot(first.x, first.y));
  if (first == last) return entity("CIRCLE", *edge.centre) + radius;
  return entity("ARC", *edge.centre) + radius + group(50, degreesOf(first)) + group(51, degreesOf(last));
}

std::vector<std::string> entitiesOf(const std::vector<Contour>& contours) {
  std::vector<std::string> entities;
  for (const Contour& contour : contours) {
    for (const Edge& edge : contour) entities.push_back(entity(edge));
  }
  return entities;
}

std::string section(std::string_view name, std::string_view content) {
  return join(group(0, "SECTION"), group(2, name), content, group(0, "ENDSEC"));
}

}  // namespace

std::string shuffled(std::vector<std::string> pieces) {
  // A generator with the default seed is made for each call, so the order depends only on the
  // number of pieces and not on earlier calls.
  std::ranges::shuffle(pieces, std::mt19937());
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  return text;
}

std::string dxfFile(const Drawing& drawing) {
  const std::string blockName = group(2, "PART");
  std::vector<std::string> entities = entitiesOf(drawing.contours);
  for (const Xy at : drawing.texts) entities.push_back(entity("TEXT", at) + group(40, 0.1) + group(1, "A1"));
  for (const Xy at : drawing.insertions) entities.push_back(entity("INSERT", at) + blockName);

  const std::string block =
      entity("BLOCK", {}) + blockName + shuffled(entitiesOf(drawing.block)) + group(0, "ENDBLK");
  // The block is defined ahead of the insertions that name it. A drawing without a block gets no
  // such section.
  return join(drawing.block.empty() ? "" : section("BLOCKS", block),
              section("ENTITIES", shuffled(std::move(entities))), group(0, "EOF"));
}

}  // namespace dorvinal::bench
