/*
 * Draws the suction cups as circles, with a second circle where the inner diameter differs from
 * the outer, and writes each cup's two numbers below it. A cup names its type, which cuppos()
 * turns into an index for the diameters; cups and types both count from 1.
 */
#include "readers/cutting/rdcup.h"

#include <algorithm>

#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "run/messages.h"
#include "setup/cp1int.h"
#include "store/entities.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

constexpr Attributes cupLabel{LineKind::annotation, 15, 0};

void drawCup(int cup, float labelHeight) {
  const int type = cuppos(cupcom.cupType[cup]);
  const float outer = cupcom.outerDiameter[type];
  const float inner = cupcom.innerDiameter[type];
  const Point centre{cupcom.x[cup], cupcom.y[cup]};
  const Attributes attributes{LineKind::contour, cupcom.colour[cup], cupcom.style[cup]};
  loadCircle(centre, outer / 2, attributes);
  if (!equalt(inner, outer)) loadCircle(centre, inner / 2, attributes);

  const std::string label = join(intstr(cupcom.firstNumber[cup]), '-', intstr(cupcom.secondNumber[cup]));
  // For "12-3" at height 2 under a cup of diameter 10, the text starts 4 to the left of the centre
  // and 7 below it.
  const Point below{centre.x - static_cast<float>(label.size()) * labelHeight / 2,
                    centre.y - outer / 2 - labelHeight};
  loadText(below, below, label, {labelHeight, labelHeight}, cupLabel);
}

}  // namespace

Status rdcup(std::string_view /*path*/) {
  constexpr float diameterInLabelHeights = 5;

  initcm();
  if (cupcom.typeCount > 0) {
    // The largest type sets one height for all labels, whether or not a cup uses that type.
    const float largest = std::ranges::max(cupcom.outerDiameter.first(cupcom.typeCount));
    for (int cup = 1; cup <= cupcom.cupCount; ++cup) drawCup(cup, largest / diameterInLabelHeights);
  } else if (cupcom.cupCount > 0) {
    warn("RDCUP: NO CUP TYPES FOUND");
  }
  ajlnar();
  return Status::Ok;
}

int cuppos(std::string_view typeName) {
  for (int type = 1; type <= cupcom.typeCount; ++type) {
    if (cupcom.typeName[type] == typeName) return type;
  }
  // As a fallback this needs a type 1 to exist; rdcup() sees to that by drawing only when
  // typeCount is above 0.
  return 1;
}

}  // namespace dorvinal
