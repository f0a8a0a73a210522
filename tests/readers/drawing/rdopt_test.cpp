/*
 * Builds small OPT programs and checks the contours, attributes, label and messages that rdopt
 * makes of them. program adds the trailer that holds the name, material and thickness, square
 * gives a contour for any pen, and contours reads the words and removes the label so that tests
 * can index the rest. Coordinates, pen and a pending corner request live on between words, and
 * several tests check where that state ends.
 */
#include "readers/drawing/rdopt.h"

#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

/// A file of the words, which are given with blanks between them, and a trailer without a last line feed.
std::string program(const std::string& words, std::string_view name = "PART") {
  // The words become one line each, and % ends them. The trailer is read by column, so the name is
  // padded to 40 characters and 48 blanks stand before the thickness; changing a width would move
  // the fields.
  return join(repchr(words + " %", ' ', '\n'), "\nskipped\n@\n#", padded(name, 40), "  7   A36,HR\n\n",
              padded("", 48), "0.25 IN");
}

std::string square(int pen) {
  // A word left out keeps its value, so G1 Y10 goes to 10,10. The last move returns to 0,0 and
  // closes the contour, with an area of 100.
  return join("h1 X0 Y0 c", intstr(pen), " $ G1 X10 $ G1 Y10 $ G0 X0 $ G1 Y0 $ h2 $");
}

class Opt : public Reading {
 protected:
  /// Reads the words and gives what was loaded beside the label.
  static std::vector<Entity> contours(const std::string& words) {
    EXPECT_EQ(readWith(rdopt, "opt", program(words)), Status::Ok);
    std::vector<Entity> all = entities();
    // The label is a text entity and would otherwise shift the indices the tests use.
    std::erase_if(all, [](const Entity& entity) { return entity.type == Geometry::Text; });
    return all;
  }
};

class OptImport : public Batch {};

TEST_F(OptImport, GivesAPartWithItsLabel) {
  const Outcome outcome =
      import("OPT", "side.opt", program("h1 X2 Y3 c1 $ a346 C30 $ h2 $ " + square(92), "<SIDE;WALL> 12"));
  ASSERT_TRUE(outcome.clean()) << outcome;
  EXPECT_NEAR(tvs::onlyPart("side.TVS").netArea(), 100, 1e-3);
  const tvs::Label label = tvs::allLabels("side.TVS").at(0);
  EXPECT_EQ(label.text, " SIDE WALL;12;  7;A36 HR;0.25");
  EXPECT_THAT(label.at, PointNear(2, 3));
  EXPECT_EQ(label.angle, 30);
}

TEST_F(Opt, ANameOfOneWordGetsADash) {
  contours("G1 X5 $");
  EXPECT_THAT(geometry(), ElementsAre("text 0,0 PART;-;  7;A36 HR;0.25"));
}

TEST_F(Opt, PenAndClosureChooseTheAttributes) {
  // A closed contour keeps its pen number as the colour, and pen 92 differs from 91 only in the
  // layer. An open one goes to layer 5 with the number lowered by one, 92 to 91 and 4 to 3. Pen 5
  // when open and pen 6 when closed load nothing.
  EXPECT_EQ(contours(square(92)).at(0).attributes, (Attributes{0, 92, 0}));
  EXPECT_EQ(contours(square(91)).at(0).attributes, (Attributes{6, 91, 0}));
  EXPECT_EQ(contours("h1 c92 $ G1 X1 $ G1 Y1 $ h2 $").at(0).attributes, (Attributes{5, 91, 0}));
  EXPECT_EQ(contours("h1 c4 $ G1 X1 $ h2 $").at(0).attributes, (Attributes{5, 3, 0}));
  EXPECT_THAT(contours("h1 c5 $ G1 X1 $ h2 $"), IsEmpty());
  EXPECT_THAT(contours(square(6)), IsEmpty());
}

TEST_F(Opt, FindsTheCentreFromTheDirectionOfTheArc) {
  const auto both = contours(
      "h1 X0 Y5 c1 $ G2 X5 Y0 I0 J5 $ G2 X0 Y-5 I5 J0 $ h2 $ "
      "h1 X13 Y4 $ G3 X10 Y5 I3 J4 $ G3 X5 Y0 I0 J5 $ h2 $");
  EXPECT_THAT((std::vector{describe(both.at(0)), describe(both.at(1))}),
              UnorderedElementsAre("polyline 0,5 cw(0,0) 5,0 cw(0,0) 0,-5",
                                   "polyline 13,4 ccw(10,0) 10,5 ccw(10,0) 5,0"));
}

TEST_F(Opt, PenThreeSetsPoints) {
  // Each move becomes an entity. Y2 and t7 still hold for the second point, but C9 belongs to its
  // own move, so the second third coordinate is 0.
  const auto points = contours("h1 c3 $ G1 X1 Y2 C9 t7 $ G1 X4 $ h2 $");
  ASSERT_EQ(points.size(), 2U);
  EXPECT_EQ(points[0].begin, (Point{1, 2, 9}));
  EXPECT_EQ(points[1].end, (Point{4, 2, 0}));
  EXPECT_EQ(points[1].attributes, (Attributes{6, 7, 0}));
}

TEST_F(Opt, JoinsTheCornerAroundATab) {
  // The edges before and after the tab lie on y = 0 and x = 10, so they are extended to meet at
  // 10,0 in place of the three tab points.
  EXPECT_THAT(describe(contours("h1 c1 $ G1 X11 $ G1 Y-1 $ a181 $ G1 X10 $ G1 Y5 $ h2 $").at(0)),
              HasSubstr(" 10,0 "));
  // Only one move follows the request, so there is no second edge to meet; the corner 4,4 is left
  // out and a message is given.
  EXPECT_EQ(describe(contours("h1 c1 $ G1 X4 $ G1 Y4 $ a181 $ G1 X3 $ h2 $").at(0)), "polyline 0,0 4,0 3,4");
  EXPECT_EQ(messages(), " TAB AT END\n");
}

TEST_F(Opt, ACornerRequestEndsWithItsContour) {
  // The first contour ends with its request still open, and the square after it must keep its
  // corners. The last a181 stands outside any contour and must not outlast the read.
  const auto both = contours("h1 X20 c91 $ G1 X21 $ a181 $ h2 $ " + square(1) + " a181 $");
  EXPECT_EQ(describe(both.at(0)), "polyline 0,0 10,0 10,10 0,10 0,0");
  EXPECT_EQ(constants.joinCorners, 0);
}

TEST_F(Opt, ReportsUnknownLettersAndAnEarlyEnd) {
  // The inputs stop before the words, before the end mark, and at two places within the trailer.
  for (const char* bytes : {"", "Q1\nX1\n", "%\nname\n", "%\n@\n name\n\n"}) {
    EXPECT_EQ(readWith(rdopt, "opt", bytes), Status::BadInput) << bytes;
  }
  EXPECT_THAT(messages(), HasSubstr("RDOPT: UNKNOWN CHARACTER:Q AT LINE:     1\n"
                                    " RDOPT: UNEXPECTED EOF FOUND WHEN READING HEADER AT     2\n"));
}

}  // namespace
}  // namespace dorvinal::testing
