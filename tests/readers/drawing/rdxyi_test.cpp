/*
 * Feeds rdxyi rows of x, y and a code, where the code says what the point means: the start of a
 * path, a vertex, an arc centre, a circle or a text position. XyiImport checks the finished part
 * after a full import. Xyi checks the geometry, attributes, texts and messages that the reader
 * leaves in the tables.
 */
#include "readers/drawing/rdxyi.h"

#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

class Xyi : public Reading {
 protected:
  /// The end line has no line feed, which must not matter.
  static void load(const std::string& body) {
    ASSERT_EQ(readWith(rdxyi, "xyi", body + "0 0 99"), Status::Ok);
  }
};

class XyiImport : public Batch {};

TEST_F(XyiImport, GivesAPartWithItsRoundedEndAndText) {
  const Outcome outcome = import("XYI", "plate.xyi",
                                 "0 0 8\r\n10 0 0\r\n10 2 -1\r\n10 4 5\r\n\r\n0 4 0\r\n0 0 0\r\n"
                                 "DRAWING=PLATE\r\n1 1 22\r\n6 1 23\r\n0 0 99\r\n");
  ASSERT_TRUE(outcome.clean()) << outcome;
  // The 10 by 4 rectangle has an end of radius 2, and half of that disc is 2 pi. Code -1 marks a
  // centre passed counterclockwise, so the end bulges outwards to x = 12.
  EXPECT_NEAR(tvs::onlyPart("plate.TVS").netArea(), 40 + 2 * pi, 1e-3);
  EXPECT_EQ(tvs::allLabels("plate.TVS").at(0).text, "PLATE");
}

TEST_F(Xyi, SplitsOffTheFirstElementAndGoesOnFromItsEnd) {
  load(
      "0 0 8\n1 0 0\n1 1 0\n"
      "5 0 9\n5 1 -1\n6 1 0\n6 3 0\n"
      "8 8 81\n9 9 91\n");
  // The rest of a path repeats its starting point as its first row. The counterclockwise arc from
  // (5, 0) to (6, 1) comes out with its ends exchanged, because arcs are stored clockwise.
  EXPECT_THAT(geometry(), UnorderedElementsAre("line 0,0 1,0", "polyline 1,0 1,0 1,1", "arc 6,1 cw(5,1) 5,0",
                                               "polyline 6,1 6,1 6,3", "line 8,8 8,8", "line 9,9 9,9"));
  load("0 0 8\n1 0 1\n2 0 0\n");
  EXPECT_THAT(geometry(), UnorderedElementsAre("arc 0,0 cw(1,0) 2,0", "polyline 2,0 2,0"));
}

TEST_F(Xyi, TheGeometryCheckCutsTheLeadsAway) {
  CMDL.geometryBit1 = 1;
  load("-1 -2 8\n0 0 0\n4 0 0\n4 4 0\n0 0 0\n-2 -1 0\n");
  // The rows from (0, 0) back to (0, 0) form the loop; the row before and the row after it are the
  // leads.
  EXPECT_THAT(geometry(), ElementsAre("polyline 0,0 0,0 4,0 4,4 0,0"));
}

TEST_F(Xyi, LettersChooseTheAttributes) {
  const std::pair<std::string, Attributes> cases[] = {
      {"C", {0, 1, 0}},  {"cxp", {4, 106, 0}}, {"PM", {1, 9, 0}},   {"PX", {0, 11, 0}},
      {"SX", {4, 3, 1}}, {"QQP", {0, 101, 0}}, {"MA", {251, 13, 0}}};
  for (const auto& [letters, attributes] : cases) {
    // A single line keeps the path one entity. An arc in its place would leave a one-point
    // polyline behind it, as above.
    load("0 0 8 " + letters + "\n1 0 0\n");
    EXPECT_EQ(onlyEntity().attributes, attributes) << letters;
  }
}

TEST_F(Xyi, LoadsCircleGroupsAndPenPoints) {
  load("2 0 11\n\n5 5 0\n1 0 10\n9 9 0\n3 3 101\n0 0 15\n");
  // The first number of a group is the diameter, so 2 gives radius 1. Code 11 adds a cross with
  // arms of 0.8 radius, from 4.2 to 5.8; code 10 does not.
  EXPECT_THAT(geometry(), UnorderedElementsAre("arc 6,5 cw(5,5) 6,5", "line 4.2,5 5.8,5", "line 5,4.2 5,5.8",
                                               "arc 9.5,9 cw(9,9) 9.5,9", "line 3,3 3,3"));
  EXPECT_EQ(messages(), "");
}

TEST_F(Xyi, FitsTheTextBetweenItsTwoPoints) {
  load("1 1 22\n3 1 23\ndrawing=12345678\n1 5 23\n");
  EXPECT_EQ(txtcom.height[1], 0.125F);
  EXPECT_EQ(txtcom.angle[1], 0);
  // The point with code 22 serves both ends that follow. From (1, 1) to (1, 5) is a length of 4
  // for 8 characters, hence 0.5 each, running upwards.
  EXPECT_EQ(txtcom.height[2], 0.5F);
  EXPECT_FLOAT_EQ(txtcom.angle[2], 90);
}

TEST_F(Xyi, ReportsStrayLinesAndAMissingEnd) {
  EXPECT_EQ(readWith(rdxyi, "xyi", "1 2 0\n1 2 5\n0 0 8\n1 1 0\n"), Status::BadInput);
  EXPECT_EQ(messages(),
            " RDXYI: BAD PLACEMENT OF ENDPOINT DATA AT LINE     1\n 1 2 0\n"
            " RDXYI: UNKNOWN XYI TYPE AT LINE     2\n 1 2 5\n"
            " RDXYI: UNEXPECTED EOF FOUND WHEN READING HEADER AT     4\n");
  EXPECT_THAT(geometry(), IsEmpty());
}

}  // namespace
}  // namespace dorvinal::testing
