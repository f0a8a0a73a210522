/*
 * Reads ORD point files in both of their forms through rdord and checks geometry together with
 * layer, colour and style. In these files a first point with more than four values brings the
 * centre form, which splits off leads, and one with four values the bulge form, which splits by
 * kind. loaded puts entity and attributes into one string, so a piece with the right shape but the
 * wrong role fails too.
 */
#include "readers/drawing/rdord.h"

#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

class Ord : public Reading {
 protected:
  /// Each entity with its layer, colour and style.
  static std::vector<std::string> loaded(std::string_view bytes) {
    EXPECT_EQ(readWith(rdord, "ord", bytes), Status::Ok);
    std::vector<std::string> all;
    for (const Entity& entity : entities()) {
      const auto [layer, colour, style] = entity.attributes;
      all.push_back(join(describe(entity), " / ", std::to_string(layer), ' ', std::to_string(colour), ' ',
                         std::to_string(style)));
    }
    return all;
  }
};

class OrdImport : public Batch {};

TEST_F(OrdImport, KeepsALastPointThatHasNoLineFeed) {
  // The blank line is skipped, and the last point closes the 6 by 4 plate; if it were lost, the
  // contour would stay open.
  const Outcome outcome = import("ord", "plate.ord", "0,0,0,5,0,0,0\n6,0,0,5\n6,4,0,5\n\n0,4,0,5\n0,0,0,5");
  ASSERT_TRUE(outcome.clean()) << outcome;
  EXPECT_NEAR(tvs::onlyPart("plate.TVS").netArea(), 24, 1e-3);
}

TEST_F(Ord, CentreFormSplitsOffBothLeadsOfAnOpenContour) {
  // The first element goes to layer 1 as the way in, and the last to colour 2 as the way out. A
  // fourth value of 0 ends the contour.
  EXPECT_THAT(loaded("0,0,0,5,0,0,0\n10,0,-1,5,0,10,5\n15,5,0,5,0,0,0\n15,10,0,0,0,0,0\n"),
              UnorderedElementsAre("line 0,0 10,0 / 1 1 0", "line 15,5 15,10 / 0 2 0",
                                   "polyline 10,0 10,0 ccw(10,5) 15,5 / 0 0 0"));
  // The 99 ends the data, so the point 8,8 is not loaded.
  EXPECT_THAT(loaded("0,0,0,5,0\n1,0,0,5\n1,1,-1,5,0,0,1\n0,2,0,0\n7,7,0,0\n0,0,0,99\n8,8,0,0\n"),
              UnorderedElementsAre("line 0,0 1,0 / 1 1 0", "arc 0,2 cw(0,1) 1,1 / 0 2 0",
                                   "polyline 1,0 1,0 1,1 / 0 0 0", "line 7,7 7,7 / 0 0 0"));
}

TEST_F(Ord, CentreFormKeepsTheLastElementOfALoop) {
  // After the lead the path returns to 0,0, so its last element belongs to the loop and is not
  // split off. The unknown 2 is reported and its point is joined by a straight line.
  EXPECT_THAT(loaded("-1,-1,0,5,0\n0,0,0,5\n4,0,2,5\n4,4,0,5\n0,0,0,0\n"),
              UnorderedElementsAre("line -1,-1 0,0 / 1 1 0", "polyline 0,0 0,0 4,0 4,4 0,0 / 0 0 0"));
  EXPECT_EQ(messages(), " RDORD: UNKNOWN XYI TYPE AT LINE     3\n 4,0,2,5\n");
}

TEST_F(Ord, BulgeFormEndsAContourWhereItsKindChanges) {
  // A bulge of 1 is a half circle, so 0,0 to 10,0 turns about 5,0; -1 turns the other way. The
  // point where the fourth value changes ends one contour and starts the next.
  EXPECT_THAT(loaded("\n// path\n0,0,1,3\n10,0,0,3\n10,5,0,0\n20,5,-1,2\n22,5,0,4\n22,9,0,4\n"),
              UnorderedElementsAre("polyline 0,0 ccw(5,0) 10,0 10,5 / 4 3 0", "line 10,5 20,5 / 4 0 15",
                                   "polyline 20,5 cw(21,5) 22,5 / 4 2 0", "line 22,5 22,9 / 4 4 0"));
}

TEST_F(Ord, AFileWithoutPointsIsComplete) {
  EXPECT_THAT(loaded(""), IsEmpty());
  // A remark and an end-of-file character count as no points, which is not an error.
  EXPECT_THAT(loaded("// nothing\n\x1A"), IsEmpty());
}

}  // namespace
}  // namespace dorvinal::testing
