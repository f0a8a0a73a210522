/*
 * Feeds short machine programs in many dialects to rdtxt and compares the stored geometry,
 * attributes and messages with what is expected. The fixture writes two tool files into the
 * working directory; load then runs one program, check runs a table of them through load, and
 * geometry, entities and messages read back the outcome. The drawing holds just the last reading,
 * whereas the message log keeps growing during a test, so a late count includes the loads before
 * it. The settings in CMDL are global, and a test changes them ahead of the load they are meant
 * for.
 */
#include "nc/text/rdtxt.h"

#include "nc/text/nccom.h"
#include "programs.h"
#include "run/options.h"
#include "store/entities.h"
#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

class TextNc : public Reading {
 protected:
  struct Case {
    std::string_view code, lines;
    // The expected drawing. A path begins with its first point, and cw(x,y) or ccw(x,y) gives the
    // centre of the arc that leads to the next point: "1,0 cw(2,0) 3,0" is a half circle of radius
    // 1.
    std::vector<std::string> geometry;
  };

  // The tool files must be there before the first load, because programs pick tools by name, as in
  // TOOL:FLAME, and the reader looks them up in the library.
  TextNc() {
    write("TOOLMAN.DAT", ncToolLibrary());
    write("TOOLDFLT.DAT", ncToolDefaults);
    CMDL.workDirectory = ".";
  }

  static void load(std::string_view code, std::string_view lines) {
    // The scale is global state, so it is set again for each reading and not once in the
    // constructor. A case therefore does not depend on its place in a table.
    CMDL.scaleFactor = 1;
    EXPECT_EQ(readWith(rdtxt, code, program(lines)), Status::Ok);
  }

  static void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      load(c.code, c.lines);
      // The order of the entities does not count here, but the list must be complete, so one
      // entity too many fails as well. The program is printed because all cases of a table fail at
      // this same place.
      EXPECT_THAT(geometry(), ::testing::UnorderedElementsAreArray(c.geometry)) << c.code << ": " << c.lines;
    }
  }

  static int timesReported(std::string_view message) {
    const std::string log = messages();
    int count = 0;
    // The search resumes one character after the start of a match, not after its end, so
    // overlapping matches would be counted too.
    for (std::size_t at = 0; (at = log.find(message, at)) != log.npos; ++at) ++count;
    return count;
  }

  static std::vector<Entity> ofType(Geometry type) {
    std::vector<Entity> found = entities();
    std::erase_if(found, [type](const Entity& entity) { return entity.type != type; });
    return found;
  }
};

// TANAKA stands for the common case here: it neither turns nor offsets its paths.

