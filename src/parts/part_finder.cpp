/*
 * Walks the nested shapes part by part and packs each part into `newPart`, holes before the outer
 * shape. The constructor links every shape that is kept to its father, and `next` then takes
 * whichever waiting outer shape comes first in the order of `conlis`. `packHoles` queues the
 * islands it meets, so it has to run before the following `next`, or their parts would be lost.
 */
#include "parts/part_finder.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "parts/mxarpr.h"
#include "parts/pakshp.h"
#include "run/messages.h"
#include "run/options.h"
#include "shapes/conlis.h"

namespace dorvinal {
namespace {

bool reportsShapes() {
  return !option(Option::Quiet) && !option(Option::QuietPartOutput) && !CMDL.inputTypeCode.is("LIB");
}

// Both sides must be short, so a long thin shape does not count as small.
bool isSmallerThan(int shape, float size) {
  const Box& box = conlis.box[shape];
  return !isTextShape(shape) && std::abs(box.width()) < size && std::abs(box.height()) < size;
}

/// A line of no length is a point, which is drawn on purpose.
bool isPoint(int shape) {
  const Box& box = conlis.box[shape];
  return coincide(box.low(), box.high()) &&
         (lnwork.geometryType[conlis.firstSlot(shape)] == Geometry::Line || option(Option::NoChaining));
}

void reportSmallShapes() {
  if (option(Option::DropSmallShapes) || !reportsShapes()) return;
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    if (!isSmallerThan(shape, tolern.closingGap / 3) || isPoint(shape)) continue;
    const Box& box = conlis.box[shape];
    std::string message = "WARNING:SMALL SHAPE AT:";
    for (const float side : {box.xmax, box.ymax, box.xmin, box.ymin}) message += messageField(side);
    warn(message);
  }
}

bool isLeftOut(int shape) {
  return conlis.father[shape] == Chains::neverOutput ||
         (option(Option::DropSmallShapes) && isSmallerThan(shape, tolern.closingGap));
}

std::optional<float> packMeasured(int shape, ShapeLinks links, ShapeRole role) {
  const auto packed = pakshp(shape, links);
  if (!packed) return {};
  mxarpr(role);
  return std::abs(sortin.area[*packed]);
}

}  // namespace

bool hasMultipleParts() {
  const auto order = conlis.order.first(conlis.shapeCount);
  if (order.empty()) return false;
  // The search stops before the last shape, so the result can be dereferenced even when no shape
  // has father 0.
  const int first =
      *std::find_if(order.begin(), order.end() - 1, [](int shape) { return conlis.father[shape] == 0; });
  // With fathers 0, 1, 1 for shapes 1 to 3 the answer is false; if shape 3 has father 2 instead,
  // it is an island and the answer is true.
  return std::ranges::any_of(order,
                             [&](int shape) { return shape != first && conlis.father[shape] != first; });
}

void reportMultipleParts() {
  if (reportsShapes()) warn("WARNING: MULTIPLE PARTS FOUND");
}

PartFinder::PartFinder(int shapeMark) : nodes_(static_cast<std::size_t>(conlis.shapeCount) + 1) {
  reportSmallShapes();
  for (int position = 1; position <= conlis.shapeCount; ++position) {
    const int shape = conlis.order[position];
    nodes_[shape].position = position;
    nodes_[shape].links.shapeMark = shapeMark;
    // Shapes inside one that is left out still hang on its node, but no walk reaches them, so they
    // are dropped with it.
    if (!isLeftOut(shape)) addChild(conlis.father[shape], shape);
  }
  nextTopShape_ = nodes_[0].firstChild;
}

void PartFinder::addChild(int parent, int child) {
  Node& node = nodes_[parent];
  (node.lastChild == 0 ? node.firstChild : nodes_[node.lastChild].nextSibling) = child;
  node.lastChild = child;
}

std::optional<int> PartFinder::next() {
  // Tops at positions 1 and 4 with an island at 3 come out as 1, 3, 4.
  if (nextTopShape_ != 0 && (islands_.empty() || nodes_[nextTopShape_].position < islands_.top())) {
    outer_ = nextTopShape_;
    nextTopShape_ = nodes_[nextTopShape_].nextSibling;
  } else if (!islands_.empty()) {
    outer_ = conlis.order[islands_.top()];
    islands_.pop();
  } else {
    return {};
  }
  ++partCount_;
  return outer_;
}

float PartFinder::packHoles() {
  float area = 0;
  forEachChild(outer_, [&](int hole) {
    nodes_[hole].links.partRef = partCount_;
    area += packMeasured(hole, nodes_[hole].links, ShapeRole::Hole).value_or(0);
    forEachChild(hole, [&](int island) {
      nodes_[island].links.partRef = partCount_;
      // The count is read right after the hole is packed, while that hole is still the last shape;
      // the next one would raise it.
      nodes_[island].links.parentShape = sortin.shapeCount;
      islands_.push(nodes_[island].position);
    });
  });
  return area;
}

std::optional<float> PartFinder::packOuter() {
  return packMeasured(outer_, nodes_[outer_].links, ShapeRole::Outer);
}

// Must run before `next` changes `outer_`. With a count of 2, an island whose hole was shape 1
// then refers to shape 3.
void PartFinder::shiftHoles(int count) {
  forEachChild(outer_, [&](int hole) {
    forEachChild(hole, [&](int island) { nodes_[island].links.parentShape += count; });
  });
}

}  // namespace dorvinal
