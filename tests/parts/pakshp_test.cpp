/*
 * Tests how a chain of entities is packed into a shape of the new part and how that shape is then
 * measured and turned. The tests fill the line and chain tables by hand, so gaps and directions
 * are exactly known. Entities are added first, then pack() copies the chain, and mxarpr() works on
 * the packed shape. The tables, options and messages are global, so a second pack() in a test sees
 * every change made since the first.
 */
#include "parts/pakshp.h"

#include "parts/mxarpr.h"
#include "run/options.h"
#include "shapes/conlis.h"
#include "support/batch.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

/// Packs chains that are laid out by hand, with gaps that chaining would not leave.
class Packing : public InDirectory {
 protected:
  Packing() {
    storeItems.clear();
    newPart.clear();
    // An empty chain starts where the next one would. The second entry is always one past the last
    // entity, and add() moves it on.
    conlis.chainStart[1] = conlis.chainStart[2] = 1;
  }

  /// Appends an entity to the one chain, which enters it at its begin unless `backwards`.
  static void add(const Entity& entity, bool backwards = false) {
    // Position in the chain and slot in the line table are the same number here, so a test can
    // address its n-th entity directly.
    const int slot = conlis.chainStart[2]++;
    lnwork.setPoint(beginOf(slot), entity.begin);
    lnwork.setPoint(endOf(slot), entity.end);
    lnwork.geometryType[slot] = entity.type;
    lnwork.itemIndex[slot] = toShort(entity.item);
    adlnwk.lineKind[slot] = toShort(entity.attributes.layer);
    // The chain stores the end point at which it enters an entity, and that alone tells the
    // direction of travel.
    conlis.chain[slot] = backwards ? endOf(slot) : beginOf(slot);
  }

  static Entity line(Point begin, Point end, int kind = 0) { return {begin, end, Geometry::Line, 0, {kind}}; }
  static Entity arc(Point begin, Point centre, Point end, Geometry type = Geometry::ClockwiseArc) {
    return {begin, end, type, *circul.add(centre)};
  }
  // The rows hold only what lies between the two ends, which are stored with the entity.
  static Entity polyline(Point begin, const PointList& rows, Point end) {
    return {begin, end, Geometry::Polyline, *spline.add(rows)};
  }

  // `loopFirst` is the position of the first entity after a lead-in. Clearing the part lets a test
  // pack the same chain repeatedly.
  static void pack(int loopFirst = 1) {
    conlis.loopFirst[1] = toShort(loopFirst);
    conlis.loopEnd[1] = conlis.chainStart[2];
    newPart.clear();
    ASSERT_EQ(pakshp(1, {}), 1);
  }

  /// A lead-in, then clockwise a line, a half circle and a polyline with another: a slot of 4 by 2.
  static void addSlotWithLeadIn() {
    add(line({0, 5}, {0, 2}, LineKind::leadIn));
    add(line({0, 2}, {4, 2}));
    // Drawn from (4, 0) up to (4, 2) but entered at its end, so the counter-clockwise arc is
    // travelled clockwise. The polyline is reversed in the same way.
    add(arc({4, 0}, {4, 1}, {4, 2}, Geometry::CounterClockwiseArc), true);
    add(polyline({0, 2}, {Row::centre({0, 1}, Sense::CounterClockwise), {{0, 0}}, {{2, 0}}}, {4, 0}), true);
  }
};

TEST_F(Packing, ClosesGapsAndReportsOnlyTheWideOnes) {
  add(line({0, 0}, {4, 0}));
  add(line({4.0005F, 0}, {4, 3}));
  add(line({4, 3.02F, 7}, {0, 3}));
  add(line({0.5F, 3}, {0, 0.25F}));
  pack();
  // A gap of 0.0005 is left as it is.
  EXPECT_EQ(sortin.segment(2).begin, (Point{4.0005F, 0}));
  // A gap of 0.02 is closed without a message. Only x and y move, and the line keeps its own
  // height of 7.
  EXPECT_EQ(sortin.segment(3).begin, (Point{4, 3, 7}));
  EXPECT_EQ(sortin.segment(4).begin, (Point{0, 3}));
  EXPECT_EQ(sortin.segment(4).end, (Point{0, 0}));
  // Each message gives the repaired point and then the shift, here -0.5 in x and -0.25 in y.
  EXPECT_EQ(messages(),
            " REPAIRING ENDPOINT AT:      0.0000      3.0000     -0.5000      0.0000\n"
            " REPAIRING ENDPOINT AT:      0.0000      0.0000      0.0000     -0.2500\n");
  EXPECT_EQ(CMDL.warningFlag, 1);

  // With this kind on the last line, the gap at the end of the loop stays open.
  adlnwk.lineKind[4] = LineKind::punch;
  pack();
  EXPECT_EQ(sortin.segment(4).end, (Point{0, 0.25F}));

  addOption(Option::Quiet);
  pack();
  // Now the wide gap before the fourth line is left open as well.
  EXPECT_EQ(sortin.segment(4).begin, (Point{0.5F, 3}));
}