TEST_F(TextNc, WordsBecomePositions) {
  // In the TANAKA programs a number without a point counts ten-thousandths, so X10000 is 1, and
  // metric words are divided by 25.4, so X2540. is 100. G92X0Y0 at 1,1 makes that place the zero,
  // which puts X2. at 3,1, until G54 drops the shift and X7. means 7 again. The X of a G4 is no
  // move, and a semicolon or slash hides the Y9. behind it.
  check({
      {"txt", "(FORM=TANAKA)|M4|X10000|Y2.", {"polyline 0,0 1,0 1,2"}},
      {"txt", "(FORM=TANAKA)|G21|M4|X2540.", {"line 0,0 100,0"}},
      {"txt", "(FORM=TANAKA)|G71|M4|X254.", {"line 0,0 10,0"}},
      {"txt", "(FORM=TANAKA)|X1.Y1.|G92X0Y0|M4|X2.|M3|G54X7.|M4|X8.", {"line 1,1 3,1", "line 7,0 8,0"}},
      {"txt", "(FORM=TANAKA)|M4|G4X5.|x1.;Y9.|X2.;(NOTE)Y1.|X3./Y9.", {"polyline 0,0 1,0 2,1 3,1"}},
      {"txt", "(FORM=TRUMPF)|TRANS X10.Y0|X1.|Q2|X2.|Q1", {"line 11,0 12,0"}},
      {"txt", "(FORM=HUFFMAN)|X5.|(CLS,LOAD/MP0)|X1.|M61|X2.", {"line 6,0 7,0"}},
      {"gfm",
       "#if(CB2)|G0X1.|G1M3|X2.|M5|#else|G0X1.|G1M3|X2.|M5|#endif|G0X3.|G1M3|X4.",
       {"line 1,-144 2,-144", "line 1,-216 2,-216", "line 3,-144 4,-144"}},
      {"gfm", "(ORGSHIFT:10.,20.)|G0X1.Y0|G1M3|X2.", {"line 11,20 12,20"}},
      {"txt", "(FORM=TANAKA)|X1.|G92X0|G28X5.|M4|X6.", {"line 5,0 6,0"}},
      {"txt", "(FORM=MAZAK)|X1.|G92X0|G92[1]|X5.|M4|X6.", {"line 5,0 6,0"}},
      {"txt", "(FORM=THERMWOOD)|X1.|G92X0|M82X5.|Z3.|X6.", {"line 5,0 6,0"}},
      // An APELIO W word lowers the punch when it is odd, so only tool 1 at 2,0 strikes.
      {"ape", "X1.|W2|X2.|W3|W2|X6.", {"polyline 2.25,0 2.25,0 ccw(2,0) 2.25,0"}},
      // M6 lifts the floor of a KOMO program again, so that Z0 no longer cuts until M7.
      {"kom", "M7|M6|G1X1.|Z0|X4.|Z1.|M7|Z0|X6.|Z1.", {"line 4,0 6,0"}},
      // Its G49 keeps the height as it was.
      {"kom", "M7|G1X1.|Z0|X4.|G49Z1.|X6.|Z1.", {"polyline 1,0 4,0 6,0"}},
      {"661", "T3(TOOL:FLAME)|X5.|M87X2.Y3.|M26|X6.", {"line 5,0 6,0"}},
      {"FINL", "ACCURACY|LASER_START|X=DC(5.0)|X9PART_A|START_CUTTING|X6;Y9", {"line 5,0 6,0"}},
      // A code's height is absolute in incremental mode too.
      {"txt", "(FORM=TANAKA)|G91|M4|X1.|M3|X1.|M4|X1.", {"line 0,0 1,0", "line 2,0 3,0"}},
      // What the first pass ends with does not reach back to the first moves.
      {"txt", "(FORM=TANAKA)|X1.|M4|X2.|M3|G92X0|G91", {"line 1,0 2,0"}},
      {"bin", "G71|M21|X254.", {"line 0,0 10,0"}},
  });
  // A torch control's G70 names the units and leaves the scale alone, also for a metric host.
  CMDL.metricUnits = 1;
  load("bin", "G70|M21|X254.");
  EXPECT_THAT(geometry(), ElementsAre("line 0,0 254,0"));
}

TEST_F(TextNc, ArcsFindTheirCentres) {
  check({
      {"txt", "(FORM=TANAKA)|X1.|M4|G2X3.I1.", {"polyline 1,0 cw(2,0) 3,0"}},
      {"txt", "(FORM=TANAKA)|X1.|M4|G3X2.Y1.R1.", {"polyline 1,0 ccw(1,1) 2,1"}},
      {"txt", "(FORM=TANAKA)|X1.|M4|G3I1.", {"polyline 1,0 ccw(2,0) 3,0 ccw(2,0) 1,0"}},
      {"bin", "X1.|M21|G3X3.I2.J0|X5.I4.|X6.", {"polyline 1,0 ccw(2,0) 3,0 ccw(4,0) 5,0 6,0"}},
      {"txt", "(FORM=TALMOR)|Z1.|X2.|Z0|G3X0Y2.I2.|X-2.Y0J2.", {"polyline 2,0 ccw(0,0) 0,2 ccw(0,0) -2,0"}},
      // Without a centre the move is straight, although a height makes an arc of a torch control's line. Such
      // a line is no plunge, so the drop to Z0 stays in the path as a second vertex at its start point.
      {"bin", "M21|X4.|Y2.|X0M20", {"polyline 0,0 4,0 4,2 0,2"}},
      {"kom", "M7|G1X1.|Z0.1|Z0|X4.Z-0.1|Y2.|Z1.", {"polyline 1,0 1,0 4,0 4,2"}},
      {"661", "(FORM=WHITNEY647)|T3(TOOL:FLAME)|M26|G2X2.I1.", {"polyline 0,0 ccw(1,0) 2,0"}},
      {"661", "(FORM=WHITNEY647)|T3(TOOL:FLAME)|M26|G3X2.I1.", {"polyline 0,0 cw(1,0) 2,0"}},
      {"WIE", "T3(FLAME)|M111|LRA/R 2. 0 1. 0|LCI/L 4. 0 1.", {"polyline 0,0 cw(1,0) 2,0 ccw(3,0) 4,0"}},
  });
}

