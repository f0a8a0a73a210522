/*
 * Follows the side being cut and brings paths from both sides into one drawing. The first pass
 * only records which sides occur, and bottom work is turned over only when both do. In the second
 * pass a change of side waits in changed_ until takeRegistrationMark() uses it up. The bottom's
 * mark yields registration_, which place() applies to SKALAR paths; other programs use the setup's
 * transform or a quarter turn.
 */
#include "nc/text/sides.h"

#include <span>

#include "foundation/geometry/arcs.h"
#include "nc/text/nccom.h"
#include "store/coment.h"

namespace dorvinal::textnc {
namespace {

constexpr Affine quarterTurnTransform{0, -1, 1, 0, 0, 0};

/// The machines whose x axis runs across the drawing.
bool isTurned() {
  return !nccom.isPress() && !nccom.isStationRouter() && !nccom.dialectGroupA && !nccom.dialectGroupB &&
         !nccom.dialectByst && !nccom.dialectHeian;
}

void transform(PointList& path, const Affine& t) {
  // A negative determinant mirrors, which reverses arcs, so the sense of their centres is flipped.
  // The registration gives -cos² - sin² = -1 and flips; the quarter turn gives 0 + 1 and does not.
  const bool mirrors = t.a * t.d < t.b * t.c;
  for (Row& row : path) {
    row.at = fixbot(t, row.at);
    if (mirrors && row.isCentre()) row = Row::centre(row.at, opposite(row.sense()));
  }
}

void negateHeights(std::span<Row> rows) {
  for (Row& row : rows) row.at.z = -row.at.z;
}

}  // namespace

void Sides::surveyLine() {
  const std::string_view side = getcom("+++SIDE");
  topSeen_ = topSeen_ || isAnyOf(side, {"TOP", "NEAR"});
  bottomSeen_ = bottomSeen_ || isAnyOf(side, {"BOTTOM", "FAR"});
}

void Sides::readLine() {
  const std::string_view name = getcom("+++SIDE");
  SheetSide side = SheetSide::Any;
  if (isAnyOf(name, {"TOP", "top", "NEAR", "near"})) side = SheetSide::Top;
  if (isAnyOf(name, {"BOTTOM", "bottom", "FAR", "far"})) side = SheetSide::Bottom;
  // The flag stays set over later lines. TOP, then Any, then TOP again also counts as a change.
  changed_ = changed_ || (side != current_ && side != SheetSide::Any);
  current_ = side;
}

/// Stored parts have their depths positive at the start of every path, but along it only where it was moved.
void Sides::place(PointList& path, SheetSide side, const Setup& setup) const {
  // The path needs at least one row, since its start is split off here.
  const std::span<Row> afterStart = std::span(path).subspan(1);
  const bool turnedOver = bothSides() && side == SheetSide::Bottom;
  path.front().at.z = -path.front().at.z;
  if (setup.skalar) {
    // While changed_ is set, this side's mark has not been taken yet, so registration_ does not
    // apply.
    if (turnedOver && !changed_) transform(path, registration_);
    if (turnedOver && !afterStart.empty()) negateHeights(afterStart.last(1));
  } else if (turnedOver || isTurned()) {
    transform(path, turnedOver ? setup.sheetTransform : quarterTurnTransform);
    negateHeights(afterStart);
  }
}

bool Sides::takeRegistrationMark(const Line& segment, SheetSide side) {
  if (!bothSides() || !changed_) return false;
  changed_ = false;
  const auto [start, end] = segment;
  if (current_ == SheetSide::Top) {
    topMark_ = start;
    topMarkDirection_ = gtunvc(end, start).unit;
  } else if (side == SheetSide::Bottom) {
    const Point mirrored = gtunvc({start.x, -start.y}, {end.x, -end.y}).unit;
    const auto [cos, sin, z] = unitVector(angvec(topMarkDirection_, mirrored));
    // The shift lays the bottom mark's start on the top's. With cos 1, sin 0, start (10, 5) and
    // top (2, 3) it is (-8, 8), so (10, 5) becomes (10 - 8, -5 + 8) = (2, 3).
    registration_ = {cos,
                     sin,
                     sin,
                     -cos,
                     topMark_.x - start.x * cos - start.y * sin,
                     topMark_.y + start.y * cos - start.x * sin};
  }
  return true;
}

}  // namespace dorvinal::textnc
