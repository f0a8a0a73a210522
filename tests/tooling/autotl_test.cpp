/*
 * Checks which tool, line kind and pen automatic tooling gives the shapes of a small plate. A test
 * writes a tool library, imports a drawing with automatic tooling switched on, and then looks up
 * segments of the resulting plate.TVS by a point at one of their ends. The pens in the library
 * lines differ from tool to tool where a choice is tested, so the pen found tells which tool was
 * taken. The log and the warning state show what was reported on the way.
 */
#include <utility>

#include "run/options.h"
#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"
#include "support/tools.h"

namespace dorvinal::testing {
namespace {

using ::testing::Pair;

class AutoTooling : public Batch {
 protected:
  static Dxf plate() { return Dxf().colour(99).rectangle(0, 0, 40, 20); }

  static Outcome tool(const std::string& library, const Dxf& drawing, int mode = 0,
                      const Adjust& adjust = {}) {
    write("TOOLMAN.DAT", library);
    return import("dxf", "plate.dxf", drawing, [&] {
      CMDL.autoTooling = 1;
      CMDL.autoToolingMode = mode;
      // Run after the fields above are set, so that an adjustment can add to them or override
      // them. An empty one is skipped.
      if (adjust) adjust();
    });
  }

  /// The line kind and the pen of a segment that has an end at a point.
  static std::pair<int, int> at(double x, double y) {
    // The first segment in the file with an end there decides, so a test should probe a point that
    // belongs to one shape.
    for (const tvs::Segment& segment : tvs::allSegments("plate.TVS")) {
      const auto isThere = ::testing::Matches(PointNear(x, y));
      if (isThere(segment.begin) || isThere(segment.end)) return {segment.lineKind, segment.colour};
    }
    // No expected pair has these values, so a point without a segment fails the comparison.
    return {-1, -1};
  }

  // The pen list has two entries: contours are expected with the first pen, 12, and small holes
  // without a punch with the last, 14.
  const std::string laser_ = toolLine("L", "12-3;14-5", "L;LASER;0.008");
  const std::string scribe_ = toolLine("S", "30", "S;MARKER;0;0");
};

TEST_F(AutoTooling, HolesGetTheClosestPunchAndTheRestIsCutOrScribed) {
  // The SPECIAL tool TRI takes its outline from the part file of the same name, so this import has
  // to come before the plate is tooled.
  ASSERT_TRUE(import("dxf", "TRI.dxf", Dxf().polyline({{0, 0}, {4, 0}, {0, 3}})).clean());
  const std::string library = laser_ + scribe_ + toolLine("NEAR", "1", "N;ROUND;1.002") +
                              toolLine("ROUND", "2", "R;ROUND;1") + toolLine("TWIN", "3", "T;ROUND;1") +
                              toolLine("TURNED", "4", "T;RECTANGLE;1;2;90") +
                              toolLine("RECT", "5", "R;RECTANGLE;1;2") +
                              toolLine("SLOT", "6", "S;RECTANGLE;1;3;90") + toolLine("TRI", "7", "T;SPECIAL");
  const Outcome outcome = tool(library, plate()
                                            .circle(2, 2, 0.5)
                                            .rectangle(4, 4, 1, 2)
                                            .rectangle(8, 4, 3, 1)
                                            .polyline({{20, 10}, {23, 10}, {20, 14}})
                                            .rectangle(2, 10, 0.5, 0.25)
                                            .rectangle(4, 10, 0.25, 0.5)
                                            .rectangle(30, 2, 6, 6)
                                            .line(10, 15, 12, 15)
                                            .text(15, 2, "A"));
  EXPECT_THAT(at(0, 0), Pair(0, 12));
  // Three round punches are near the hole's diameter of 1. NEAR is off by 0.002, and of the equal
  // ROUND and TWIN the earlier one wins, which gives pen 2.
  EXPECT_THAT(at(2.5, 2), Pair(5, 2));
  // TURNED and RECT have the same sides, 1 and 2. The pen is that of RECT, which has no angle,
  // although TURNED stands earlier in the library.
  EXPECT_THAT(at(4, 4), Pair(5, 5));
  EXPECT_THAT(at(8, 4), Pair(5, 6));
  // The hole is the mirror image of the tool, with legs of 3 and 4 where TRI has 4 and 3, and
  // still matches it.
  EXPECT_THAT(at(20, 10), Pair(5, 7));
  EXPECT_THAT(at(2, 10), Pair(0, 14)) << "a small hole takes the head's last pen";
  EXPECT_THAT(at(30, 2), Pair(0, 12));
  EXPECT_THAT(at(12, 15), Pair(4, 30));
  EXPECT_THAT(at(15, 2).second, 30);
  // The row starts with the two sides of the hole; the third number equals its perimeter, 2 * (0.5
  // + 0.25) = 1.5.
  EXPECT_THAT(outcome.log, HasSubstr("  WARNING:           2  NON-MATCHING TOOLS.\n"
                                     "       0.5000      0.2500      1.5000\n"));
}

TEST_F(AutoTooling, TheModeChoosesAmongTheCuttingHeads) {
  const std::string library = laser_ + toolLine("A", "1", "A;TORCH;1.5") +
                              toolLine("TWIN", "9", "T;TORCH;1.5") + toolLine("B", "2", "B;TORCH;2.5") +
                              toolLine("C", "3", "C;TORCH;7") + toolLine("D", "4", "D;TORCH;2.8");
  // For modes 0 to 3 the chosen sizes 1.5, 2.5, 7 and 2.8 are the next above the hole's short side
  // 1.3, its diagonal of about 2.39, its perimeter 6.6 and its area 2.6. Mode 6 gives the same
  // head as mode 0. TWIN equals A but comes later, so its pen 9 never appears.
  for (const auto& [mode, pen] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 4}, {6, 1}}) {
    tool(library, plate().rectangle(4, 4, 2, 1.3), mode);
    EXPECT_THAT(at(4, 4), Pair(5, pen)) << "mode " << mode;
  }
  tool(library, plate().rectangle(4, 4, 2, 1.3), 4);
  // Mode 4 takes none of the torches: the hole stays a contour and gets the laser's last pen.
  EXPECT_THAT(at(4, 4), Pair(0, 14));
  tool(library, plate().rectangle(4, 4, 30, 2));
  // The pen is that of B, whose size 2.5 is the next above the short side of 2; the line kind
  // stays 0.
  EXPECT_THAT(at(4, 4), Pair(0, 2)) << "a large hole stays a contour";
}

