/*
 * Tests offshp, which moves a path sideways by half the given width, to the right of its direction
 * when the width is positive and to the left when negative. The tests cover how corners are
 * joined, whether lines and arcs keep their distance, and what is reported when an element is too
 * short or too tight for the shift.
 */
#include "foundation/geometry/offshp.h"

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"
#include "support/geometry.h"

namespace dorvinal::testing {
namespace {

class Offsets : public InDirectory {};

// The path is taken by value because offshp changes it in place, so the caller can compare the
// result with the original.
PointList offset(PointList path, float width, bool closed = false) {
  offshp(path, width, closed);
  return path;
}

TEST_F(Offsets, CornersStaySharpUntilTheyWouldReachTooFar) {
  const PointList square{{{0, 0}}, {{4, 0}}, {{4, 4}}, {{0, 4}}, {{0, 0}}};
  // The square runs counterclockwise, so its right side is the outside and a width of 2 moves each
  // side out by 1.
  EXPECT_THAT(offset(square, 2), isPath({{{-1, -1}}, {{5, -1}}, {{5, 5}}, {{-1, 5}}, {{-1, -1}}}));
  EXPECT_THAT(offset(square, -2), isPath({{{1, 1}}, {{3, 1}}, {{3, 3}}, {{1, 3}}, {{1, 1}}}));
  // A shift of 0.00075 is too small to matter and leaves the path as it was.
  EXPECT_EQ(offset(square, 0.0015F), square);

  // At (8, 0) the path turns by 143 degrees, and a sharp corner would reach 3.2 away for a shift
  // of 1. An arc about the original corner joins the two sides instead.
  EXPECT_THAT(offset({{{0, 0}}, {{8, 0}}, {{4, 3}}}, 2),
              isPath({{{0, -1}}, {{8, -1}}, Row::centre({8, 0}, ccw), {{8.6F, 0.8F}}, {{4.6F, 3.8F}}}));
  const PointList almostClosed{{{0, 0}}, {{4, 0}}, {{4, 4}}, {{0, 4}}, {{0, 0.1F}}};
  // The ends are 0.1 apart, so only the closed flag makes them meet in a common corner. Without it
  // the first point simply moves to (0, 1).
  const PointList joined = offset(almostClosed, -2, true);
  EXPECT_EQ(joined.front(), joined.back());
  EXPECT_THAT(offset(almostClosed, -2).front().at, IsCloseTo(0, 1));
  EXPECT_THAT(offset({{{1, 1}}, {{1, 1}}}, 2), isPath({{{1, 1}}}));
  EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(Offsets, LinesAndArcsLieAtTheirDistanceOnEitherSide) {
  const PointList paths[] = {
      // a slot, whose arcs are tangent to its sides
      {{{0, 0}}, {{6, 0}}, Row::centre({6, 2}, ccw), {{6, 4}}, {{0, 4}}, Row::centre({0, 2}, ccw), {{0, 0}}},
      // a line that runs into a bump and out again
      {{{-9, 0}}, {{-4, 0}}, Row::centre({0, -3}, cw), {{4, 0}}, {{9, 0}}},
      // two bumps
      {{{-6, 0}}, Row::centre({-3, -4}, cw), {{0, 0}}, Row::centre({3, -4}, cw), {{6, 0}}},
      {{{3, 0}}, Row::centre({}, cw), {{3, 0}}},
  };
  for (const PointList& path : paths) {
    for (const float width : {1.0F, -1.0F}) {
      const PointList result = offset(path, width);
      // No path here needs an extra joining row, so the rows of the result match the original one
      // for one.
      ASSERT_EQ(result.count(), path.count());
      const auto expectAtDistance = [&](Point point) {
        EXPECT_NEAR(distanceFromPath(point, path), 0.5, 1e-3);
      };
      forEachPiece(
          result, [&](const Line& line) { expectAtDistance(midpoint(line.start, line.end)); },
          [&](const Arc& arc) {
            // The radius is taken from the start, so this checks that the moved end lies on the
            // same circle.
            EXPECT_NEAR(distance(arc.centre, arc.end), arc.radius(), 1e-3);
            const Point halfway = unitVector(-sign(arc.sense) * arcang(arc) / 2);
            expectAtDistance(arc.centre + turned(arc.start - arc.centre, halfway));
          });
      for (const Row& row : result) {
        // Centres are skipped because they are not points on the path.
        if (!row.isCentre()) {
          EXPECT_GT(distanceFromPath(row.at, path), 0.499);
        }
      }
    }
  }
  // Going clockwise, the right side is the inside, so the radius of 3 shrinks to 2.5.
  EXPECT_THAT(offset(paths[3], 1).front().at, IsCloseTo(2.5, 0));
  EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(Offsets, ArcsThatWouldGrowTooFarAreJoinedByTheirTangents) {
  const Row left = Row::centre({-4, -3}, cw);
  const Row right = Row::centre({4, -3}, cw);
  // The shift of 0.75 moves the inner ends to x = -0.6 and 0.6. The tangents there fall by 4 for
  // every 3 across, so they meet at y = -0.45 - 0.8 = -1.25, and the arcs keep their ends.
  EXPECT_THAT(offset({{{-8, 0}}, left, {{0, 0}}, right, {{8, 0}}}, 1.5F), isPath({{{-7.4F, -0.45F}},
                                                                                  left,
                                                                                  {{-0.6F, -0.45F}},
                                                                                  {{0, -1.25F}},
                                                                                  {{0.6F, -0.45F}},
                                                                                  right,
                                                                                  {{7.4F, -0.45F}}}));
}

TEST_F(Offsets, TheInsideOfASlightBendGetsNoLoop) {
  CMDL.metricUnits = 1;
  iconst();
  // The path bends left by just 1 degree and moves 2 to that side. The shifted lines overlap by
  // only about 0.035, and they must be cut to a single common vertex.
  const Point end = Point{100, 0} + 100 * unitVector(radians(1));
  const PointList result = offset({{{0, 0}}, {{100, 0}}, {end}}, -4);
  ASSERT_EQ(result.count(), 3);
  EXPECT_THAT(result[1].at, IsCloseTo(100 - 2 * std::tan(radians(0.5F)), 2));
}

TEST_F(Offsets, UndercutsWarnUnlessQuiet) {
  // The shift is 1.5. The corner would take that much off a line only 1 long, and the arc below
  // has a radius of 1 and would be turned inside out.
  const PointList shortLine{{{0, 0}}, {{1, 0}}, {{1, -9}}};
  const PointList tightArc{{{-1, 0}}, Row::centre({}, cw), {{0, 1}}, {{5, 1}}};
  CMDL.offsetQuiet = 1;
  offset(shortLine, 3);
  // Quiet mode holds back only the warning; the failure is still recorded for the caller to see.
  EXPECT_EQ(CMDL.offsetFailed, 1);
  EXPECT_EQ(CMDL.warningFlag, 0);

  CMDL.offsetQuiet = 0;
  offset(shortLine, 3);
  offset(tightArc, 3);
  EXPECT_THAT(messages(), HasSubstr("OFFSHP: WARNING: UNDER CUT ON LINE"));
  EXPECT_THAT(messages(), HasSubstr("OFFSHP: WARNING: UNDER CUT ON ARC"));
}

}  // namespace
}  // namespace dorvinal::testing