TEST_F(TextNc, PathsEndWhereTheyShould) {
  // A drilled hole is a circle of the tool's size: 0.5 gives a radius of 0.25 and so the start
  // point 1,1.25. G81 stays in force for X2. and ends at G80, so X9. adds nothing, and size 0
  // leaves a line without length. The moves between DFS and DFE are drawn at their CALL, from the
  // Y5. reached by then.
  check({
      {"txt",
       "(FORM=TANAKA)(+++TOOL=0.5)|G81X1.Y1.Z-3.|X2.|G80|X9.",
       {"arc 1,1.25 cw(1,1) 1,1.25", "arc 2,1.25 cw(2,1) 2,1.25"}},
      {"txt", "(FORM=TANAKA)(+++TOOL=0)|X1.|Z-3.|Z-4.|Z0", {"line 1,0 1,0"}},
      {"txt", "(FORM=SKALAR)(DRILL=3,0.5,2)|X1.|M4|M3", {"arc 1,1 cw(1,0) 1,1"}},
      {"bin", "M21|X1.|T2|X2.", {"line 0,0 1,0", "line 1,0 2,0"}},
      // The end of the program ends the path although height 0 still cuts.
      {"ltk", "X1.|G0Z0|X2.", {"line 1,0 2,0"}},
      {"shod", "M3|X1.|Z0|X2.|M5", {"line 0,-1 0,-2"}},
      {"ltk", "X1.", {}},
      // A HEIAN path loses its leads, unless that would leave too little or cut through an arc.
      {"hei", "Z-3.|X1.|Y1.", {"polyline 0,0 1,0 1,1"}},
      {"hei", "Z-3.|X1.|Y1.|G2X2.Y2.I1.|G1X5.", {"polyline 0,0 1,0 1,1 cw(2,1) 2,2 5,2"}},
      {"hei", "Z-3.|X1.|Y1.|X2.|X3.|X4.", {"polyline 1,0 1,0 1,1 2,1"}},
      {"lte", "M70|X1.|M71|X2.|M65|X3.", {"line 2,0 3,0"}},
      {"661", "(DFS,1)|X1.|M26|X2.|M25|(DFE)|T3(TOOL:FLAME)|Y5.|(CALL,1)|M26|X9.", {"line 1,5 2,5"}},
  });
  // A torch control names no tool: it drills with pen 1 and the start diameter, on no side.
  load("bin", "X1.Y1.|M21|M20|X3.");
  ASSERT_THAT(geometry(), ElementsAre("arc 1,1.125 cw(1,1) 1,1.125"));
  EXPECT_EQ(onlyEntity().attributes, (Attributes{5, 1, 6}));
  // The text is passed as it is, without program(), so that the last line has no line end. Its Y1.
  // must still be read.
  EXPECT_EQ(readWith(rdtxt, "bin", "M21\r\nX1.\r\nY1."), Status::Ok);
  EXPECT_THAT(geometry(), ElementsAre("polyline 0,0 1,0 1,1"));
  // Cleared first, as earlier readings may have set it. The 0x1A at the end is the old end-of-file
  // mark of DOS texts and must not raise the flag.
  CMDL.warningFlag = 0;
  EXPECT_EQ(readWith(rdtxt, "bin", "M21\r\nX1.\r\n\x1A"), Status::Ok);
  EXPECT_EQ(CMDL.warningFlag, 0);
}

