/*
 * Passes comma-separated CDL records to rdcdl and checks the entities, text style and messages
 * that result. load expects Ok but leaves the messages alone, so each test decides whether
 * warnings are allowed. Spline tests depend on record order: an ARRAY fills a coefficient store,
 * and a later SPLINE in the same input draws from it.
 */
#include "readers/drawing/rdcdl.h"

#include "support/geometry.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

class CdlInput : public Reading {
 protected:
  static std::vector<std::string> load(std::string_view records) {
    EXPECT_EQ(readWith(rdcdl, "cdl", records), Status::Ok);
    return geometry();
  }
};

TEST_F(CdlInput, RecordsBecomeEntities) {
  // The view with the id 7 is the first, and looks at the sheet from behind.
  const std::string flipped = "VIEW 7, -1,0,0, 0,1,0, 0,0,-1\n";
  // Coefficients run from the cube down to the constant, so 0,0,1,0 and 0,0,2,3 mean x = t and y =
  // 2t + 3, a line from 0,3 to 1,5. In the last case a second ARRAY overwrites just the first
  // three values, which makes x = 4t and moves the end to 4,5. View 7 negates x and so reverses
  // arcs, while view 1 is looked up by its id and leaves them unflipped.
  const std::pair<std::string, const char*> cases[] = {
      {"Line 9\nARROW 0,0,0,1,1,0,1,0,0,0,0,0,0\nline 0 0 0 , 10 0 0 1 0 3 0 0 0 0", "line 0,0 10,0"},
      {"POINT 1,2,0,1,0,0,0,0", "line 1,2 1,2"},
      {"ARC 0,0,0,1,0,90,1,1,0,0,0,0,0,0", "arc 0,1 cw(0,0) 1,0"},
      {"ARC 0,0,0,2,30,30,1,1,0,0,0,0,0,0", "line 1.732,1 1.732,1"},
      {flipped + "VLINE 1,0,0,2,3,0,7,1,0,0,0,0,0,0", "line -1,0 -2,3"},
      {flipped + "CIRCLE 5,0,0,1,7,1,0,0,0,0,0,0", "arc -6,0 cw(-5,0) -6,0"},
      {flipped + "ARC 0,0,0,1,0,90,7,1,0,0,0,0,0,0", "arc -1,0 cw(0,0) 0,1"},
      {flipped + "ARC 0,0,0,1,0,90,1,1,0,0,0,0,0,0", "arc 0,1 cw(0,0) 1,0"},
      {flipped + "ARC 0,0,0,1,0,360,7,1,0,0,0,0,0,0", "arc -1,0 cw(0,0) -1,0"},
      {"ARRAY A = {\n0,0,1,0,\n0,0,2.,3}\nSPLINE C4,,1\nSPLINE C2,,1,,,4,0,6", "line 0,3 1,5"},
      {"ARRAY\n0,0,1,0, 0,0,0,0, 0,0,0,0, 0,0,0,1, 0,0,1,0, 0,0,0,0}\nspline c3,,2", "polyline 0,0 1,0 1,1"},
      {"ARRAY\n0,0,1,0,0,0,2,3}\nARRAY\n0,0," + std::string(600, ' ') + "4}\nSPLINE C2,,1", "line 0,3 4,5"},
  };
  for (const auto& [records, expected] : cases) EXPECT_THAT(load(records), ElementsAre(expected)) << records;
  EXPECT_EQ(messages(), "");
}

TEST_F(CdlInput, ANoteKeepsItsQuotesAndItsStyle) {
  // A doubled quote stands for one quote, and a comma between quotes does not end the field. The
  // character width is the height times the factor, 0.5 * 0.8 = 0.4.
  EXPECT_THAT(load("NOTE 1,2,\"1/2\"\" PLATE, A\",30,0.5,0.8,1,7,3,2,0,0,0,15,0,1.0,0,1"),
              ElementsAre("text 1,2 1/2\" PLATE, A"));
  EXPECT_EQ(onlyEntity().attributes, (Attributes{3, 7, 2}));
  const TextStyle style = txtcom.style(1);
  EXPECT_THAT((std::vector{style.height, style.charWidth, style.angle, style.textValue}),
              ElementsAre(0.5F, 0.4F, 30, 15));
  EXPECT_EQ(style.textFlag, 100);
}

TEST_F(CdlInput, AnSShapedSplineIsFollowedAtAnyTolerance) {
  // A tolerance of zero must still give a path that ends and stays close to the curve.
  for (const float tolerance : {0.01F, 0.0F}) {
    CMDL.compressionTolerances[2] = tolerance;
    // The curve is x = 4t, y = 8t^3 - 12t^2 + 4t, which is zero at t = 0, 0.5 and 1. Its middle
    // lies on the chord, so a test of the middle alone would take it for a straight line.
    load("ARRAY\n0,0,4,0, 8,-12,4,0}\nSPLINE C2,,1,,,4,1,6");
    EXPECT_EQ(onlyEntity().attributes, (Attributes{1, 4, 6}));
    const PointList path = storeItems.path(onlyEntity());
    for (int step = 0; step <= 50; ++step) {
      const float t = static_cast<float>(step) / 50;
      EXPECT_LT(distanceFromPath({4 * t, 4 * t * (t - 1) * (2 * t - 1)}, path), 0.01) << t;
    }
  }
}

TEST_F(CdlInput, ASplineNeedsCoefficientsFromItsOwnFile) {
  // One C2 piece takes 8 values and one C3 piece 12. Eight values are too few for two C2 pieces or
  // one C3 piece, and a count of 0 is refused as well.
  EXPECT_THAT(load("ARRAY\n0,0,1,0,0,0,0,0}\nSPLINE C2,,2\nSPLINE C2,,0\nSPLINE C3,,1"), IsEmpty());
  // The eight values of the file before must not serve this one; its message is the fourth in the
  // list below.
  EXPECT_THAT(load("SPLINE C2,,1"), IsEmpty());
  const std::string missing = " RDCDL: SPLINE DATA MISSING AT     ";
  EXPECT_EQ(messages(), join(missing, "2\n", missing, "3\n", missing, "4\n", missing, "1\n"));
}

TEST_F(CdlInput, AnOverlongArrayIsReported) {
  std::string values;
  for (int count = 0; count < 30000; ++count) values += "1,";
  // The loop gives 30000 values and this adds one more. The read still ends with Ok, so the
  // overflow is only reported.
  load("ARRAY\n" + values + "1}");
  EXPECT_EQ(messages(), " RDCDL: ARRAY DATA LIMITS HAVE BEEN EXCEEDED AT     1\n");
}

TEST_F(CdlInput, BadValuesEndTheRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"\nARROW 1,2,3,4,5,6", "EOF FOUND WHEN READING LINE AT     2\n"},
      {"CIRCLE 0,0,0,1,1.5,1,0,0,0,0,0,0", "ERROR FOUND WHEN READING CIRCLE AT     1\n"},
      {"ARRAY\n1,2,\n3", "ERROR FOUND WHEN READING ARRAY AT     1\n"},
  };
  for (const auto& [records, message] : cases) {
    EXPECT_EQ(readWith(rdcdl, "cdl", records), Status::BadInput);
    EXPECT_THAT(messages(), ::testing::EndsWith(join("RDCDL: UNEXPECTED ", message)));
    EXPECT_THAT(geometry(), IsEmpty());
  }
}

}  // namespace
}  // namespace dorvinal::testing
