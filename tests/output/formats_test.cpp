/*
 * Exports small drawings as dc2, dfx, cdl, vtk, position list, IGES and HPGL and compares the
 * written lines with fixed ones. A test adds entities with arc, line, polyline and text, then
 * reads the result through exportedLines or exported. A change of look applies to the entities
 * added after it, whereas several tests change CMDL between two exports and get the same drawing
 * written differently. Blanks and column widths are part of what is expected.
 */
#include "foundation/geometry/tolerances.h"
#include "foundation/text/tokens.h"
#include "store/positions.h"
#include "support/exporting.h"

namespace dorvinal::testing {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::EndsWith;
using ::testing::SizeIs;
using ::testing::StartsWith;
using Strings = std::vector<std::string>;

class TextFormats : public Exporting {
 protected:
  /// A clockwise arc, a line with a half circle on its end, a point and a text.
  void drawSample() {
    // Clockwise from 1,0 to 0,1 is the long way, 270 degrees. The formats below write it
    // counterclockwise with its ends exchanged: dfx starts at 1.57080 and sweeps 4.71239, and cdl
    // runs from 90 to 360 degrees.
    arc({{1, 0}, {0, 0}, {0, 1}, Sense::Clockwise});
    shape();
    polyline({{{0, 0}}, {{2, 0}}, Row::centre({2, 1}, Sense::CounterClockwise), {{2, 2}}});
    look.layer = 5;
    shape({.partRef = -5, .parentShape = -5});
    text({0, 0}, "1/2\"", {0.5F, 0.25F, 0, 0, 1});
    // A line without length stands for a point. Its z of 0.11 comes back as the width 1 in dc2, as
    // 0.11 / 0.11.
    line({1, 1, 0.11F}, {1, 1, 0.11F});
  }
};

TEST_F(TextFormats, Dc2) {
  drawSample();
  // Exporting must not change the drawing or leave anything behind for the next export, so the
  // second run has to give the same lines.
  for (int again = 0; again < 2; ++again) {
    EXPECT_THAT(exportedLines("dc2"),
                ElementsAre("-100. -100. 300. 200. 0", "41 3 0 0 0 0", "100.000000 1.000000 0.100000",
                            "1 2 0 4 0 1 0 0 0 0 3 0 0 3 1", "50.0 1.0 0.0 0.0 0.10", "21 0 0 0 0 0",  //
                            "16 3 0. 0 1 2", "0. 0.", "0. 100.", "100. 0.",                            //
                            "1 2 0. 0 1 2", "0. 0.", "200. 0.",                                        //
                            "16 3 0. 0 1 2", "200. 100.", "200. 0.", "200. 200.", "21 5 0 0 0 0",      //
                            "3 4 1.1364 0 1 2", "0. 0.", "100. 0.", "0. 50.", "100. 50.", "1/2\"",     //
                            "1 2 1. 0 1 2", "100. 100.", "100. 100."));
  }
}

// A polyline is cut into runs of lines at its arcs, and a width is a z divided by the factor of its style.
TEST_F(TextFormats, Dc2CutsPolylinesAtArcsAndDividesWidthsByStyle) {
  polyline({{{0, 0, 0.5F}}, Row::centre({1, 0}, Sense::CounterClockwise), {{2, 0}}});
  polyline({{{0, 0, 0.5F}}, {{1, 0}}, Row::centre({2, 0}, Sense::Clockwise), {{3, 0}}, {{4, 0}}});
  // The z is 0.5 throughout, so the widths show the factors: 0.5 / 0.12 = 4.1667 for style 2, 0.5
  // / 0.13 = 3.8462 for style 5 and 0.5 / 0.01 = 50 for style 9.
  for (const int style : {2, 3, 4, 5, 6, 7, 8, 9}) look.style = style, line({0, 0, 0.5F}, {1, 0, 0.5F});

  const Strings lines = exportedLines("dc2");
  // The first six lines are the header. The next 18 hold the two polylines, cut into 4 + 3 + 4 + 3
  // lines, the line of style 2 and the first record line of style 3.
  EXPECT_THAT(Strings(lines.begin() + 6, lines.begin() + 24),
              ElementsAre("16 3 4.5455 0 1 2", "100. 0.", "0. 0.", "200. 0.",    //
                          "1 2 4.5455 0 1 2", "0. 0.", "100. 0.",                //
                          "16 3 4.5455 0 1 2", "200. 0.", "300. 0.", "100. 0.",  //
                          "1 2 4.5455 0 1 2", "300. 0.", "400. 0.",              //
                          "1 2 4.1667 0 2 2", "0. 0.", "100. 0.", "1 2 4.1667 0 3 2"));
  Strings widths;
  // The rest starts with the points of the style 3 line, so filtering by the record start leaves
  // the six widths of styles 4 to 9.
  for (const std::string& each : Strings(lines.begin() + 24, lines.end())) {
    if (each.starts_with("1 2 ")) widths.push_back(each);
  }
  EXPECT_THAT(widths, ElementsAre("1 2 3.9474 0 4 2", "1 2 3.8462 0 5 2", "1 2 4.1667 0 6 2",
                                  "1 2 4.0541 0 7 2", "1 2 3.9474 0 8 2", "1 2 50. 0 9 2"));
}

TEST_F(TextFormats, Dfx) {
  drawSample();
  EXPECT_THAT(
      exportedLines("dfx"),
      ElementsAre(
          "ARC", "    0    2    1     0.00000     0.00000     1.00000     1.57080     4.71239",  //
          "POLY", "    0    2    1    0    0    0    0    0    4", "     0.00000     0.00000",
          "     2.00000     0.00000", "     3.00000     1.00000", "     2.00000     2.00000", "NOTE",
          "    5    2    1    1     0.00000     0.00000     0.25000     0.50000     0.00000     0.00000    1",
          "1/2\"", "PTMARK",
          "    5    2    1     1.00000     1.00000     0.05000     0.05000     0.00000     0.00000", "EOF"));
}

TEST_F(TextFormats, DfxLeavesOutTheRepeatedEndOfAClosedPolyline) {
  // The half circle is written through its middle point 3,1. The last 0,0 repeats the first point,
  // so it is dropped: five points remain, and a 1 in the record marks the polyline as closed.
  polyline({{{0, 0}}, {{2, 0}}, Row::centre({2, 1}, Sense::CounterClockwise), {{2, 2}}, {{0, 2}}, {{0, 0}}});
  EXPECT_THAT(exportedLines("dfx"),
              ElementsAre("POLY", "    0    2    1    0    1    0    0    0    5", "     0.00000     0.00000",
                          "     2.00000     0.00000", "     3.00000     1.00000", "     2.00000     2.00000",
                          "     0.00000     2.00000", "EOF"));
}

TEST_F(TextFormats, DfxKeepsFullFieldsApartAndSmallArcsSmall) {
  CMDL.metricUnits = 1;
  iconst();
  // -10000.00000 fills its twelve columns and -200000.00000 needs thirteen, so without a blank of
  // its own each number would run into the one before it.
  line({-10000, -200000}, {1, 1});
  // The arc ends 0.01 radians after its start, one unit along a radius of 100. The sweep must come
  // out as 0.01 and must not be taken for a full turn.
  arc({{100, 0}, {0, 0}, 100 * unitVector(0.01F), Sense::CounterClockwise});
  EXPECT_THAT(exportedLines("dfx"),
              ElementsAre("LINE", "    0    2    1 -10000.00000 -200000.00000     1.00000     1.00000", "ARC",
                          EndsWith("     0.01000"), "EOF"));
}

TEST_F(TextFormats, Cdl) {
  // In the expected lines the quote inside 1/2" is doubled, because the text itself stands between
  // quotes.
  drawSample();
  EXPECT_THAT(
      exportedLines("ASC"),
      ElementsAre("VIEW 1, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0", "LEVELS 1, 1, 256",
                  "ARC       0.0000,      0.0000,      0.0000,      1.0000,     90.0000,    360.0000,"
                  "   1,   2,   0,   1,   0,   0,   1,   1",
                  "LINE       0.0000,      0.0000,      0.0000,      2.0000,      0.0000,      0.0000,"
                  "   2,   0,   1,   0,   0,   1,   1",
                  HasSubstr("    270.0000,     90.0000,"),
                  "NOTE       0.0000,      0.0000,\"1/2\"\"\",      0.0000,      0.5000,      0.5000,"
                  "   1,   2,   5,   1,   0,   0,   1,   0,   0,      1.0000,   0,   0",
                  "POINT       1.0000,      1.0000,      0.1100,   2,   5,   0,   0,   1", "AUTO", "REDRAW"));
  // The same drawing under the code ASCI goes without the closing REDRAW.
  EXPECT_THAT(exportedLines("ASCI"), Not(Contains("REDRAW")));
}

// A number that fills or overflows its field keeps all its digits and stays apart from its neighbour.
TEST_F(TextFormats, WideNumbersAndFlatTextsStayReadable) {
  line({-10000, 1e8F}, {1, 1});
  polyline({{{-10000, -10000}}, {{1, 1}}});
  // This text has height 0. The sample's note ends its sizes with 0.25 / 0.5 = 0.5, a ratio that
  // cannot be formed here, and 1.0000 is expected in that place.
  text({0, 0}, "FLAT", {0, 1});
  const Strings cdl = exportedLines("cdl");
  EXPECT_THAT(cdl, Contains(StartsWith("LINE  -10000.0000,100000000.0000,      0.0000,")));
  EXPECT_THAT(cdl, Contains(StartsWith("NOTE       0.0000,      0.0000,\"FLAT\",      0.0000,      0.0000,"
                                       "      1.0000,")));
  EXPECT_THAT(exportedLines("vtk"), Contains("-10000.00000 -10000.00000"));
}

// Beyond the nine columns of the Global section the largest coordinate takes the exponent form.
TEST_F(TextFormats, IgesWritesAFarNegativeBoundInExponentForm) {
  // All coordinates are negative, so the largest x or y is -150000, which is also the smallest in
  // size. As a plain number with two decimals it would take ten columns.
  line({-300000, -200000}, {-250000, -150000});
  EXPECT_THAT(exported("igs"), HasSubstr("0.0001,-1.50E+05,7H"));
}

TEST_F(TextFormats, VtkCountsOnePointFewerOnAClosedContour) {
  line({0, 0}, {2, 0});
  arc({{2, 0}, {1, 0}, {0, 0}, Sense::CounterClockwise});
  shape();
  arc({{2, 0}, {1, 0}, {2, 0}, Sense::Clockwise});
  // The line and the arc close a contour of four written points, with the arc's middle 1,1 among
  // them and the start repeated at the end, but the first record counts 3. The full circle in the
  // second shape leaves no points.
  EXPECT_THAT(exportedLines("vtk"),
              ElementsAre("SCALE        0       2       1       3", "INCLUSION C", "     0.00000     0.00000",
                          "     2.00000      0.00000", "     1.00000      1.00000",
                          "     0.00000      0.00000", "  -1    -1"));
}

TEST_F(TextFormats, PositionList) {
  EXPECT_THAT(exportedLines("POS"), ElementsAre("0", "0"));
  // The tables are filled from index 1. The single position refers to distance number 1, and that
  // number ends its line.
  posit.count = posit.distanceCount = posit.distanceNumber[1] = 1;
  posit.distances[1] = 0.1F, posit.x[1] = 12, posit.y[1] = -0.25F;
  EXPECT_THAT(exportedLines("POS"), ElementsAre("1", "1 0.1", "1", "12. -0.25 0 1"));
}

TEST_F(TextFormats, Iges) {
  arc({{1, 0}, {0, 0}, {0, 1}, Sense::Clockwise});
  // A text of blanks is left out altogether: the next text is Note 2, directly after ArcSeg 1.
  text({0, 0}, "  ");
  // The 30 characters are 0.25 wide each, which gives the 7.5 in the record. The record is longer
  // than the 64 columns for data, so it runs on in a second line, and the count 30H before the
  // text tells where it ends.
  text({1, 2}, "THIRTY CHARACTERS OF TEXT HERE", {0.5F, 0.25F, 0, 0, 101});
  line({1, 1}, {1, 1});
  EXPECT_THAT(
      exportedLines("igs"),
      ElementsAre("                                                                        S      1",
                  "1H,,1H;,13HKastrel3 File,8HTEST    ,8HDORVINAL,3H7.5,                   G      1",
                  "32,128,24,1024,53,2HID,1.0,1,2HIN,2,0.01,13H941212.121212,              G      2",
                  "0.0001,     9.00,7HUnknown,20HTolvaren Systems Inc,9,0,13H941212.121212;G      3",
                  "     100       1       0       1       0       0       0       000000000D      1",
                  "     100       1       2       1       0       0       0  ArcSeg       1D      2",
                  "     212       2       0       1       0       0       0       000000000D      3",
                  "     212       1       2       2       0       0       0    Note       2D      4",
                  "     116       4       0       1       0       0       0       000000000D      5",
                  "     116       1       2       1       0       0       0   Point       3D      6",
                  "100,0.,0.,0.,0.,1.,1.,0.;                                              1P      1",
                  "212,1,30,7.5,0.5,1,1.5708,0.,1,1,1.,2.,0.,30HTHIRTY CHARACTERS O       3P      2",
                  "F TEXT HERE;                                                           3P      3",
                  "116,1.,1.,0.;                                                          5P      4",
                  "S      1G      3D      6P      4                                        T      1"));
  CMDL.metricUnits = 1;
  // The text reaches to x = 1 + 7.5 = 8.5, and 8.5 * 2e6 = 1.7e7 is too wide for the plain form of
  // the largest coordinate.
  CMDL.scaleFactor = 2e6;
  EXPECT_THAT(exported("igs"), HasSubstr("1.0,2,2HMM,"));
  EXPECT_THAT(exported("igs"), HasSubstr("0.0001,1.700E+07,7H"));
}

TEST_F(TextFormats, IgesDividesTheArcsOfAPolyline) {
  polyline({{{10, 0}}, Row::centre({0, 0}, Sense::Clockwise), {{-10, 0}}});
  const Strings lines = exportedLines("igs");
  ASSERT_THAT(lines, Each(SizeIs(80)));
  std::string parameters;
  int lineCount = 0;
  for (const std::string& each : lines) {
    // Parameter data takes the first 64 columns, and behind it stand a pointer and the sequence
    // number. Joining just the data restores a record that was split over several lines.
    if (each[72] == 'P') parameters += trimmed(cut(each, 64)), ++lineCount;
  }
  EXPECT_EQ(inttok(lines[5], ' ', 4), lineCount);

  // Over 180 degrees 36 chords take 5 degrees each and miss the arc by 10 * (1 - cos 2.5) =
  // 0.0095. With 35 chords it would be 0.0101, above the limit.
  ASSERT_THAT(parameters, StartsWith("106,2,37,"));  // 36 chords keep a sagitta of 0.01
  ASSERT_THAT(parameters, EndsWith(",-10.,0.,0.;"));
  EXPECT_EQ(numtok(parameters, ','), 3 + 3 * 37);
  for (int point = 0; point < 37; ++point) {
    // Three numbers lead the record and each point has three more, so x of point 0 is number 4 and
    // y number 5. The arc is clockwise, hence the negative angle.
    const Point at{reltok(parameters, ',', 4 + 3 * point), reltok(parameters, ',', 5 + 3 * point)};
    EXPECT_LT(distance(at, 10 * unitVector(radians(-5.0F * static_cast<float>(point)))), 1e-3);
  }
}

// A box of 4 by 2 is turned on the upright page, at 10 / 4 / 0.00098 = 2551.02 units to the inch.
TEST_F(TextFormats, HpglFitsThePage) {
  line({0, 0}, {4, 0});
  arc({{4, 0}, {3, 0}, {3, 1}, Sense::CounterClockwise});
  look.colour = 43;
  arc({{2, 1}, {1, 1}, {2, 1}, Sense::Clockwise});
  line({2, 1}, {2, 2});
  // Nothing from layer 9 is plotted. In the second output this line would appear as a stroke from
  // 0,10204 to 2551,7653.
  look.layer = 9;
  line({0, 0}, {1, 1});

  // The origin is the middle of the page here, and the point x,y goes to 2551y - 2551, 5102 -
  // 2551x: 4,0 becomes -2551,-5102. Without a raster resolution, the hgl output below counts from
  // the corner instead.
  EXPECT_THAT(exportedLines("hpg"),
              ElementsAre("\x1B%1-BBPINPS5102,10204", "PUPANP32", "SP3PU-2551,5102PD-2551,-5102",
                          "AT-747,-4355,0,-2551", "SP12PU0,0PDAT0,5102,0,0", "PD2551,0", "PUSP0PG"));
  CMDL.rasterDpi = 0;
  EXPECT_THAT(exportedLines("hgl"),
              ElementsAre("IP0,0,5102,10204;", "PU;PA;NP6;", "SP3;PU0,10204;PD0,0;", "AA0,2551,90.,1;",
                          "SP2;PU2551,5102;PD;PU;PA2551,7653;CI2551,1;", "PU2551,5102;PD5102,5102;",
                          "PU;PA0,0;SP0;PG;"));

  CMDL.rasterPageSize = {0, 10};
  // This export is meant to fail, so its outcome is read from status instead of a list of lines.
  tryExport("hgl");
  EXPECT_EQ(status, Status::Failed);
  EXPECT_THAT(messages(), HasSubstr("INIFIL: BAD PAGE SIZE GIVEN."));
}

TEST_F(TextFormats, HpglAtAFixedScale) {
  arc({{1, 1}, {2, 1}, {2, 2}, Sense::Clockwise});
  text({2, 2}, "L", {0.01F, 0.009F, 135});
  line({2, 2}, {3, 5});
  // A negative resolution plots at a fixed scale and does not fit the page. The corner 1,1 of the
  // drawing becomes 0,0, and one inch is 1000 units in hgle and 1016 in hgl, so 3,5 ends at
  // 2000,4000 or 2032,4064.
  CMDL.rasterDpi = -8;
  EXPECT_THAT(exportedLines("hgle"), ElementsAre("IN;", "!RI", "PA;", "SP3;PD;AA1000,0,-90.;", "PU1000,1000;",
                                                 "!ES\002051C2Q1E1H25,0\027DL\nA111??\r*", "PS1;",
                                                 "PU1000,1000;PD2000,4000;", "PU;", "!LC;", "XP;"));
  EXPECT_THAT(exportedLines("hgl"),
              ElementsAre("IN;", "VS10;", "PA;", "SP3;PU0,0;PD;AA1016,0,-90.,1;", "PU1009,1009;PD1016,1016;",
                          "PD1012,1020;", "PU1016,1016;PD2032,4064;", "PU;PA0,0;SP0;PG;"));
}

TEST_F(TextFormats, HpglInMillimetres) {
  line({10, 20}, {50, 40});
  text({20, 30}, "A", {1, 1});
  CMDL.metricUnits = 1;
  CMDL.rasterDpi = -8;
  // At half size a millimetre takes 20 units: the line spans 40 by 20 and ends at 800,400, and the
  // text, 10,10 from the corner, starts at 200,200.
  CMDL.requestedPlotScale = 0.5F;
  EXPECT_THAT(exported("hgle"),
              StartsWith("IN;\r\nVS 75;\r\n!TA1,100;\r\n!TA4,100;\r\nPU 0 0;\r\n!FN ANC3;\r\n!RM\r\n"
                         "SP1,VS80;\r\n!TD1,1500,1500;\r\nPA;\r\nSP3;PD800,400;\r\nPU200,200;\r\n"));

  // On the upright page the plot is turned, at 200 units to the millimetre, and its text with it.
  CMDL.rasterDpi = 8;
  CMDL.rasterPageSize = {150, 200};
  EXPECT_THAT(exportedLines("hgle"),
              ElementsAre("IP0,0,4000,8000;", "PU;PA;NP6;", "SP3;PU0,8000;PD4000,0;", "PU2000,6000;",
                          HasSubstr("1H50,0\027DA"), "PS1;", "PU;", "!LC;", "XP;"));
}

TEST_F(TextFormats, GatheringChangesNothingInFormatsWithoutPolylines) {
  line({0, 0}, {4, 0});
  arc({{4, 0}, {4, 1}, {4, 2}, Sense::CounterClockwise});
  arc({{4, 2}, {3, 2}, {4, 2}, Sense::Clockwise});
  line({4, 2}, {0, 0});
  shape();
  text({1, 1}, "Hi");
  for (const char* code : {"hpg", "hgl", "cdl"}) {
    for (const int strokes : {0, 1}) {
      CMDL.textAsStrokes = strokes;
      CMDL.allToSplines = 0;
      const Strings singly = exportedLines(code);
      // With gathering on, joined lines and arcs must be taken apart again for these formats, down
      // to the last byte of the separate export, with texts as letters and as strokes.
      CMDL.allToSplines = 1;
      EXPECT_EQ(exportedLines(code), singly) << code << ' ' << strokes;
    }
  }
  // The settings left by the loop still apply, so this export runs with gathering on. The full
  // circle must come out as a CIRCLE and not as an arc.
  EXPECT_THAT(exportedLines("cdl"), Contains("CIRCLE       3.0000,      2.0000,      0.0000,      1.0000,"
                                             "   1,   2,   0,   1,   0,   0,   1,   1"));
}

TEST_F(TextFormats, ATableTextKeepsItsEndCodes) {
  // 300 characters and a huge angle make the record longer than it may be. It is the text that
  // gets cut, since the codes after it have to close the record.
  text({0, 0}, std::string(300, 'x'), {1, 1, 3e30F});
  const std::string record = exportedLines("hgle").at(3);
  EXPECT_THAT(record, EndsWith("x\nA111??\r*"));
  EXPECT_THAT(record, SizeIs(256 + 2));
}

}  // namespace
}  // namespace dorvinal::testing
