#include "import/depths.h"

#include <map>
#include <optional>

#include "foundation/tables/sorts.h"
#include "import/families.h"
#include "run/messages.h"
#include "store/classes.h"
#include "tooling/autotl.h"

namespace dorvinal {
namespace nesting {

/// Orders shapes by ascending line kind. The order within a kind is the one that Shell's sort leaves.
void shsrt(std::span<std::int16_t> shapes) {
  shellSort(shapes, [](int a, int b) { return firstKind(a) < firstKind(b); });
}

namespace {

void measureShapes() {
  PointList outline;
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    conlis.father[shape] = 0;
    conlis.order[shape] = toShort(shape);
    fathmx(shape, outline);
  }
  for (int entry = 1; entry <= extra.count; ++entry) extra.father[entry] = 0;
}

void groupByLineKind() {
  std::map<int, int> firstOfKind;
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    const auto [first, isNew] = firstOfKind.try_emplace(firstKind(shape), shape);
    if (!isNew) conlis.father[shape] = toShort(first->second);
  }
  shsrt(conlis.order.first(conlis.shapeCount));
}

/// An outline of an internal kind holds neither shapes of such kinds nor extras.
void liftOutOfInternalKinds() {
  const auto lift = [](std::int16_t& father) {
    while (father > 0 && intern(firstKind(father))) father = conlis.father[father];
  };
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    if (intern(firstKind(shape))) lift(conlis.father[shape]);
  }
  for (int entry = 1; entry <= extra.count; ++entry) lift(extra.father[entry]);
}

/// The last nestable shape without a father, or 0.
int lastTopOutline() {
  int shape = conlis.shapeCount;
  while (shape > 0 && !(conlis.father[shape] <= 0 && isNestable(shape))) --shape;
  return shape;
}

/// Work that cannot nest would become a part of its own at an even depth. It is moved up a level or, from the
/// top, given to `outline`. Gives the number of such shapes.
int moveOntoMaterial(int outline) {
  int moved = 0;
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    if (isNestable(shape) || srting(firstKind(shape))) continue;
    const Ancestor top = topmost(shape);
    if (conlis.father[top.shape] == Chains::neverOutput || top.depth % 2 != 0) continue;
    ++moved;
    conlis.father[shape] = top.depth > 0 ? conlis.father[conlis.father[shape]] : toShort(outline);
  }
  return moved;
}

std::optional<int> largestShape() {
  std::optional<int> largest;
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    if (!isTextShape(shape) && (!largest || boxArea(shape) > boxArea(*largest))) largest = shape;
  }
  return largest;
}

bool expectsOutlines() { return !CMDL.inputTypeCode.beginsWith("APT", "apt") && !option(Option::NoNesting); }

/// A drawing without any outline becomes one part around its largest shape.
void gatherUnderLargest() {
  const bool makesOutline = expectsOutlines() && option(Option::ChainWithinColour);
  if (expectsOutlines() && !makesOutline) warn("WARNING:NO NESTABLE ENTITIE FOUND");
  const auto largest = largestShape();
  if (!largest) return;
  if (makesOutline) {
    adlnwk.lineKind[conlis.firstSlot(*largest)] = LineKind::secondContour;
    adlnwk.lineKind[conlis.lastSlot(*largest)] = LineKind::secondContour;
  }
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    if (shape != *largest) conlis.father[shape] = toShort(*largest);
  }
}

}  // namespace
}  // namespace nesting

void depths() {
  using namespace nesting;
  measureShapes();
  if (CMDL.autoTooling != 0 && !CMDL.inputTypeCode.beginsWith("661", "NC")) autotl();
  if (CMDL.layerMode != 0) {
    groupByLineKind();
    return;
  }

  findContainers();
  liftOutOfInternalKinds();
  attachToParts();
  const int outline = lastTopOutline();
  const int moved = moveOntoMaterial(outline);
  if (moved > 0 && outline == 0) gatherUnderLargest();
  orderShapes();
  if (moved > 0 && expectsOutlines()) {
    note(join("NOTE:", intField(moved, 5), " NON NESTABLE ENTITIE(S) FOUND AT NESTING DEPTH"));
  }
}

}  // namespace dorvinal