TEST_F(TextNc, TheBottomSideIsLaidOverTheTop) {
  addOption(Option::InvertToolOffset);
  // Before it is laid over, the bottom path runs 1,0 ccw(2,0) 3,0. The plain case swaps x and y
  // and adds the width of 10, so 1,0 becomes 0,11, and this mirroring turns ccw into cw. The
  // negative angles keep ccw: for -90 the point 1,0 becomes 20,-1, with the length of 20 as the
  // shift.
  const std::string bottom = "(WIDTH=10)(LENGTH=20)(+++SIDE=TOP)|(+++SIDE=BOTTOM)|X1.|Z-3.|G3X3.I1.";
  check({
      {"txt", "(FORM=TANAKA)" + bottom, {"polyline 0,11 cw(0,12) 0,13"}},
      {"txt", "(FORM=ONSRUD)(ANGLE=90)" + bottom, {"polyline 21,0 cw(22,0) 23,0"}},
      {"txt", "(FORM=ONSRUD)(ANGLE=180)" + bottom, {"polyline 19,0 cw(18,0) 17,0"}},
      {"txt", "(FORM=ONSRUD)(ANGLE=270)" + bottom, {"polyline 1,10 cw(2,10) 3,10"}},
      {"txt", "(FORM=ONSRUD)(ANGLE=360)" + bottom, {"polyline -1,10 cw(-2,10) -3,10"}},
      // A turn is no mirror.
      {"txt", "(FORM=ONSRUD)(ANGLE=-90)" + bottom, {"polyline 20,-1 ccw(20,-2) 20,-3"}},
      {"txt", "(FORM=ONSRUD)(ANGLE=-180)" + bottom, {"polyline 20,1 ccw(20,2) 20,3"}},
      {"txt", "(FORM=ONSRUD)(ANGLE=-270)" + bottom, {"polyline 0,9 ccw(0,8) 0,7"}},
      {"txt", "(FORM=ONSRUD)(ANGLE=-360)" + bottom, {"polyline 0,11 ccw(0,12) 0,13"}},
      {"txt",
       "(FORM=SKALAR)(+++SIDE=TOP)|X1.Y1.|M4|X2.|M3|(+++SIDE=FAR)|X11.Y5.|M4|X12.|M3|X13.Y6.|M4|X14.|M3",
       {"line 3,0 4,0"}},
  });
  // Each load replaces the drawing, so this sees the last case of the table and nothing of the
  // others.
  EXPECT_EQ(onlyEntity().attributes.style, 3);
}

TEST_F(TextNc, OnlyTheLastToolCutsContours) {
  addOption(Option::InvertToolOffset);
  load("txt", "(+++TOOL=0.25,BIT,1)|X1.|M4|X3.|Y2.|X1.Y0|M3|(+++TOOL=0.25,BIT,2)|X5.|M4|X7.|Y2.|X5.Y0");
  // A program point x,y is expected at y,-x, so 7,2 becomes 2,-7. ElementsAre also fixes the
  // order: the contour of the second tool comes first, and the two attribute checks below rely on
  // that.
  ASSERT_THAT(geometry(), ElementsAre("polyline 0,-5 0,-7 2,-7 0,-5", "polyline 0,-1 0,-3 2,-3 0,-1"));
  EXPECT_EQ(entities()[0].attributes, (Attributes{1, 9, 6}));
  EXPECT_EQ(entities()[1].attributes, (Attributes{4, 9, 7}));
}

TEST_F(TextNc, ATorchThatStartsInAHitCoversIt) {
  const std::string_view lines =
      "T1(TOOL:SMALL)|X1.Y1.M75|X9.|M85|T3(TOOL:FLAME)|X1.|M26|X5.|Y3.|X1.|Y1.|M25";
  load("661", lines);
  EXPECT_EQ(entities().size(), 3U);
  // With the bit at 0 the drawing has three entities: the hits at 1,1 and 9,1 and the torch path.
  // With the bit set, the hit at 1,1, where the path starts, is dropped and two remain.
  CMDL.geometryBit1 = 1;
  load("661", lines);
  EXPECT_EQ(entities().size(), 2U);
  EXPECT_EQ(messages(), "");
  // The path above returns to 1,1 and gives no message. This one stops at 5,3 with the torch still
  // on, so it is reported as open.
  load("661", "T3(TOOL:FLAME)|M26|X5.|Y3.");
  EXPECT_EQ(timesReported("RDTXT:WARNING: OPENED TORCH PATH"), 1);
}

