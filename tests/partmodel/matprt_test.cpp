/*
 * Transforms a small model by matrices and replaces its arcs by chords, then checks points,
 * extents and text sizes against values worked out by hand. The functions under test choose their
 * model by themselves, so a test has to draw into the right one first: matprt2 works on newPart,
 * matprt and arcspl1 on currentPart, matprts on thirdPart. The stored box is merely transformed
 * along with the points, while nwmxmn gives the real extent of the shape.
 */
#include "partmodel/matprt.h"

#include "partmodel/arcspl.h"
#include "support/batch.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

class PartTransforms : public InDirectory {
 protected:
  /// A quarter circle as an arc, a half circle in a polyline, and a text as a shape of its own.
  static void draw(const PartModel& part, float radius = 1) {
    part.clear();
    part.addShape();
    part.addArc({{radius, 0, 7}, {0, 0, 7}, {0, radius, 7}, Sense::CounterClockwise}, {});
    part.addPolyline({{{0, radius}}, Row::centre({0, 0}, Sense::Clockwise), {{0, -radius}}}, {});
    part.shapes.setMeasures(1, {.box = {1, 1, 0, -1}, .centre = {0.5F, 0}});
    part.addShape();
    part.addText({2, 0}, "ABC", {0.5F, 0.25F}, {.layer = LineKind::label});
  }
};

TEST_F(PartTransforms, ATurnMovesEveryPointAndKeepsHeightsAndTextSizes) {
  const Matrix turnAndShift{{0, 1}, {-1, 0}, {10, 20, 1}};
  draw(newPart);
  matprt2(turnAndShift, false);
  EXPECT_EQ(newPart.shapes.segment(1).begin, (Point{10, 21, 7}));
  EXPECT_EQ(circnw.centre(1), (Point{10, 20, 7}));
  // The corners move but keep their places: with x' = 10 - y and y' = 20 + x, xmax becomes 9 and
  // xmin 11.
  EXPECT_EQ(sortin.box[1], (Box{9, 21, 11, 20}));
  EXPECT_THAT(sortin.measures(1).centre, PointNear(10, 20.5));
  EXPECT_THAT(nwmxmn(1), BoxNear(9, 20, 11, 21));

  rottxt2(turnAndShift, true);
  EXPECT_FLOAT_EQ(txtcnw.angle[1], 90);
  EXPECT_THAT(nwmxmn(2), BoxNear(10, 22, 10.5, 22.75));
}

TEST_F(PartTransforms, AScaleInSpaceAlsoScalesHeightsAndTextSizes) {
  constexpr float inch = 25.4F;
  draw(currentPart);
  matprt({{inch, 0, 0}, {0, inch, 0}, {0, 0, inch}}, false);
  EXPECT_THAT(sortin.segment(1).begin, PointNear(inch, 0));
  EXPECT_FLOAT_EQ(sortin.segment(1).begin.z, 7 * inch);
  EXPECT_FLOAT_EQ(circul.centre(1).z, 7 * inch);
  EXPECT_THAT(sortin.segment(2).end, PointNear(0, -inch));
  EXPECT_EQ(sortin.geometryType[1], Geometry::CounterClockwiseArc);
  EXPECT_EQ(sortin.box[1], (Box{inch, inch, 0, -inch}));
  EXPECT_THAT(nwmxmn(1, currentPart), BoxNear(0, -inch, inch, inch));
  EXPECT_FLOAT_EQ(txtcom.height[1], 0.5F * inch);
  EXPECT_FLOAT_EQ(txtcom.charWidth[1], 0.25F * inch);
}

TEST_F(PartTransforms, AMirrorNeedsItsArcsReversed) {
  draw(thirdPart);
  // The flag reverses the arcs. With its old sense the mirrored half circle would bulge to x = 1
  // instead of -1.
  matprts({.xAxis = {-1, 0}, .zAxis = {0, 0, 1}}, true);
  EXPECT_THAT(nwmxmn(1, thirdPart), BoxNear(-1, -1, 0, 1));
  rottxts({}, false);
  EXPECT_FLOAT_EQ(txtcnw2.angle[1], 360);
}

TEST_F(PartTransforms, ChordsLieOutsideClockwiseArcsAndOnTheOthers) {
  draw(currentPart);
  arcspl1(ChordOptions::all);
  const PointList inside = storeItems.path(sortin.segment(1));
  const PointList outside = storeItems.path(sortin.segment(2));
  ASSERT_GT(inside.count(), 10);
  ASSERT_GT(outside.count(), 20);
  for (const Row& row : inside)
    EXPECT_TRUE(row.code == 0 && row.at.z == 7 && std::abs(length(row.at) - 1) < 1e-5);
  // Both ends lie on the circle itself and are left out; the vertices between them must stand at
  // least 0.00005 outside it.
  for (int row = 1; row + 1 < outside.count(); ++row) EXPECT_NEAR(length(outside[row].at), 1.00055, 0.0005);
}

TEST_F(PartTransforms, ChordsThatDoNotFitLeaveAllArcs) {
  draw(currentPart, 500000);  // those of the polyline alone would fit
  arcspl1(ChordOptions::all);
  EXPECT_THAT(messages(), HasSubstr("WARNING: PART DATA LIMITS HAVE BEEN EXCEEDED IN ARCSPL1"));
  EXPECT_TRUE(isArc(sortin.geometryType[1]));
  // The one row is the centre of the half circle, so the polyline kept its arc too.
  EXPECT_EQ(spline.rowCount(), 1);
}

}  // namespace
}  // namespace dorvinal::testing
