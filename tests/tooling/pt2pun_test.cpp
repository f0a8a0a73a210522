/*
 * Checks the outlines that pt2pun makes of punch hits, the measures that tolint puts in the tool
 * table, and how hits are loaded, covered and counted. Tests that need tools write a library and
 * load it into the global toldat before they ask for an outline, because a hit names its tool just
 * by an index, counted from 1 in library order. Outlines are compared row by row or measured with
 * calshp. Messages and the warning flag are shared by the calls of a test, so their order matters
 * where these are checked.
 */
#include "tooling/pt2pun.h"

#include <cmath>
#include <numbers>

#include "shapes/measures.h"
#include "store/entities.h"
#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"
#include "support/tools.h"
#include "tooling/hit_loader.h"
#include "tooling/rempun.h"

namespace dorvinal::testing {
namespace {

class Punches : public Batch {
 protected:
  static void load(const std::string& library) {
    write("TOOLMAN.DAT", library);
    CMDL.inputTypeCode = "LIB";
    tolint("TOOLMAN.DAT");
  }

  // The outlines of special tools go into a new object at each call, so it passes nothing from one
  // hit to the next.
  static PointList outline(const Hit& hit) {
    SpecialOutlines specials;
    return pt2pun(hit, specials);
  }

  /// A 4 by 2 plate with a half circle on its right side, and a hole that is no part of the punch.
  static void drawSpecial(const std::string& id) {
    // The bulge of 1 makes the right side a half circle of radius 1 from (4, 0) to (4, 2). The
    // contour therefore reaches x = 5 and encloses 8 + pi / 2.
    const Dxf drawing = Dxf().polyline({{0, 0}, {4, 0, 1}, {4, 2}, {0, 2}}).circle(1, 1, 0.5);
    ASSERT_TRUE(import("dxf", id + ".dxf", drawing).clean());
  }
};

TEST_F(Punches, OutlinesAndLibraryAgreeWithGeometry) {
  constexpr double halfTurn = std::numbers::pi;
  const double root2 = std::sqrt(2);
  const double root3 = std::sqrt(3);
  const double cap = 4 * halfTurn / 3 - root3;  // cut from a circle of radius 2 by a flat at distance 1
  // The figures are exact geometry. For RECTANGLE;4;2;0;0.5 the four rounded corners take 1 - pi /
  // 4 from the area 8, which leaves 7 + pi / 4, and the perimeter is 12 - 4 + pi = 8 + pi.
  const struct {
    const char* description;
    double area, perimeter;
    // Given about the point of the hit, which need not be the middle of the box: DSHAPE;3;4
    // reaches 1 down and 2 up, since the origin is the centre of its circle.
    tvs::Bounds box;
  } cases[] = {
      {"ROUND;2", halfTurn, 2 * halfTurn, {-1, -1, 1, 1}},
      {"SQUARE;2;0;45", 4, 8, {-root2, -root2, root2, root2}},
      {"RECTANGLE;2;4", 8, 12, {-2, -1, 2, 1}},
      {"RECTANGLE;4;2;0;0.5", 7 + halfTurn / 4, 8 + halfTurn, {-1, -2, 1, 2}},
      {"OBROUND;2;6", 8 + halfTurn, 8 + 2 * halfTurn, {-3, -1, 3, 1}},
      {"OBROUND;2;6;90", 8 + halfTurn, 8 + 2 * halfTurn, {-1, -3, 1, 3}},
      {"LONGD;2;6", 10 + halfTurn / 2, 12 + halfTurn, {-3, -1, 3, 1}},
      {"TRAPEZOID;2;6;0;45", 8, 8 + 4 * root2, {-3, -1, 3, 1}},
      {"BOWTIE;6;2;0;45", 10, 12 + 4 * root2, {-1, -3, 1, 3}},
      {"LOUVER;1;6", 4 + halfTurn / 2, 10 + halfTurn, {-3, -0.5, 3, 0.5}},
      {"DSHAPE;3;4", 4 * halfTurn - cap, 8 * halfTurn / 3 + 2 * root3, {-2, -1, 2, 2}},
      {"DDSHAPE;2;4", 4 * halfTurn - 2 * cap, 4 * halfTurn / 3 + 4 * root3, {-2, -1, 2, 1}},
      {"RADIUS;2;6;0;1", 24 - halfTurn, 16 + 2 * halfTurn, {-3, -3, 3, 3}},
      {"RADIUS;1;6;0;1", 36 - halfTurn, 16 + 2 * halfTurn, {-3, -3, 3, 3}},
      {"SRADIUS;2;6;0;1", 33 - halfTurn / 4, 22 + halfTurn / 2, {-3, -3, 3, 3}},
      {"SRADIUS;2;6;0;2", 36 - halfTurn, 20 + halfTurn, {-3, -3, 3, 3}},
  };
  for (const auto& [description, area, perimeter, box] : cases) {
    SCOPED_TRACE(description);
    // Loading replaces the library of the case before, so the tool under test has index 1 each
    // time.
    load(toolLine("T", "1", join("T;", description)));
    EXPECT_NEAR(toldat.area[1], area, 1e-4);
    EXPECT_NEAR(toldat.perimeter[1], perimeter, 1e-4);

    const PointList rows = outline({{10, 20, 3}, 1});
    const Measures measured = calshp(rows);
    EXPECT_EQ(rows.front(), rows.back());
    // The absolute value leaves open which way round the outline runs.
    EXPECT_NEAR(std::abs(measured.area), area, 1e-3);
    EXPECT_NEAR(measured.perimeter, perimeter, 1e-3);
    EXPECT_THAT(measured.box, BoxNear(10 + box.xmin, 20 + box.ymin, 10 + box.xmax, 20 + box.ymax));
    for (const Row& row : rows) EXPECT_EQ(row.at.z, 3);
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(Punches, FormingToolsAreCirclesThatRemoveNothing) {
  for (const char* description : {"T;STAMP;1", "T;;TAP"}) {
    load(toolLine("T", "1", description, 2));
    EXPECT_EQ(toldat.area[1], 0);
    EXPECT_FLOAT_EQ(toldat.perimeter[1], 2 * pi);
    // Both tools have 2 in the width column, and the circle has that diameter: radius 1 about (2,
    // 3), from (3, 3) back to (3, 3). The hit's angle of 45 does not move its starting point.
    EXPECT_EQ(outline({{2, 3}, 1, 45}),
              (PointList{{{3, 3}}, Row::centre({2, 3}, Sense::CounterClockwise), {{3, 3}}}));
  }
}

TEST_F(Punches, TheHitTurnsThePunchAndAnyToolLeavesATrace) {
  load(toolLine("D", "1", "D;LONGD;2;6") + toolLine("M", "1", "M;MARKER;0;0") +
       toolLine("L", "1", "L;LASER;2"));
  // Unturned, the round end of the 6 long punch has its centre at (2, 0), one radius short of the
  // tip at x = 3. The quarter turn takes it to (0, 2).
  EXPECT_THAT(outline({{}, 1, 90})[1].at, PointNear(0, 2)) << "the centre of the round end";
  // Sides of 0 still give an outline of five rows.
  EXPECT_EQ(outline({{}, 2}).count(), 5);
  EXPECT_THAT(outline({{2, 3}, 3, 30}), ElementsAre(Row{{3, 3}}, Row{{2, 3}, -1}, Row{{3, 3}}));
  // The library has three tools, so index 4 falls back to the bare point of the hit, with its z,
  // and a warning.
  EXPECT_THAT(outline({{2, 3, 1}, 4}), ElementsAre(Row{{2, 3, 1}}));
  EXPECT_EQ(messages(), "  WARNING:PT2PUN: BAD TOOL INDEX:      4\n");
}

TEST_F(Punches, ClustersAreGridsAboutTheHit) {
  load(toolLine("C", "1", "C;CLUSTER;0.5;0;0;0;2;3;4;1") + toolLine("ONE", "1", "ONE;CLUSTER;0.5"));
  const PointList holes = outline({{10, 20}, 1, 90});
  // Two by three holes of three rows each, and one more row at the end: 6 * 3 + 1 = 19. The
  // centres are at the indexes 1, 4, 7 and so on.
  ASSERT_EQ(holes.count(), 19);
  // The pitches are 4 and 1, so the first hole is at (-2, -1) from the hit. A quarter turn makes
  // that (1, -2), hence (11, 18). The second hole, from (2, -1), lands on (11, 22): the first
  // count runs fastest.
  EXPECT_THAT(holes[1].at, PointNear(11, 18));
  EXPECT_THAT(holes[4].at, PointNear(11, 22));
  EXPECT_THAT(holes[16].at, PointNear(9, 22));
  EXPECT_EQ(outline({{}, 2}).count(), 4) << "missing counts give one hole";
}

TEST_F(Punches, SpecialToolsTakeTheOuterContourOfTheirPartFile) {
  drawSpecial("S");
  load(toolLine("S", "1", "S;MULTIRAD") + toolLine("S", "1", "S;DSHAPE;4;3") +
       toolLine("S", "1", "S;CLUSTER;1;0;0;0;2;1;10;0"));
  EXPECT_EQ(toldat.typeWord[1], "SPECIAL");
  // The area of the outer contour alone; the round hole of radius 0.5 is not taken off.
  EXPECT_NEAR(toldat.area[1], 8 + pi / 2, 1e-3);
  EXPECT_NEAR(toldat.width[1], 5, 1e-3);
  EXPECT_NEAR(toldat.length[1], 2, 1e-3);

  for (const int tool : {1, 2}) {
    const Measures measured = calshp(outline({{10, 20, 3}, tool, 90}));
    // The origin of the part file sits on the hit, not the middle of the shape. Turned by 90, the
    // 5 by 2 contour lies 2 to the left of the hit and 5 above it.
    EXPECT_THAT(measured.box, BoxNear(8, 20, 10, 25));
    EXPECT_EQ(measured.box.zmin, 3);
  }
  // Two copies with a pitch of 10 start at 10 - 5 = 5 and 10 + 5 = 15, and the second ends at 15 +
  // 5 = 20.
  EXPECT_THAT(calshp(outline({{10, 20}, 3})).box, BoxNear(5, 20, 20, 22));
  EXPECT_EQ(CMDL.warningFlag, 0);
}

TEST_F(Punches, AnUnusableOutlineFileGivesThePointOfTheHit) {
  write("EMPTY.TVS", "");
  write("BAD.TVS", "no part file");
  SpecialOutlines specials;
  const auto isPoint = [&](const char* id, Reporting reporting) {
    const SpecialOutline result = specials.rdspec(id, 30, {1, 2}, reporting);
    return !result.found && result.rows == PointList{Row{{1, 2}}};
  };
  // EMPTY has to come before NONE: a file that does not open raises the warning flag even when the
  // call is silent, and the flag would then hide what EMPTY does.
  EXPECT_TRUE(isPoint("EMPTY", Reporting::Silent));
  EXPECT_EQ(CMDL.warningFlag, 0);
  EXPECT_TRUE(isPoint("NONE", Reporting::Silent));
  EXPECT_EQ(CMDL.warningFlag, 1);
  // BAD is asked for twice on purpose: the damage is reported once, the failed reading at both
  // calls.
  for (const char* id : {"NONE", "EMPTY", "BAD", "BAD"}) EXPECT_TRUE(isPoint(id, Reporting::Warn));
  EXPECT_EQ(messages(),
            " WARNING: CAN NOT OPEN SPECIAL TOOL:NONE\n"
            " ERROR READING SPECIAL TOOL:EMPTY\n"
            " ERROR: PART FILE IS DAMAGED: ./BAD.TVS\n"
            " ERROR READING SPECIAL TOOL:BAD\n"
            " ERROR READING SPECIAL TOOL:BAD\n");
}

TEST_F(Punches, AnOutlineThatDoesNotFitIsLoadedAsAPoint) {
  // BIG needs 100 * 100 * 3 + 1 = 30001 rows, which just fits an empty store. HUGE would need more
  // than three thousand million, beyond a signed 32-bit integer, so it also tests the arithmetic
  // of the limit.
  load(toolLine("BIG", "1", "B;CLUSTER;1;0;0;0;100;100;2;2") +
       toolLine("HUGE", "1", "H;CLUSTER;1;0;0;0;32767;32767;2;2"));
  initcm();
  HitLoader loader;
  EXPECT_EQ(loader.load({{0, 0}, 1}, {}), 30001);
  // The same cluster no longer fits after the first, so one row, the point of the hit, is stored.
  // HUGE ends the same way, and the two refusals give one message.
  EXPECT_EQ(loader.load({{1, 2}, 1}, {}), 1);
  EXPECT_EQ(loader.load({{3, 4}, 2}, {}), 1);
  ajlnar();
  ASSERT_EQ(lnwork.slotCount(), 3);
  // The first hole of BIG has its centre at (-99, -99) and starts 0.5 to the right of it. The
  // entity ends there because the outline's last row returns to that start.
  EXPECT_THAT((std::vector{entityAt(1).end, entityAt(2).end, entityAt(3).end}),
              ::testing::UnorderedElementsAre(PointNear(-98.5, -99), PointNear(1, 2), PointNear(3, 4)));
  EXPECT_EQ(spline.rowCount(), 30000);
  EXPECT_EQ(messages(), " WARNING:EXCEEDED ELEMENT LIMITS.\n");
}

TEST_F(Punches, ATorchCoversTheHitsThatItsCircleTouches) {
  load(toolLine("T", "1", "T;TORCH;1") + toolLine("R", "1", "R;ROUND;2") +
       toolLine("O", "1", "O;OBROUND;2;10") + toolLine("S", "1", "S;SQUARE;10") +
       toolLine("C", "1", "C;SQUARE;10;0;0;1") + toolLine("L", "1", "L;LOUVER;2;10"));
  const struct {
    int tool;
    Point probe;
    bool covered;
  } cases[] = {
      {2, {-1.5, 0}, true}, {2, {-1.51F, 0}, false}, {3, {5.5, 0}, true}, {3, {0, 0}, false},
      {3, {0, 4}, false},   {4, {0, 0}, false},      {5, {-5, 5}, true},  {5, {0, 0}, false},
      {6, {3, -2.5}, true}, {6, {3, 1}, false},
  };
  for (const auto& [tool, probe, covered] : cases) {
    // A new recorder has to start the global hit table again, or first(2) would still show the
    // hits of an earlier case.
    HitRecorder hits;
    hits.add({{100, 100}, tool});
    // The hit at (100, 100) is far out of reach here and of the later probes, so its tool number
    // has to stay positive.
    hits.rempun({-50, -50}, 1);
    hits.add({{0, 0}, tool, 90});
    hits.rempun(probe, 1);
    // A covered hit is marked by the negative of its tool number. The second pass shows that the
    // mark is not turned back.
    hits.rempun(probe, 1);
    // Touching counts: for the round punch, radii of 1 and 0.5 make 1.5 the last covered distance,
    // and 1.51 is outside. For tool 5 the corner rounded with radius 1 passes about 0.41 from (-5,
    // 5), within the torch's 0.5.
    EXPECT_THAT(cmpunc.tool.first(2), ElementsAre(tool, covered ? -tool : tool))
        << probe.x << ", " << probe.y;
  }
}

TEST_F(Punches, AFullHitTableWarnsOnce) {
  HitRecorder hits;
  // Two hits more than the table holds, to show that the second refusal adds no message.
  for (int count = 0; count < 75002; ++count) hits.add({{}, 1});
  EXPECT_EQ(cmpunc.count, 75000);
  EXPECT_EQ(messages(), " WARNING: PUNCH HIT LIMITS HAVE BEEN EXCEEDED\n");
}

}  // namespace
}  // namespace dorvinal::testing
