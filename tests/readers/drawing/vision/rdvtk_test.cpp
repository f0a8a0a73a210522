/*
 * Checks how rdvtk turns image contours into table geometry. Contours are lists of points closed
 * by the integers -1 -1, and WORLD brings in CALIB.DAT, whose corner pairs let bmaprl map an image
 * point to the table. VisionImport follows contours through a whole import, Vision looks at the
 * stored splines and messages, and the calibration tests call bmaprl, rctsrt and vworld directly.
 */
#include "readers/drawing/vision/rdvtk.h"

#include "base/numbers.h"
#include "readers/drawing/vision/calibration.h"
#include "support/exporting.h"
#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

/// The image rectangle of 1000 by 800 shows a table of 500 by 400.
constexpr std::string_view halfSize =
    "2\n0,0,0,0\n499,401,501,399\n6\n1000,800,1000,800\n0,0,0,0\n1000,0,1000,0\n0,800,0,800\n9,9,9,9\n";

class Vision : public Reading {
 protected:
  static Status load(std::string_view bytes) { return readWith(rdvtk, "vtk", bytes); }
};

class VisionImport : public Exporting {};

TEST_F(VisionImport, PlacesAnOutlineAndACompressedHoleOnTheTable) {
  // The second table row of halfSize pairs 499,401 with 501,399, whose averages are the 500 by 400
  // of the table. Image lengths are therefore halved below.
  write("CALIB.DAT", halfSize);
  // Commas and blanks both separate coordinates, and a keyword may be wholly lower case. Mixed
  // case is refused, as a later test shows.
  std::string contours = "WORLD\nSCALE 1\nINCLUSION\n0,0\n40 0\n40 20\n0 20\n-1 -1\nexclusion\n";
  for (int angle = 0; angle < 360; ++angle) {
    const Point at = Point{10, 10} + 4 * unitVector(radians(static_cast<float>(angle)));
    contours += join(decimalText(at.x, 5), ' ', decimalText(at.y, 5), '\n');
  }
  const Outcome outcome = import("vtk", "hide.vtk", contours + "-1 -1",
                                 [] { std::ranges::fill(CMDL.compressionTolerances.entries, 0.01F); });
  ASSERT_TRUE(outcome.clean()) << outcome;
  // The 360 points and the repeated first one make 361. The dot stands for a single character, so
  // the other count must have shrunk to one digit.
  EXPECT_THAT(outcome.log, ::testing::ContainsRegex("COMPRESSION:     .   361"));
  const tvs::Part part = tvs::onlyPart("hide.TVS");
  EXPECT_THAT(part.outer().box, BoxNear(0, 0, 20, 10));
  // Radius 4 around (10, 10) in the image becomes radius 2 around (5, 5) on the table. The hole
  // then takes 4 pi from the 20 by 10 outline.
  EXPECT_THAT(part.holes().at(0).box, BoxNear(3, 3, 7, 7, 0.01));
  EXPECT_NEAR(part.netArea(), 200 - 4 * pi, 0.05);
}

TEST_F(VisionImport, ReadsWhatTheWriterExports) {
  polyline({{{-3, 9}}, {{-3, 1}}, {{25, 1}}});
  arc({{25, 1}, {25, 5}, {25, 9}, Sense::CounterClockwise});
  line({25, 9}, {-3, 9});
  endPart();
  const Outcome outcome = import("VTK", "again.vtk", exported("vtk"));
  ASSERT_TRUE(outcome.clean()) << outcome;
  const tvs::Part part = tvs::onlyPart("again.TVS");
  // The right edge at 29 is 25 plus the radius 4, so the middle point of the half circle must
  // survive the export.
  EXPECT_THAT(part.outer().box, BoxNear(-3, 1, 29, 9, 0.002));
  // The format has no arcs: the half circle comes back as the two chords to its middle.
  EXPECT_NEAR(part.netArea(), 28 * 8 + 8 * 4 / 2.0, 0.1);
}