TEST_F(AutoTooling, ARouterIsTheDefaultOnlyAfterAnotherHeadAndIsReportedWhereItCannotFit) {
  const std::string router = toolLine("R", "8", "R;;ROUTER", 0.5);
  const Dxf drawing = plate().rectangle(4, 4, 2, 0.25);
  // With the router first in the library the laser is the default, so the narrow hole raises no
  // warning. The order of the two lines is what this test turns on.
  EXPECT_TRUE(tool(router + laser_, drawing, 4).clean());
  EXPECT_THAT(at(0, 0), Pair(0, 12));

  const Outcome outcome = tool(laser_ + router, drawing, 4);
  EXPECT_THAT(at(0, 0), Pair(0, 8));
  EXPECT_TRUE(outcome.warned);
  // The router is 0.5 wide and the hole just 0.25 high.
  EXPECT_THAT(outcome.log, HasSubstr("  WARNING:           1  ROUTER PATHS LARGER THEN SHAPE."));
  EXPECT_TRUE(tool(laser_ + router, drawing, 4, [] { addOption(Option::Quiet); }).clean());
}

TEST_F(AutoTooling, ModeSixAnnotatesOpenShapesEvenWithoutAScribe) {
  tool(laser_, plate().line(10, 15, 12, 15), 6);
  // The line gets a kind of its own but keeps the drawing's colour 99, as the plate does.
  EXPECT_THAT(at(12, 15), Pair(251, 99));
  EXPECT_THAT(at(0, 0), Pair(0, 99));
  EXPECT_THAT(tool(scribe_, Dxf().line(0, 0, 5, 5)).log,
              HasSubstr("WARNING:OUTSIDE SHAPE IS SET TO SCRIBE."));
}

TEST_F(AutoTooling, TheSelectorLimitsTheChoiceToOneLineKind) {
  const std::string punch = toolLine("P", "2", "P;SQUARE;2");
  const Dxf drawing = plate().rectangle(2, 2, 2, 2).layer(4).rectangle(6, 2, 2, 2).rectangle(10, 2, 1, 1);
  const auto selectKind4 = [] { CMDL.autoToolingSelector = 4; };
  tool(punch + laser_, drawing, 0, selectKind4);
  // This square has the punch's size but was drawn before the change to layer 4, so it keeps its
  // kind and colour.
  EXPECT_THAT(at(2, 2), Pair(0, 99));
  EXPECT_THAT(at(6, 2), Pair(5, 2));
  // No punch has the size 1, and the laser with its kerf of 0.008 does not take the hole under the
  // selector, so it stays as drawn.
  EXPECT_THAT(at(10, 2), Pair(4, 99));

  tool(punch + toolLine("L", "12;14", "L;LASER;0"), drawing, 0, selectKind4);
  EXPECT_THAT(at(10, 2), Pair(5, 14)) << "a head without a kerf takes the small holes";
}

}  // namespace
}  // namespace dorvinal::testing