TEST_F(TextNc, NibbledHitsAreLinkedButNeverToNothing) {
  // The second E1 comes without a move. Linking it would give a line from 2,0 to itself, so
  // exactly one line, between the two hits, is expected.
  load("260", "M6(TLSMALL)|X1.M25|X2.E1|E1|M20");
  EXPECT_EQ(ofType(Geometry::Polyline).size(), 2U);
  ASSERT_EQ(ofType(Geometry::Line).size(), 1U);
  EXPECT_EQ(describe(ofType(Geometry::Line)[0]), "line 1,0 2,0");
}

TEST_F(TextNc, TooManyHitsBecomeExtrasAndPoints) {
  std::string lines = "T2(TOOL:PLATE)|M75";
  // The hits form a grid of 100 columns and 150 rows, so that no two share a place: hit 0 is at
  // 5,0, hit 99 at 500,0 and hit 100 at 5,3.
  for (int hit = 0; hit < 15000; ++hit)
    lines += join("|X", std::to_string(hit % 100 * 5 + 5), ".Y", std::to_string(hit / 100 * 3), '.');
  load("661", lines);
  EXPECT_EQ(timesReported("WARNING:EXCEEDED MAXIMUM CONTOURS."), 1);
  EXPECT_EQ(timesReported("WARNING:EXCEEDED ELEMENT LIMITS."), 1);
  EXPECT_EQ(lnwork.slotCount(), 14995);
  // The extras are counted from 1, so entity(5) is the last one. The assertion stops the test
  // before a smaller store is read past its end.
  ASSERT_EQ(extra.count, 5);
  EXPECT_EQ(describe(extra.entity(5)), "line 5,0 5,0");
}

TEST_F(TextNc, WhatIsNotUnderstoodIsReportedOnce) {
  load("661", "G1.5|N2.5|G33|M999|G26|L3|B1|M21.5|H1.5|D3.5|M98|M99|T1.5(TOOL:NONE)|X1.");
  // The blanks inside these texts matter, because numbers are printed in columns of fixed width.
  // SUBPROGRAM on its own also matches the message for M98, so a count of 1 shows that the M99
  // after it adds no second report.
  for (const char* message :
       {"\"G CODE\" SHOULD BE INTEGER", "LINE # SHOULD BE INTEGER      2.5000", "UNKNOWN \"G CODE\"    33",
        "\"M CODE\" SHOULD BE INTEGER", "TOOL OFFSET REGISTER SHOULD BE INTEGER      1.5000",
        "TOOL DIAMETER REGISTER SHOULD BE INTEGER      3.5000", "UNKNOWN \"M CODE\"   999",
        "NIBBLE \"G CODE\"    26", "REPETITIVE COUNT NOT SUPPORTED", "UNKNOWN KEY WORD CODE:B",
        "SUBPROGRAM \"M CODE\"    98NOT SUPPORTED", "SUBPROGRAM", "\"T CODE\" SHOULD BE INTEGER",
        "WARNING:SRCTOL:CAN NOT FIND TOOL IN LIBRARY:NONE"}) {
    EXPECT_EQ(timesReported(message), 1) << message;
  }
  // The first program left one such report in the log. A new reading may report again, which makes
  // two.
  load("bin", "M99");
  EXPECT_EQ(timesReported("SUBPROGRAM"), 2);
  addOption(Option::Quiet);
  load("bin", "M99|G33");
  // Quiet adds nothing to the two SUBPROGRAM reports and the one G33 report already in the log, so
  // the sum stays 2 + 1 = 3.
  EXPECT_EQ(timesReported("SUBPROGRAM") + timesReported("G CODE\"    33"), 3);

  // Quiet is still set here, yet a file that cannot be opened is reported and gives BadInput.
  EXPECT_EQ(rdtxt("missing"), Status::BadInput);
  EXPECT_EQ(timesReported("RDTXT:ERROR OPENING FILE missing"), 1);
}

TEST_F(TextNc, TheSitesReplacementsMayLengthenALine) {
  // The list holds pairs of old and new text: ON becomes M21, and X1. becomes X1.25. The Y2.
  // behind the longer word must survive.
  CMDL.ncTextReplacements = "ON:M21:X1.:X1.25";
  check({{"bin", "ON|X1.Y2.", {"line 0,0 1.25,2"}}});
}

