/*
 * Tests the arc helpers by taking arcs apart and putting them together again: angles, bulges,
 * centres, merged runs, quarter pieces, boxes and chords. Most of the checks build arcs with
 * arcOf, and several go through assortedArcs, so that both senses and nearly full sweeps are
 * covered. Tolerances and the chord factor are shared globals, which a test sets before it calls
 * the code that reads them.
 */
#include "foundation/geometry/arcs.h"

#include "foundation/geometry/boxes.h"
#include "foundation/geometry/chords.h"
#include "foundation/geometry/tolerances.h"
#include "support/geometry.h"

namespace dorvinal::testing {
namespace {

class Arcs : public InDirectory {};

// The sign of the sweep picks the sense, and a negative one runs clockwise. A sweep of 0 gives
// equal ends, which the arc functions take as a full circle.
Arc arcOf(float radius, float startAngle, float sweep, Point centre = {}) {
  return {centre + radius * unitVector(startAngle), centre, centre + radius * unitVector(startAngle + sweep),
          sweep < 0 ? cw : ccw};
}

PointList pathOf(const Arc& arc) { return {{arc.start}, Row::centre(arc.centre, arc.sense), {arc.end}}; }

/// Arcs from all round the circle, of both senses, from short to almost full.
std::vector<Arc> assortedArcs() {
  std::vector<Arc> arcs;
  for (const float start : {0.0F, 0.4F, halfPi, 2.5F, 4.0F, 6.0F}) {
    for (const float sweep : {0.3F, halfPi, 2.0F, pi, 4.5F, 6.1F}) {
      arcs.push_back(arcOf(3, start, sweep, {5, -2}));
      arcs.push_back(arcOf(3, start, -sweep, {5, -2}));
    }
  }
  return arcs;
}

TEST_F(Arcs, NoTurnCountsAsAFullOne) {
  EXPECT_FLOAT_EQ(sartan({1, 0}), twoPi);
  EXPECT_FLOAT_EQ(sartan({0, -1}), 3 * halfPi);
  EXPECT_FLOAT_EQ(angvec({1, 0}, {1, 0}), pi);
  EXPECT_FLOAT_EQ(angvec({1, 0}, {0, 1}), halfPi);
  // Clockwise from (1, 0) to (0, 1) is the long way round, three quarters of a turn.
  EXPECT_FLOAT_EQ(arcang({{1, 0}, {}, {0, 1}, cw}), 3 * halfPi);
  EXPECT_FLOAT_EQ(arcang({{1, 0}, {}, {1, 0}, ccw}), twoPi);
  for (const auto& [angle, inRange] : {std::pair{720, 0}, {370, 10}, {360, 360}, {-30, 330}, {-360, 360}})
    EXPECT_EQ(rlrng(angle, 0, 1, 360), inRange) << angle;
}

TEST_F(Arcs, BulgesAndThreePointsGiveTheArcBack) {
  for (const Arc& arc : assortedArcs()) {
    // The sign of ccw is negative, so this gives the signed sweep, positive when counterclockwise.
    // The bulge is the tangent of a quarter of it: a quarter turn has tan(22.5 degrees) = 0.414.
    const float sweep = -sign(arc.sense) * arcang(arc);
    EXPECT_NEAR(4 * std::atan(arcblg(arc)), sweep, 1e-4);
    EXPECT_LT(distance(blgarc(arc.start, arc.end, arcblg(arc)), arc.centre), 1e-3);

    // The middle point is the start turned about the centre by half the sweep, so it lies on the
    // arc itself and also settles the sense.
    const auto through =
        pt32ar(arc.start, arc.centre + turned(arc.start - arc.centre, unitVector(sweep / 2)), arc.end);
    ASSERT_TRUE(through);
    EXPECT_LT(distance(through->centre, arc.centre), 1e-3);
    EXPECT_EQ(through->sense, arc.sense);
  }
  EXPECT_FALSE(pt32ar({0, 0}, {1, 1}, {2, 2}));
  // A bulge of 0 is a straight chord, and its midpoint stands in for the centre.
  EXPECT_THAT(blgarc({0, 0}, {2, 4}, 0), IsCloseTo(1, 2));
  EXPECT_THAT(messages(), IsEmpty());

  // A full circle would need the tangent of a quarter turn, which is infinite.
  EXPECT_EQ(arcblg({{1, 0}, {}, {1, 0}, cw}), 0);
  EXPECT_THAT(messages(), HasSubstr("ARCBLG:ERROR: INFINITE BULGE RESET = 0"));
}

TEST_F(Arcs, ARepairedCentreKeepsItsSideAndOnlyALargeMoveIsReported) {
  // The centre moves onto the perpendicular bisector of the ends, here x = 0, and keeps its y. A
  // move of 0.01 passes silently, while the move of 0.1 below is reported.
  EXPECT_THAT(fixarc({1, 0}, {0.01F, 1}, {-1, 0}), IsCloseTo(0, 1));
  EXPECT_THAT(fixarc({1, 0}, {0.01F, -1}, {-1, 0}), IsCloseTo(0, -1));
  // With coinciding ends any centre is equally far from both, so it stays.
  EXPECT_THAT(fixarc({1, 0}, {7, 7}, {1, 0}), IsCloseTo(7, 7));
  EXPECT_EQ(CMDL.warningFlag, 0);
  EXPECT_THAT(fixarc({1, 0}, {0.1F, 0}, {-1, 0}), IsCloseTo(0, 0));
  EXPECT_THAT(messages(), HasSubstr("WARNING:ARC SEGMENT REPAIRED"));
}

TEST_F(Arcs, ARunIsAnArcOnlyWhenItsChordsFitToo) {
  const auto octagon = [](float radius) {
    PointList rows;
    for (int corner = 0; corner <= 8; ++corner) rows.push_back({radius * unitVector(corner * pi / 4)});
    return rows;
  };
  // The chords of an octagon stray from its circle by r * (1 - cos(22.5 degrees)), which is 0.076
  // for radius 1 and so lies between the two tolerances.
  EXPECT_TRUE(isarc(octagon(1), 0.1F));
  EXPECT_FALSE(isarc(octagon(1), 0.05F));
  // The chords stray by 26 and 30 here, both far below 100, so it is the size that rules out the
  // second octagon.
  EXPECT_TRUE(isarc(octagon(340), 100));
  EXPECT_FALSE(isarc(octagon(400), 100));
}

TEST_F(Arcs, NeighboursMergeUpToAFullTurn) {
  const Row centre = Row::centre({}, ccw);
  // The first three arcs add up to 90 + 90 + 180 = 360 degrees and become one circle. The fourth
  // would pass a full turn, so it stays separate.
  PointList path{{{1, 0}}, centre, {{0, 1}}, centre, {{-1, 0}}, centre, {{1, 0}}, centre, {{0, 1}}, {{5, 5}}};
  remarc(path);
  EXPECT_THAT(path, isPath({{{1, 0}}, centre, {{1, 0}}, centre, {{0, 1}}, {{5, 5}}}));

  const PointList thereAndBack{{{1, 0}}, centre, {{0, 1}}, Row::centre({}, cw), {{1, 0}}};
  remarc(path = thereAndBack);
  EXPECT_EQ(path, thereAndBack);
}

TEST_F(Arcs, QuarterPiecesAndBoxesReachTheExtremePoints) {
  for (const Arc& arc : assortedArcs()) {
    Box sampled = Box::around(arc.start);
    for (int step = 1; step <= 1000; ++step) {
      const float angle = -sign(arc.sense) * arcang(arc) * step / 1000;
      linmxn(sampled, arc.centre + turned(arc.start - arc.centre, unitVector(angle)));
    }
    const PointList pieces = quaexp(pathOf(arc));
    float sweep = 0;
    // Rows alternate between points and centres, so the centres have the odd indexes.
    for (int centre = 1; centre < pieces.count(); centre += 2) sweep += arcang(arcAt(pieces, centre));
    EXPECT_NEAR(sweep, arcang(arc), 1e-4);

    Box ofPieces = Box::around(arc.start);
    admxmn(ofPieces, pieces);
    Box ofArc = Box::around(arc.start, arc.end);
    arcmxn(ofArc, arc);
    for (const Box& box : {ofPieces, ofArc}) {
      EXPECT_THAT(box.low(), IsCloseTo(sampled.xmin, sampled.ymin));
      EXPECT_THAT(box.high(), IsCloseTo(sampled.xmax, sampled.ymax));
    }
  }
  EXPECT_EQ(quaexp(pathOf({{0, 1}, {}, {1, 0}, cw})).count(), 3);
  // The ends are only 0.001 apart and count as coinciding, so this is a full circle. It starts
  // inside a quadrant, which makes five pieces and 2 * 5 + 1 = 11 rows.
  EXPECT_EQ(quaexp(pathOf(arcOf(1, 0.5F, 0.001F))).count(), 11);
}

TEST_F(Arcs, AShallowArcIsACircleOnlyWhenItsEndsCoincide) {
  CMDL.metricUnits = 1;
  iconst();
  // Both arcs sweep 0.01 across the top. At radius 1000 the ends are 10 apart and the box is that
  // wide, but at radius 1 they are 0.01 apart, count as one point and give the whole circle, 2
  // wide.
  for (const auto& [radius, width] : {std::pair{1000.0F, 10.0F}, {1.0F, 2.0F}}) {
    const Arc arc = arcOf(radius, halfPi - 0.005F, 0.01F);
    Box box = Box::around(arc.start, arc.end);
    arcmxn(box, arc);
    EXPECT_NEAR(box.width(), width, 1e-3);
  }
}

TEST_F(Arcs, ChordsStayWithinTheSagittaOnTheirSide) {
  constants.chordFactor = 10;
  for (const Arc& arc : assortedArcs()) {
    for (const bool outside : {false, true}) {
      List<Point> polygon = outside ? excrot(arc, 1000) : excrin(arc, 1000);
      // Neither list contains the end of the arc, so it is added to have the last stretch checked
      // too.
      polygon.push_back(arc.end);
      Point previous = arc.start;
      for (const Point vertex : polygon) {
        EXPECT_LT(sign(arc.sense) * cross(previous - arc.centre, vertex - arc.centre), 0);
        // A factor of 10 allows a sagitta of 0.01: inner points lie between 2.99 and 3 from the
        // centre, outer ones between 3 and 3.01, with 0.00002 to spare for rounding.
        for (const Point point : {vertex, midpoint(previous, vertex)})
          EXPECT_NEAR(distance(point, arc.centre), outside ? 3.005 : 2.995, 0.00502);
        previous = vertex;
      }
    }
  }
}

TEST_F(Arcs, ChordCountsAreMultiplesOfFourAndBounded) {
  constants.chordFactor = 10;
  // At radius 10 a sagitta of 0.01 allows chords of 0.0894 radians. A full circle needs 70.2 of
  // them, rounded up to 72, and a half 35.1, rounded up to 36. Counts of 1 and 2 are kept as they
  // are.
  const struct {
    Arc arc;
    int chords;
  } cases[] = {{arcOf(10, 0, pi), 36},   {arcOf(10, 0, 0), 72},    {arcOf(1, 0, halfPi), 8},
               {arcOf(10, 0, 0.05F), 1}, {arcOf(0.015F, 0, 0), 4}, {arcOf(0.015F, 0, pi), 2}};
  for (const auto& [arc, chords] : cases) {
    // The inner list holds just the vertices between the ends, one fewer than the chords. The
    // outer list has one corner for each chord.
    EXPECT_EQ(excrin(arc, 100).count(), chords - 1);
    EXPECT_EQ(excrot(arc, 100).count(), chords);
  }

  constants.chordFactor = 0;  // falls back on a sagitta of 0.001
  // The half circle needs 36 chords and so 35 inner vertices, which just fills the limit without a
  // warning.
  EXPECT_EQ(excrin(arcOf(1, 0, pi), 35).count(), 35);
  // A sense of 0 is drawn counterclockwise, over the top.
  EXPECT_GT(excrin({{1, 0}, {}, {-1, 0}, Sense{0}}, 35).front().y, 0);
  EXPECT_EQ(CMDL.warningFlag, 0);
  EXPECT_EQ(excrin(arcOf(1e12F, 0, pi), 5).count(), 5);
  EXPECT_THAT(messages(), HasSubstr("EXCRIN: CHORD DATA LIMITS HAVE BEEN EXCEEDED"));
}

TEST_F(Arcs, AnEllipseIsHalvedUntilItsEndsAreFlat) {
  // On the unit circle the last step of x = 0 to 1 strays by 0.26, 0.12, 0.06 and 0.03 as it is halved.
  EXPECT_EQ(elipht(1, 1, 0, 1, 0.5, 200), 2);
  // Steps of 1 and 0.5 stray by 0.26 and 0.12, too much for 0.1, and steps of 0.25 fit. Four steps
  // have five points.
  EXPECT_EQ(elipht(1, 1, 0, 1, 0.1, 200), 5);
  EXPECT_EQ(elipht(1, 1, 1, 0, 0.1, 200), 5);
  // A tolerance of 0 can't be met, so the limit of 3 points ends the halving.
  EXPECT_EQ(elipht(1, 1, -2, 2, 0, 3), 3);
  EXPECT_EQ(elipht(0, 1, 0, 1, 0.01, 200), 2);
}

}  // namespace
}  // namespace dorvinal::testing