TEST_F(Packing, RefitsTheArcsWhoseEndsHaveMoved) {
  add(line({-5, 0}, {0, 5.02F}));
  add(arc({0, 5}, {0, 0}, {5, 0}));
  // This arc loses its fit when its end moves by 0.1 to close the loop, the one before when its
  // start moves by 0.02. Both need a new centre, but only the larger move is reported.
  add(polyline({5, 0}, {{{0, -5.1F}}, Row::centre({0, -0.1F}, Sense::Clockwise)}, {-5, -0.1F}));
  pack();
  const PointList path = newPart.shapePath(1);
  ASSERT_EQ(path.count(), 7);
  for (const int centre : {2, 5}) {
    const Arc refitted = arcAt(path, centre);
    EXPECT_NEAR(distance(refitted.centre, refitted.start), distance(refitted.centre, refitted.end), 1e-4);
  }
  EXPECT_THAT(messages(), HasSubstr(" REPAIRING ARC CENTER AT:" + realField(path[5].at.x, 12, 4)));
  EXPECT_EQ(messages().find("REPAIRING ARC CENTER"), messages().rfind("REPAIRING ARC CENTER"));
}

TEST_F(Packing, TurnsOnlyTheLoopToTheDirectionOfItsRole) {
  addSlotWithLeadIn();
  pack(2);
  mxarpr(ShapeRole::Hole);
  constexpr Sense clockwise = Sense::Clockwise, counter = Sense::CounterClockwise;
  // The slot is drawn clockwise, which suits a hole, so nothing is turned.
  const PointList drawn = {{{0, 5}}, {{0, 2}}, {{4, 2}}, Row::centre({4, 1}, clockwise),
                           {{4, 0}}, {{2, 0}}, {{0, 0}}, Row::centre({0, 1}, clockwise),
                           {{0, 2}}};
  EXPECT_EQ(newPart.shapePath(1), drawn);
  // The straight part covers 4 by 2 and the two half circles make one disc of radius 1.
  EXPECT_NEAR(sortin.area[1], 8 + pi, 1e-4);

  mxarpr(ShapeRole::Outer);
  // The loop now runs the other way from the same start and the senses of its arcs are swapped.
  // The lead-in stays in front, untouched.
  EXPECT_EQ(newPart.shapePath(1), (PointList{{{0, 5}},
                                             {{0, 2}},
                                             Row::centre({0, 1}, counter),
                                             {{0, 0}},
                                             {{2, 0}},
                                             {{4, 0}},
                                             Row::centre({4, 1}, counter),
                                             {{4, 2}},
                                             {{0, 2}}}));
  EXPECT_NEAR(sortin.area[1], -8 - pi, 1e-4);
  // The lead-in of 3 counts towards the perimeter, and it also stretches the box up to y = 5. The
  // centre is that of the loop alone.
  EXPECT_NEAR(sortin.perimeter[1], 3 + 8 + twoPi, 1e-4);
  EXPECT_THAT(sortin.box[1], BoxNear(-1, 0, 5, 5));
  EXPECT_THAT(sortin.measures(1).centre, PointNear(2, 1));

  CMDL.inputTypeCode = "NC";
  pack(2);
  mxarpr(ShapeRole::Outer);
  EXPECT_EQ(newPart.shapePath(1), drawn);
  // For this input the order stays as drawn, yet the area still takes the sign of the role.
  EXPECT_NEAR(sortin.area[1], -8 - pi, 1e-4);
}

TEST_F(Packing, ADroppedTailLeavesItsLineKindOnBothEndsOfTheLoop) {
  addSlotWithLeadIn();
  addOption(Option::DropLeadingTail);
  pack(2);
  // The lead-in itself is gone and three segments remain. The loop now starts at 1, and its end,
  // 4, is one past the last segment.
  EXPECT_THAT(sortin.lineKind.first(sortin.segmentCount()),
              ElementsAre(LineKind::leadIn, 0, LineKind::leadIn));
  EXPECT_EQ(sortin.loopFirst[1], 1);
  EXPECT_EQ(sortin.loopEnd[1], 4);
}

}  // namespace
}  // namespace dorvinal::testing