TEST_F(TextNc, MarkingsStandBesideTheTool) {
  // For gfms the M07 after an M18 places the text, which is why "A B" stands at X2. and not at
  // X1., and its blank is lost. The label for #6410 also gets a frame of 1 by 3, from 1.09,1.06 to
  // 2.09,4.06.
  check({
      {"bin", "X1.|(N=LEFT DOOR)", {"text 1,0 LEFTDOOR"}},
      {"FAR", "(TOOL:PEN)|T1|G0X1.|G7L\"AB\"|G82|M2", {"text 1,0 AB"}},
      {"gfm", "X1.Y1.|M18(0,1,A B)|M20(0,1,)", {"text 1,1 A B"}},
      {"gfm3", "X1.Y1.|M18(0,1,AB)", {"text 1.5,0.75 AB"}},
      // The shifts add up until the tool moves.
      {"gfm",
       "X1.Y1.|M18(90,1,0,A B,)|M18(90,2,C,D)",
       {"text 1.25,1 AB", "text 1.375,1 C", "text 1.375,1 D"}},
      {"gfml", "X1.Y1.|M18(0,1,A,)", {"text 1.42,0.925 A"}},
      {"gfm", "DESTINATION=#6489-A|X1.Y1.|M18(0,10,1,INK)", {"text 1,1 INK"}},
      {"gfms", "X1.Y1.|M07(0)|M18(0,1,0,\"A B\")|X2.|M07(0)|M18|M20 \"", {"text 2,0.75 AB"}},
      {"gfms",
       "DESTINATION=#6410|M18(0,1,\"TOP\",\"LOW\")|X1.Y1.|M07(-90)",
       {"line 2.09,4.06 2.09,1.06", "line 2.09,1.06 1.09,1.06", "line 1.09,1.06 1.09,4.06",
        "line 1.09,4.06 2.09,4.06", "text 1.79,3.81 TOP", "text 1.59,3.81 LOW"}},
      {"GFM", "( A B LOAD JOB7 )|X3.Y4.M13|M18P1,X|M20P2|X5.M10", {"text 3,4 JOB7,P1,P2"}},
  });
  // One case of the table names #6410, and the log covers the whole table, so the machine is
  // announced once.
  EXPECT_EQ(timesReported("GFM US-30 #6410 - Carrow Heath"), 1);

  load("gfm", "G71|M18(0,1,SUB_ASSEMBLY_NO 12,)");
  EXPECT_EQ(onlyEntity().attributes, (Attributes{251, 12, 1}));
  // The height stays 0.25 although G71 makes the words of the program metric.
  EXPECT_FLOAT_EQ(txtcom.height[onlyEntity().item], 0.25F);
  load("gfms", "DESTINATION=#6410|M07(45)");
  // The cases above use 0 and -90 without a report, but 45 is refused. An entity is stored all the
  // same, as the next check shows.
  EXPECT_EQ(timesReported("BAD ANGLE FOR LABEL"), 1);
  EXPECT_EQ(entities().at(0).attributes, (Attributes{3, 12, 0}));
}

TEST_F(TextNc, TheMachineAndTheSizeCodeChooseTheLettersOfAMarking) {
  // Size code 1 gives 0.25 and code 2 gives 0.125, but gfms with #6322 makes code 1 0.28125. The
  // ending -A does not matter for recognising the machine.
  const std::tuple<const char*, const char*, float, std::string_view> cases[] = {
      {"gfm", "DESTINATION=#6322-A|M18(0,1,AB)", 0.25F, "SIMPLE"},
      {"gfms", "DESTINATION=#6322|M18(0,1,0,\"AB\")|M07(0)", 0.28125F, "SIMPLE"},
      {"gfms", "DESTINATION=#6322|M18(0,2,0,\"X\"AB\")|M07(0)", 0.125F, "STANDARD"},
      {"gfms", "M18(0,1,0,\"AB\")|M07(0)", 0.25F, "STANDARD"},
  };
  for (const auto& [code, lines, height, font] : cases) {
    SCOPED_TRACE(lines);
    load(code, lines);
    const int text = onlyEntity().item;
    EXPECT_FLOAT_EQ(txtcom.height[text], height);
    EXPECT_EQ(txtcom.fontName(text), font);
  }
  // Three of the four programs name #6322, and each reading announces it anew.
  EXPECT_EQ(timesReported("GFM US-40 #6322 - Ostrel Vanby"), 3);
}

}  // namespace
}  // namespace dorvinal::testing
