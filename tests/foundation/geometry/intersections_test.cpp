/*
 * Tests where lines, arcs, circles and rays meet, along with the distances, boxes and transforms
 * used beside them. Expected points come from simple figures such as the 0.6, 0.8 triangle on the
 * unit circle. The scan line test combines several parts: quaexp splits a contour, forEachPiece
 * hands over its pieces, and Crossings collects the values where they meet the line.
 */
#include "foundation/geometry/intersections.h"

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/boxes.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/scan_lines.h"
#include "foundation/geometry/transforms.h"
#include "support/geometry.h"

namespace dorvinal::testing {
namespace {

using ::testing::FloatNear;
using ::testing::Optional;

class Intersections : public InDirectory {};

PointList rowsOf(const Hits& hits) {
  PointList rows;
  // Only the first count points are filled in, so the rest of the storage must not be read.
  for (const Point point : hits.points.first(hits.count)) rows.push_back({point});
  return rows;
}

TEST_F(Intersections, SegmentsCrossTouchOrOverlap) {
  // Misses of up to 0.001 still count as touching: 0.0005 past the end is a hit, while 0.0015
  // alongside and 0.002 short are not.
  const struct {
    const char* name;
    Line other;
    PointList hits;
  } cases[] = {
      {"across", {{0, 1}, {2, -1}}, {{{1, 0}}}},
      {"just beyond the end", {{2.0005F, 1}, {2.0005F, -1}}, {{{2.0005F, 0}}}},
      {"short of it", {{1, 1}, {1.5F, 0.002F}}, {}},
      {"grazing with its end", {{0.5F, 0.01F}, {1.5F, 0.0004F}}, {{{1.5F, 0.0004F}}}},
      {"overlapping", {{1, 0}, {3, 0}}, {{{2, 0}}, {{1, 0}}}},
      {"within", {{0.5F, 0}, {1, 0}}, {{{0.5F, 0}}, {{1, 0}}}},
      {"alongside", {{0, 0.0015F}, {2, 0.0015F}}, {}},
      {"a point on it", {{1, 0.0005F}, {1, 0.0005F}}, {{{1, 0.0005F}}}},
      {"a point beside it", {{1, 0.0015F}, {1, 0.0015F}}, {}},
  };
  const Line line{{0, 0}, {2, 0}};
  for (const auto& [name, other, hits] : cases)
    EXPECT_THAT(rowsOf(linint(line, other)), isPath(hits)) << name;

  // The hit at (5, 0) lies outside both segments, so only their infinite lines meet there.
  EXPECT_THAT(rowsOf(linint(line, {{5, 1}, {5, 2}}, Extent::Infinite)), isPath({{{5, 0}}}));
  EXPECT_FALSE(linint(line, {{0, 1}, {1, 1}}, Extent::Infinite));
}

TEST_F(Intersections, AnArcMeetsASegmentInItsOwnOrder) {
  const Line upright{{0.6F, -2}, {0.6F, 2}};
  // Hits come in the order in which the arc passes them. From (1, 0) a counterclockwise circle
  // reaches the upper point first, a clockwise one the lower.
  EXPECT_THAT(rowsOf(arlint({{1, 0}, {}, {1, 0}, ccw}, upright)), isPath({{{0.6F, 0.8F}}, {{0.6F, -0.8F}}}));
  EXPECT_THAT(rowsOf(arlint({{1, 0}, {}, {1, 0}, cw}, upright)), isPath({{{0.6F, -0.8F}}, {{0.6F, 0.8F}}}));
  const Arc upperHalf{{1, 0}, {}, {-1, 0}, ccw};
  EXPECT_THAT(rowsOf(arlint(upperHalf, {{0, -2}, {0, 2}})), isPath({{{0, 1}}}));
  // The segment stops at y = 0.5, before the top of the arc, and the lower point (0, -1) belongs
  // to the missing half.
  EXPECT_FALSE(arlint(upperHalf, {{0, -2}, {0, 0.5F}}));
  // This segment cuts the corner of the arc's box but stays 1.09 from the centre, outside the
  // radius of 1.
  EXPECT_FALSE(arlint(upperHalf, {{0.5F, 1}, {1, 0.6F}}));
}

TEST_F(Intersections, CirclesAndRays) {
  const Circle unit{{}, 1};
  EXPECT_THAT(cirint(unit, {{1.2F, 0}, 1}), Optional(ElementsAre(IsCloseTo(0.6, 0.8), IsCloseTo(0.6, -0.8))));
  EXPECT_TRUE(cirint(unit, {{2.0005F, 0}, 1}));
  // These are apart, around the unit circle, inside it and equal to it; the last has no single
  // points to report.
  for (const Circle other : {Circle{{3, 0}, 1}, {{0.1F, 0}, 3}, {{0.1F, 0}, 0.5F}, unit})
    EXPECT_FALSE(cirint(unit, other));

  // The hit at x = -0.8 lies behind the origin of the ray and is still given, in order along the
  // direction.
  EXPECT_THAT(cirray(unit, {{0, 0.6F}, {1, 0}}),
              Optional(ElementsAre(IsCloseTo(-0.8, 0.6), IsCloseTo(0.8, 0.6))));
  EXPECT_FALSE(cirray(unit, {{0, 1.1F}, {1, 0}}));
  // The rays meet at (2, 0), which is 2 along the first and 1 along the second; the result is
  // measured along the second.
  EXPECT_EQ(dislin({{}, {1, 0}}, {{2, 1}, {0, -1}}), 1);
  EXPECT_FALSE(dislin({{}, {1, 0}}, {{2, 1}, {1, 0}}));
}

TEST_F(Intersections, DistancesBoxesAndTransforms) {
  // The distance is to the endless line, the x axis, so only y and z count: the root of 9 + 16 is
  // 5. Below, the line is shorter than the tolerance and has no direction, so the distance to its
  // start is used.
  EXPECT_FLOAT_EQ(mhit3d({}, {7, 3, 4}, {2, 0, 0}, 0.001F), 5);
  EXPECT_FLOAT_EQ(mhit3d({}, {3, 4}, {0.0005F, 0}, 0.001F), 5);

  Box box = Box::around({1, 1});
  // Six steps of 0.5 make a length of 3, which the turn of 90 degrees points upwards to y = 4, and
  // the height of 2 then reaches left to x = -1.
  strmxn(box, {1, 1}, 90, 2, 0.5F, 6);
  EXPECT_THAT(box.low(), IsCloseTo(-1, 1));
  EXPECT_THAT(box.high(), IsCloseTo(1, 4));

  // The columns are a quarter turn and a shift by (3, 4), so (1, 0) turns to (0, 1) and moves to
  // (3, 5).
  const float numbers[] = {0, 1, 0, -1, 0, 0, 3, 4, 1};
  EXPECT_EQ(mmult(Matrix::byColumns(numbers), {1, 0, 1}), (Point{3, 5, 1}));
  // The first four numbers are taken in pairs by column: x = 0 * 1 + 1 * 2 + 10 = 12 and y = -1 *
  // 1 + 0 * 2 + 20 = 19. The z passes through.
  EXPECT_EQ(fixbot({0, -1, 1, 0, 10, 20}, {1, 2, 3}), (Point{12, 19, 3}));
}

TEST_F(Intersections, AScanLineCountsAVertexOnceOrWhereTheContourTurnsBackTwice) {
  const auto scan = [](const PointList& contour, ScanLine line) {
    Crossings crossings{line};
    const auto add = [&](const auto& piece) { crossings.add(piece); };
    forEachPiece(quaexp(contour), add, add);
    crossings.closeContour();
    return crossings.values;
  };
  const PointList diamond{{{1, 0}}, {{0, 1}}, {{-1, 0}}, {{0, -1}}, {{1, 0}}};
  // The vertex (1, 0) belongs to both the first and the last piece, yet it is listed once, because
  // the contour passes through the line there.
  EXPECT_THAT(scan(diamond, ScanLine::horizontal(0)), ElementsAre(1, -1));
  // At its top the contour only touches the line and turns back. Listing 0 twice keeps the
  // crossings in pairs.
  EXPECT_THAT(scan(diamond, ScanLine::horizontal(1)), ElementsAre(0, 0));
  EXPECT_THAT(scan(diamond, ScanLine::vertical(0.25F)), ElementsAre(0.75, -0.75));
  // The line stays within 0.0001 of the scan line and counts as running along it, so it has no
  // crossing.
  EXPECT_FALSE(hrvrln({{2.0001F, 0}, {1.9999F, 5}}, ScanLine::vertical(2)));

  const PointList circle{{{6, 2}}, Row::centre({5, 2}, ccw), {{6, 2}}};
  EXPECT_THAT(scan(circle, ScanLine::vertical(5.6F)),
              ElementsAre(FloatNear(2.8F, 1e-5F), FloatNear(1.2F, 1e-5F)));
  EXPECT_THAT(scan(circle, ScanLine::horizontal(2)), ElementsAre(6, 4));
}

}  // namespace
}  // namespace dorvinal::testing
