/*
 * Turns the values of a CYCLE statement into a kind with its numbers, and draws the symbols for
 * the kinds. Circles take the caller's attributes, while the strokes through them take only its
 * style.
 */
#include "nc/apt/cycles.h"

#include <array>

#include "foundation/geometry/tolerances.h"
#include "store/loaders.h"

namespace dorvinal::apt {
namespace {

struct CycleWord {
  std::string_view word;
  Cycle::Kind kind;
  float markCode = 0;
};

constexpr auto cycleWords = std::to_array<CycleWord>({
    {"DRILL", Cycle::Kind::Drill},
    {"TAP", Cycle::Kind::Tap},
    {"CIRCUL", Cycle::Kind::Pocket},
    {"LBOLT", Cycle::Kind::Mark, 70},
    {"DECAL", Cycle::Kind::Mark, 80},
    {"PMARK", Cycle::Kind::Mark, 90},
    {"SBOLT", Cycle::Kind::Mark, 100},
});

/// How far a stroke reaches from the centre of its circle, in diameters.
constexpr float tickReach = 0.4F;

void drawTickThrough(Point at, Point reach, float endHeight, int style) {
  loadLine(at - reach, (at + reach).withZ(endHeight), tickAttributes(style));
}

}  // namespace

// The first value has to equal a word of the table exactly, and the numbers after it are copied as
// read, so a missing one is 0.
Cycle Cycle::from(Values arguments) {
  for (const auto& [word, kind, markCode] : cycleWords) {
    if (arguments.is(1, word))
      return {kind, markCode, arguments.real(2), arguments.real(3), arguments.real(4), arguments.real(5)};
  }
  return {};
}

// The height is p3 less p2: 1 and 1.5 give 0.5, but 1 and 1.08 give the stored 0.035.
float Cycle::drillHeight() const {
  // Hosts know holes of this one depth by another number.
  constexpr float programmed = 0.08F;
  constexpr float stored = 0.035F;
  return equalt(p3 - p2, programmed) ? stored : p3 - p2;
}

void drawDrillTick(Point at, float toolWidth, float circleHeight, int style) {
  drawTickThrough(at, {0, tickReach * toolWidth}, circleHeight, style);
}

void drawMark(Point at, const Cycle& cycle, Attributes attributes) {
  const Point centre = at.withZ(cycle.markCode + cycle.p3);
  const Point direction = unitVector(radians(180 + cycle.p4));
  const Point seam = centre + cycle.p2 / 2 * direction;
  // An arc that starts and ends at the seam is a full circle. LBOLT with a p3 of 2 puts it at
  // height 72.
  loadArc({seam, centre, seam, Sense::Clockwise}, attributes);
  loadLine(centre, centre + tickReach * cycle.p2 * direction, tickAttributes(attributes.style));
}

void drawTap(Point at, Attributes attributes) {
  loadLine(at.withZ(0), at.withZ(0), {LineKind::extra, attributes.colour, attributes.style});
}

void drawPocket(Point at, const Cycle& cycle, Attributes attributes) {
  // A p2 of 2 gives a radius of 1 and strokes that reach 0.8 to each side, short of the circle.
  const float reach = tickReach * cycle.p2;
  loadCircle(at.withZ(cycle.p5), cycle.p2 / 2, attributes);
  drawTickThrough(at, {reach, 0}, cycle.p5, attributes.style);
  drawTickThrough(at, {0, reach}, cycle.p5, attributes.style);
}

}  // namespace dorvinal::apt
