/*
 * Compares calshp, calpun and remdp with values worked out by hand for rectangles, circles and
 * half discs. Paths are lists of rows in which an arc is a centre row between its two end points,
 * and a closed path repeats its first point. The direction of travel matters to calshp, whose area
 * is positive for clockwise paths and negative for the others.
 */
#include "shapes/measures.h"

#include "shapes/inside.h"
#include "support/batch.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

class Measuring : public InDirectory {};

PointList turnedRectangle(float width, float height, float angle) {
  // The corners run clockwise, up the left side first, and the path is turned about its starting
  // point at the origin.
  PointList path{{{0, 0}}, {{0, height}}, {{width, height}}, {{width, 0}}, {{0, 0}}};
  for (Row& row : path) row.at = turned(row.at, unitVector(radians(angle)));
  return path;
}

TEST_F(Measuring, OutlinesOfLinesAndArcsInBothDirections) {
  struct Case {
    PointList clockwise;
    float area, perimeter;
    Point centre;
    Box box;
  };
  const auto around = [](float x, float y) { return Row::centre({x, y}, Sense::Clockwise); };
  // The centroid of a half disc lies 4r / (3 pi) from its straight side; r is 3 here.
  const float toCentroid = 4 * 3 / (3 * pi);
  // Boxes are written with the maxima first. The arc from (3, 0) to (-3, 0) is the lower half
  // because it runs clockwise, and the one from (1, 4) bulges right to x = 4. The end of the last
  // circle lies a tiny clockwise step past its start, yet a full turn is expected.
  const Case cases[] = {
      {turnedRectangle(4, 2, 0), 8, 12, {2, 1}, {4, 2, 0, 0}},
      {{{{1003, 500}}, around(1000, 500), {{1003, 500}}}, 9 * pi, 6 * pi, {1000, 500}, {1003, 503, 997, 497}},
      {{{{3, 0}}, around(0, 0), {{-3, 0}}, {{3, 0}}},
       4.5F * pi,
       3 * pi + 6,
       {0, -toCentroid},
       {3, 0, -3, -3}},
      {{{{1, 4}}, around(1, 1), {{1, -2}}, {{1, 4}}},
       4.5F * pi,
       3 * pi + 6,
       {1 + toCentroid, 1},
       {4, 4, 1, -2}},
      // Rounding has left the end of this circle just past its start.
      {{{{2, 0}}, around(0, 0), {{2, -0.00001F}}}, 4 * pi, 4 * pi, {0, 0}, {2, 2, -2, -2}},
  };
  // The case is copied because reversePath changes its path for the second pass, in which only the
  // sign of the area may differ.
  for (Case c : cases) {
    for (const float direction : {1.0F, -1.0F}) {
      const Measures measures = calshp(c.clockwise);
      EXPECT_NEAR(measures.area, direction * c.area, 1e-3);
      EXPECT_NEAR(measures.perimeter, c.perimeter, 1e-3);
      EXPECT_THAT(measures.centre, PointNear(c.centre.x, c.centre.y));
      EXPECT_THAT(measures.box, BoxNear(c.box.xmin, c.box.ymin, c.box.xmax, c.box.ymax));
      reversePath(c.clockwise);
    }
  }
}

TEST_F(Measuring, AreaOfTheLoopAloneButBoxOfAllRows) {
  PointList path = turnedRectangle(4, 2, 0);
  path.insert(path.begin(), Row{{-3, -4, 7}});
  const Measures measures = calshp(path, 2, path.count());
  EXPECT_FLOAT_EQ(measures.area, 8);
  // The lead from (-3, -4) to the origin adds 5 to the 12 of the rectangle, although the area
  // leaves it out.
  EXPECT_FLOAT_EQ(measures.perimeter, 17);
  EXPECT_THAT(measures.box, BoxNear(-3, -4, 4, 2));
  EXPECT_EQ(measures.box.zmax, 7);
}

TEST_F(Measuring, TurnedSizeFollowsTheNearestEdge) {
  const PointList path = turnedRectangle(4, 2, 30);
  const TurnedSize nearLongSide = calpun(path, turned({2, 1.5F}, unitVector(radians(30))));
  EXPECT_NEAR(nearLongSide.width, 2, 1e-4);
  EXPECT_NEAR(nearLongSide.length, 4, 1e-4);
  EXPECT_NEAR(nearLongSide.angle, 30, 1e-2);
  EXPECT_NEAR(nearLongSide.distance, 0.5, 1e-4);

  // The sides change places here, and the quarter turn for that is not wrapped.
  const TurnedSize nearShortSide = calpun(path, turned({3.75F, 1}, unitVector(radians(30))));
  EXPECT_NEAR(nearShortSide.width, 2, 1e-4);
  // The right side runs downwards at 30 - 90 = -60, or 300 degrees, and the quarter turn makes
  // 390.
  EXPECT_NEAR(nearShortSide.angle, 390, 1e-2);
}

TEST_F(Measuring, AnArcIsNearestOnlyWithinItsSweep) {
  const PointList lowerHalf{{{3, 0}}, Row::centre({0, 0}, Sense::Clockwise), {{-3, 0}}};
  EXPECT_NEAR(calpun(lowerHalf, {0, -2}).distance, 1, 1e-5);
  // Without the test of the sweep, the missing top at (0, 3) would give 1. The nearest points are
  // the two ends, at the root of 9 + 16, which is 5.
  EXPECT_NEAR(calpun(lowerHalf, {0, 4}).distance, 5, 1e-5);
}

TEST_F(Measuring, RepeatedCrossingsAreDroppedButTwoStay) {
  // A value is compared with the last one kept, not with the one before it: 0.0009 is dropped as
  // too near 0, but 0.0018 stays. At least two values remain, even when they are equal.
  const std::pair<List<float>, List<float>> cases[] = {{{1, 1.0005F, 2}, {1, 2}},
                                                       {{3, 3, 3}, {3, 3}},
                                                       {{0, 0.0009F, 0.0018F}, {0, 0.0018F}},
                                                       {{1, 1}, {1, 1}}};
  // Taken by value, since remdp shortens the list in place and the table is const.
  for (auto [values, expected] : cases) {
    remdp(values);
    EXPECT_EQ(values, expected);
  }
}

}  // namespace
}  // namespace dorvinal::testing
