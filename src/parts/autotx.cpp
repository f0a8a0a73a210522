/*
 * Builds a label from the height of the part's first point and a letter, and centres it on the
 * part as a text shape. The letters come from counters in layrs that live on between parts, so
 * whoever repeats a pass and wants the same labels must reset them first.
 */
#include "parts/autotx.h"

#include "base/numbers.h"
#include "foundation/geometry/boxes.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "partmodel/marks.h"
#include "parts/mxarpr.h"
#include "store/drawing_tables.h"

namespace dorvinal {
namespace {

/// The labels of one value run from A to Z, and then on with AA.
std::string nextLabel(int value) {
  constexpr int counters = decltype(Layers::labelCounters)::capacity;
  constexpr int letters = 26;
  // The double modulus keeps the index from 0 up for negative heights too: with 10 counters, -3
  // would use number 7. Heights that are a multiple of the capacity apart share a counter and so
  // continue each other's letters.
  const int earlier = layrs.labelCounters[(value % counters + counters) % counters]++;
  std::string label = intstr(value);
  // With 27 earlier labels, 27 / 26 gives A and 27 % 26 gives B, so height 12 gets "12AB".
  if (earlier >= letters) label += static_cast<char>('A' - 1 + earlier / letters);
  return label + static_cast<char>('A' + earlier % letters);
}

/// The bulges of arcs and polylines do not count.
Box boxOfSegmentEnds() {
  Box box = Box::around(sortin.point(1));
  for (int endpoint = 2; endpoint <= endOf(sortin.segmentCount()); ++endpoint)
    linmxn(box, sortin.point(endpoint));
  return box;
}

// Shape, segment, text and character room are all checked before anything is added, so a full part
// gets no half-made label.
bool hasRoomFor(std::string_view label) {
  return sortin.shapeCount < PartShapes::shapeCapacity &&
         sortin.segmentCount() < PartShapes::segmentCapacity && txtcnw.textCount < Texts::capacity &&
         std::ssize(label) <= txtcnw.characterRoom();
}

}  // namespace

void autotx() {
  if (sortin.segmentCount() == 0) return;
  const std::string label = nextLabel(truncated(sortin.z[1]));
  if (!hasRoomFor(label)) return reportPartLimits("AUTOTX");

  const float height = thousandths(5000);
  // Each character is taken to be as wide as it is high, so "12A" starts one and a half heights
  // left of the centre and half a height below it.
  const Point origin =
      boxOfSegmentEnds().centre() - Point{static_cast<float>(label.size()) * height, height} / 2;
  // The mark is read before the shape is added, while shapeCount still names the shape that was
  // last; the measures below then go to the new one.
  newPart.addShape({.shapeMark = sortin.shapeMark[sortin.shapeCount]});
  newPart.addText(origin, label, {height, height}, {LineKind::secondContour, 1, 1});
  sortin.setMeasures(sortin.shapeCount, txtmxn(txtcnw.textCount, origin));
}

}  // namespace dorvinal
