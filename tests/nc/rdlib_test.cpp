#include <cmath>
#include <map>

#include "support/batch.h"
#include "support/part_file.h"
#include "support/tools.h"

namespace dorvinal::testing {
namespace {

class ToolSheet : public Batch {
 protected:
  static Outcome draw(const std::string& library, std::string_view code = "LIB") {
    write("TOOLMAN.DAT", library);
    return import(code, "sheet.lib", "");
  }
};

TEST_F(ToolSheet, EveryToolIsANamedPartOnTheGrid) {
  // The upright rectangle makes the cell 4 wide and 10 high.
  const Outcome outcome = draw(toolLine("RND", "12-15;3", "A;ROUND;4") +
                               toolLine("UP", "2", "B;RECTANGLE;10;1") + toolLine("SQ", "3", "C;SQUARE;2"));
  EXPECT_TRUE(outcome.clean()) << outcome;

  std::map<std::string, tvs::Shape> outlines;
  for (const tvs::Part& part : tvs::workpieces("sheet.TVS")) outlines[part.name] = part.outer();
  EXPECT_THAT(outlines["RND"].box, BoxNear(2.4, 10, 6.4, 14));
  EXPECT_THAT(outlines["UP"].box, BoxNear(8.3, 7, 9.3, 17));
  EXPECT_THAT(outlines["SQ"].box, BoxNear(3.4, 23, 5.4, 25));
  EXPECT_NEAR(std::abs(outlines["RND"].areaOfSegments()), 4 * std::acos(-1), 1e-3);
  EXPECT_EQ(outlines["RND"].segments.at(0).colour, 12);

  std::map<std::string, tvs::Label> labels;
  for (const tvs::Label& label : tvs::allLabels("sheet.TVS")) labels[label.text] = label;
  EXPECT_NEAR(labels["UP"].height, 0.9, 1e-4);
  EXPECT_THAT(labels["UP"].at, PointNear(8.8 - 0.9, 12 - 5 - 1.35));
}

TEST_F(ToolSheet, RoundClustersAreCirclesInAFrame) {
  draw(toolLine("C", "1", "C;CLUSTER;0.5;0;0;0;3;2;1;1"));
  const tvs::Part part = tvs::onlyPart("sheet.TVS");
  EXPECT_EQ(part.holes().size(), 6);
  // The hit is at (2.75, 4.2); the frame lies 1 outside the start points of the first and the last hole.
  EXPECT_THAT(part.outer().box, BoxNear(1, 2.7, 5, 5.7));
}

TEST_F(ToolSheet, BothSpellingsDrawTheSheetAndAnEmptyLibraryIsNoFailure) {
  for (const char* code : {"lib", "LIB"}) {
    // The only tool stands in the first column and row, at 1.1 and 1.2 times its sides.
    EXPECT_TRUE(draw(toolLine("SQ", "3", "C;SQUARE;2"), code).clean()) << code;
    EXPECT_THAT(tvs::onlyPart("sheet.TVS").outer().box, BoxNear(1.2, 1.4, 3.2, 3.4)) << code;
    EXPECT_EQ(draw("", code).status, 0) << code;
  }
}

}  // namespace
}  // namespace dorvinal::testing