TEST_F(Vision, ClosesAContourWhetherOrNotItsFirstPointIsRepeated) {
  // A blank line adds no point.
  for (const std::string ending : {"", "3 3\n", "\n"}) {
    EXPECT_EQ(load("INCLUSION\n3 3\n6 3\n6 6\n" + ending + "-1 -1\n"), Status::Ok);
    EXPECT_THAT(geometry(), ElementsAre("polyline 3,3 6,3 6,6 3,3"));
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(Vision, OnlyIntegersEndAContourAndOnePointIsALine) {
  EXPECT_EQ(load("INCLUSION\n3 3\n-1.0 -1.0\n-1 -1\n"), Status::Ok);
  // The decimal point makes -1.0 -1.0 an ordinary vertex; the integers in the next line end the
  // contour.
  EXPECT_THAT(spline.row(1).at, PointNear(-1, -1, 0.002));
  EXPECT_EQ(load("EXCLUSION\n3 6\n-1 -1\n"), Status::Ok);
  EXPECT_THAT(geometry(), ElementsAre("line 3,6 3,6"));
  EXPECT_EQ(onlyEntity().attributes, (Attributes{1, 1, 1}));
}

TEST_F(Vision, AHoleThatEndsInAnArcBeginsOnItsOutline) {
  std::ranges::fill(CMDL.compressionTolerances.entries, 0.01F);
  // The loop runs from the second point to the second point, so it ends with the half circle.
  std::string contour = "EXCLUSION\n";
  // Adds a point of the circle with radius 3 around (6, 6).
  const auto addPoint = [&](int angle) {
    const Point at = Point{6, 6} + 3 * unitVector(radians(static_cast<float>(angle)));
    contour += join(decimalText(at.x, 5), ' ', decimalText(at.y, 5), '\n');
  };
  addPoint(178);
  addPoint(180);
  // Starting the loop at 180 degrees gives a chord to 0 degrees, then the points up to 178 and
  // back to 180. The compressed path therefore closes with an arc from 0 to 180 degrees.
  for (int angle = 0; angle < 178; angle += 2) addPoint(angle);
  ASSERT_EQ(load(contour + "-1 -1\n"), Status::Ok);
  // The last row is then a centre and not a point of the outline, so the ends have to be taken
  // from the entity. Both are the point at 180 degrees, (3, 6).
  ASSERT_TRUE(spline.row(spline.rowCount()).isCentre());
  EXPECT_THAT(onlyEntity().begin, PointNear(3, 6, 0.002));
  EXPECT_THAT(onlyEntity().end, PointNear(3, 6, 0.002));
}

TEST_F(Vision, TheSearchEndsWhereTheImageIsTooLargeForTheTolerance) {
  constexpr float size = 3e7F;
  // The corners form a parallelogram. At the height 0.3 the left side has moved by 0.1 of the
  // size, which leaves 0.7 of the width, hence (7, 3) on a table of 10 by 10. Floats near 3e7 lie
  // 2 apart, so a search that waited for a closer match would not end.
  const Calibration calibration{{10, 10, 0, 0}, {{0, 0}, {size / 3, size}, {4 * size / 3, size}, {size, 0}}};
  EXPECT_THAT(bmaprl(calibration, {0.8F * size, 0.3F * size}), ::testing::Optional(PointNear(7, 3)));
}

TEST_F(Vision, DropsWhatItCannotReadOrPlace) {
  std::string endless = "INCLUSION\n";
  for (int count = 0; count < 32701; ++count) endless += "1 1\n";
  // These inputs lose their contour but keep the status Ok, even where no end mark follows. The
  // log grows from case to case, so only its ending is compared. A contour that merely stops at
  // the end of the data, tested below the loop, gives BadInput instead.
  const std::pair<std::string, std::string> cases[] = {
      {"Inclusion\n", "RDVTK: UNKNOWN VERTEC TYPE AT LINE     1\n Inclusion\n"},
      {"INCLUSION\nx y\n", "LDSPLV: UNEXPECTED ERROR FOUND WHEN READING POLYLINE DATA AT     2\n"},
      {"INCLUSION\n1 1\n1e30 1\n-1 -1\n", "LDSPLV: POINT OUTSIDE CALIBRATION AT     4\n"},
      {endless, "LDSPLV: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED\n"},
      {"WORLD\n", "WARNING: CANNOT OPEN CALIBRATION FILE:CALIB.DAT\n"}};
  for (const auto& [bytes, message] : cases) {
    EXPECT_EQ(load(bytes), Status::Ok);
    EXPECT_THAT(messages(), ::testing::EndsWith(message));
    EXPECT_THAT(geometry(), IsEmpty());
  }
  EXPECT_EQ(load("INCLUSION\n1 1\n2 2\n"), Status::BadInput);
  EXPECT_THAT(messages(), HasSubstr("RDVTK: UNEXPECTED EOF FOUND ON INPUT DATA"));
}

TEST_F(Vision, MapsASkewedImageWhateverTheOrderOfItsCorners) {
  const Point corners[] = {{10, 20}, {20, 100}, {130, 120}, {110, 10}};
  const auto imageOf = [&](float u, float v) {
    return (1 - u) * ((1 - v) * corners[0] + v * corners[1]) + u * ((1 - v) * corners[3] + v * corners[2]);
  };
  // next_permutation has to start from the sorted order to go through all 24 arrangements.
  std::array order{0, 1, 2, 3};
  do {
    const Calibration calibration{
        {12, 8, 2, 3}, rctsrt({corners[order[0]], corners[order[1]], corners[order[2]], corners[order[3]]})};
    // The table runs from 2 to 12 in x and from 3 to 8 in y, so the shares 0.3 and 0.8 give 2 + 3
    // = 5 and 3 + 4 = 7.
    EXPECT_THAT(bmaprl(calibration, imageOf(0.3F, 0.8F)), ::testing::Optional(PointNear(5, 7)));
  } while (std::ranges::next_permutation(order).found);
}

TEST_F(Vision, RepeatsTheImageOutsideAndKeepsItWhenTheNextFileIsDegenerate) {
  // Declared outside the loop so that the two degenerate files meet the calibration read from the
  // first one; it must go on halving coordinates, even for a point outside the image.
  Calibration calibration;
  for (const std::string_view bytes :
       {halfSize, std::string_view("1\n5,5,5,5\n"), std::string_view("0\n1\n1000,0,1000,0\n")}) {
    write("CALIB.DAT", bytes);
    vworld(calibration);
    EXPECT_THAT(bmaprl(calibration, {-1000, 2000}), ::testing::Optional(PointNear(-500, 1000)));
  }
  EXPECT_EQ(messages(),
            " WARNING: BAD CALIBRATION FILE:CALIB.DAT\n WARNING: BAD CALIBRATION FILE:CALIB.DAT\n");
}

}  // namespace
}  // namespace dorvinal::testing
