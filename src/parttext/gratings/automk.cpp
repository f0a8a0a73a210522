/*
 * Works out a corner point from the part's extents and a grating record, and inserts an L-shaped
 * punch mark there.
 */
#include "parttext/gratings/automk.h"

#include "partmodel/marks.h"
#include "parttext/gratings/turning.h"
#include "store/classes.h"
#include "store/grating_slots.h"
#include "store/gratings.h"

namespace dorvinal {

void automk(int record) {
  const GratingRecords::Slots& slots = pelva.records[record];
  // With the box starting at 0,0, a leading gage of 3, a right extension of 0.5 and a bar
  // thickness of 0.25, the corner lies at 3,0.625, halfway up the bar.
  const Box extents = gratings::partExtents();
  const Point corner{extents.xmin + slotValue(slots[gratingSlot("LEADINGENDGAGE")]),
                     extents.ymin + slotValue(slots[gratingSlot("RIGHTEXT")]) +
                         slotValue(slots[gratingSlot("BEARINGBARTHICKNESS")]) / 2};

  // Only two sides are drawn, but the measures are those of the whole square.
  constexpr float side = 2;
  const Point diagonal{side, side};
  const Mark mark{{Row{corner + Point{0, side}}, Row{corner}, Row{corner + Point{side, 0}}},
                  {LineKind::punch, uncutColour, uncutStyle},
                  {side * side, 4 * side, Box::around(corner, corner + diagonal), corner + diagonal / 2}};
  insertMarks(newPart, {&mark, 1}, "AUTOMK");
}

}  // namespace dorvinal
