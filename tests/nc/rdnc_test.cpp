/*
 * Checks the rdnc router reader against programs in each of its type codes: NC, CNC, MCD and BFZ
 * in both spellings. RouterBatch runs whole imports and measures the parts in the TVS file, while
 * RouterReading calls the reader directly and compares entities, attributes and messages. Both
 * fixtures write the same tool library first, because the heading's D= list and the tool codes are
 * looked up in it. The spelling matters, since capital and lower-case codes treat the same path
 * differently.
 */
#include "nc/router/rdnc.h"

#include <numbers>

#include "run/options.h"
#include "support/part_file.h"
#include "support/reading.h"
#include "support/tools.h"

namespace dorvinal::testing {
namespace {

/// The first two lines of a program are never run.
const std::string heading = "%\n(D=1935/0000/0000/0000/0000:R=90:N=Y)\n";

/// Lines separated by "|", for programs that fit a table.
std::string lines(std::string text) {
  // The vertical bar therefore cannot appear as a character of a program. Headings hold real line
  // ends already and are joined on without passing through here.
  std::ranges::replace(text, '|', '\n');
  return text;
}

std::string library() {
  // Sizes are chosen so that a wrong lookup shows in the radius: drill 1935 gives 0.25 and #30
  // gives 0.1.
  std::string tools = toolLine("5/16", "20-21", "ROUTER", 0.5) + toolLine("1/4", "22", "ROUTER", 0.25) +
                      toolLine("3280", "23", "MILL", 0.328) + toolLine("1935", "11", "DRILL", 0.5) +
                      toolLine("#30", "12", "DRILL", 0.2);
  // These drills share one small size, so a hole made with one of them by mistake would have
  // radius 0.05 and fail the comparisons below.
  for (const char* id : {"#40", "F", "#10", "5.1R", "2500", "1285", "0980", "1719"})
    tools += toolLine(id, "13", "DRILL", 0.1);
  return tools;
}

std::string markedHeading(std::string_view marker) {
  // The padding sets columns: 72 + 12 puts the marker after 84 characters, and its own 8 put the
  // panel name after 92. Changing one width shifts the fields behind it.
  return join(padded("%", 72), padded("REV-B", 12), padded(marker, 8), "PANEL 7\n",
              "(D=1935/0000/0000/0000/0000/0000/0000:R=180:N=Y)\n");
}

class RouterBatch : public Batch {
 protected:
  RouterBatch() { write("TOOLMAN.DAT", library()); }
};

TEST_F(RouterBatch, EveryCodeGivesThePlate) {
  struct Case {
    std::vector<const char*> codes;
    std::string program;
    // How far the outline lies inside the plate on each side, where the tool's width is taken into
    // account.
    double inset = 0;
  };
  // Numbers without a decimal point count in thousandths for CNC, MCD and BFZ, so X8000 is 8.
  const std::string inThousandths = "X8000|G3Y6000R3000|G1X0|Y0|";
  const Case cases[] = {
      {{"NC"}, heading + "G76|G1Z-4M7|X8|G3Y6J3|G1X0|Y0|Z0"},
      {{"NC"}, markedHeading("R0228") + "T8|G76|G1Z1|X8|G3Y6J3|G1X0|Y0|M22|T1"},
      {{"NC"}, markedHeading("R0229") + "T1008M6|G1Z0M3|X8|G3Y6J3|G1X0|Y0|G28"},
      {{"CNC", "cnc"}, heading + "G76|G1Z-1000M54|" + inThousandths},
      {{"MCD", "mcd"}, heading + "T3|G1Z0M7|" + inThousandths + "Z300"},
      {{"BFZ", "bfz"}, heading + "M91|M15|" + inThousandths + "M16", 0.125},
  };
  for (const auto& [codes, program, inset] : cases) {
    for (const char* code : codes) {
      SCOPED_TRACE(join(code, ' ', program));
      const Outcome outcome = import(code, "plate.prg", lines(program));
      EXPECT_TRUE(outcome.clean()) << outcome;
      const tvs::Shape outer = tvs::onlyPart("plate.TVS").outer();
      const double radius = 3 - inset;
      EXPECT_THAT(outer.box, BoxNear(inset, inset, 11 - inset, 6 - inset));
      // The rectangle runs from the inset to X8 and is two radii high, with a half disc at its
      // end. For an inset of 0.125 the radius is 2.875, and the right edge is 8 + 2.875 = 10.875.
      EXPECT_NEAR(std::abs(outer.areaOfSegments()),
                  (8 - inset) * 2 * radius + std::numbers::pi * radius * radius / 2, 1e-2);
    }
  }

  // Nothing copies the paths of a lower-case program as contours, so only its hole is a part.
  const Outcome drilled = import("nc", "plate.prg", lines(heading + "G1Z-4M7|X8|Y6|X0|Y0|Z0|X4Y3M26"));
  EXPECT_TRUE(drilled.clean()) << drilled;
  EXPECT_THAT(tvs::onlyPart("plate.TVS").outer().box, BoxNear(3.75, 2.75, 4.25, 3.25));
}

TEST_F(RouterBatch, OneProgramLeavesNothingToTheNext) {
  // This program ends in metric, incremental mode with a shifted origin, a tool in use and a
  // subprogram A defined.
  write("first.prg", lines(markedHeading("R0228") + "G21|G91|G92X5|T1|(DP,A)|(EP)|G75|X25Y25M26"));
  write("second.prg", lines(heading + "X1Y1M26|G1Z-4M7|X4|Y3|X1Y1|(CP,A)"));
  // The second program calls A without defining it, so this warning proves that the first one's
  // subprograms were dropped.
  EXPECT_THAT(run("nc", "", {"first.prg", "second.prg"}).log, HasSubstr("WARNING:SUBROUTINE NOT FOUND:A"));
  EXPECT_THAT(tvs::allSegments("second.TVS"),
              ::testing::Contains(::testing::Field(&tvs::Segment::centre, PointNear(1, 1))));
  expectReadAlike("nc", {"first.prg", "second.prg"});
}

TEST_F(RouterBatch, AProgramCutOffAnywhereIsStillRead) {
  const std::string program = lines(markedHeading("R0228") +
                                    "(DP,A)|X1Y1M26|(CP,A)|(EP)|T8|G76|G1Z1|X8|G3Y6J3|(CP,A)|G1X0|Y0|M22|T1");
  // Steps of seven characters end the text inside the heading, a subprogram, a call or an arc.
  // Only status 1 counts as a failure.
  for (std::size_t length = 0; length < program.size(); length += 7) {
    const Outcome outcome = import("NC", "plate.prg", program.substr(0, length));
    EXPECT_NE(outcome.status, 1) << program.substr(0, length) << outcome;
  }
}

TEST_F(RouterBatch, ThermwdFilesMakeOneSheetInAFrame) {
  write("MACHTOOL.DAT", "THERMWD1\n");
  write("sheet1.prg", lines("%|%|(WIDTH=48)|(MEDIA=4)|[SKIPPED|T2|G1X2.Y2.Z0|X10.|Y8.|Z1."));
  // This file is not named in the run below. It must be found from sheet1.prg and added, as the
  // log line confirms.
  write("sheet2.prg", lines("%|%|(SHIFTX=100)|T3|G1X2.Y2.Z0|X10.|Y8."));
  const Outcome outcome = run("mcd", "", {"sheet1.prg"}, [] {
    CMDL.machineName = "THERM*";
    CMDL.scaleFactor = 2;
  });
  EXPECT_THAT(outcome.log, ::testing::ContainsRegex("ADDING:.*sheet2.prg"));
  // The second file is still mirrored, but about 0.
  EXPECT_THAT(tvs::onlyPart("sheet1.TVS").outer().box, BoxNear(1, -28, 55, -1));
}

class RouterReading : public Reading {
 protected:
  RouterReading() { write("TOOLMAN.DAT", library()); }

  // Reads the opening and the moves as one program under the given type code and returns the
  // entities as text, newest first. An opening of its own replaces the default heading.
  static std::vector<std::string> drawn(std::string_view code, const std::string& program,
                                        const std::string& opening = heading) {
    EXPECT_EQ(readWith(rdnc, code, opening + lines(program)), Status::Ok);
    return geometry();
  }
};

TEST_F(RouterReading, Moves) {
  // Each program follows a line that lowers the tool at 0,0, which is why longer paths show that
  // point twice. G92X0 at X5 makes the next X1 land on 6, and G99 drops the shift again, so the
  // programmed 1 is drawn as 1 and its X7 is not used. In G2X-1Y-1I1 the travel is towards minus
  // X, so the centre is -1,0. An R arc is drawn as a line until G76 is given; then R-1 takes the
  // long way round.
  const std::pair<std::string, std::string> cases[] = {
      {"X1250", "line 0,0 1250,0"},
      {"G21X25.4|G4X9", "line 0,0 1,0"},
      {"G91X1Y1X1", "polyline 0,0 0,0 1,1 2,1"},
      {"X5|G92X0|X1|G99X7", "polyline 0,0 0,0 5,0 6,0 1,0"},
      // Naming the position anew moves nothing, whatever the unit and the mode.
      {"G21X127|G92X254|X279.4", "polyline 0,0 0,0 5,0 6,0"},
      {"G91X5|G92X2|X1", "polyline 0,0 0,0 5,0 6,0"},
      // Unsigned I and J take their signs from the direction of travel.
      {"G2X-1Y-1I1|G3X-2Y-2J1|F10", "polyline 0,0 0,0 cw(-1,0) -1,-1 ccw(-1,-2) -2,-2"},
      {"G3X1Y1R-1", "line 0,0 1,1"},
      {"G76|G3X1Y1R-1|(NOTE)", "polyline 0,0 0,0 ccw(1,0) 1,1"},
      {"X2|G75|G2X3Y1I3", "polyline 0,0 0,0 2,0 cw(3,0) 3,1"},
  };
  for (const auto& [moves, expected] : cases)
    EXPECT_THAT(drawn("nc", "G1Z-4M7|" + moves), ElementsAre(expected)) << moves;
  EXPECT_EQ(messages(), "");
}

TEST_F(RouterReading, Holes) {
  struct Case {
    const char* code;
    std::string opening, program;
    Attributes attributes;
  };
  // Every case ends with a single hole of radius 0.25 at 1,2. The moves behind it, or between M10
  // and M11, must not drill, which checks that each dialect's way of stopping the tool works.
  const Case cases[] = {
      {"nc", heading, "X1Y2M26", {1, 11, 1}},
      {"CNC", heading, "X1000Y2000M51", {5, 1, 1}},
      {"BFZ", heading, "M92|M15|X1.Y2.|M16|X5.", {1, 11, 0}},
      {"BFZ", heading, "M92|M15|X1.Y2.|M90|X5.|X7.M15", {1, 11, 0}},
      {"BFZ", heading, "X1.Y2.|M10|X7.Y7.|M11|M92|Y2.M15", {1, 11, 0}},
      {"nc", markedHeading("R0228"), "T1|X1Y2|Z1|Z-1|M5|X5Z1", {5, 11, 1}},
      {"nc", markedHeading("R0229"), "T2001|G81X1Y2Z-1|G80X5", {5, 11, 1}},
  };
  for (const auto& [code, opening, program, attributes] : cases) {
    ASSERT_THAT(drawn(code, program, opening), ElementsAre("arc 1.25,2 cw(1,2) 1.25,2")) << program;
    EXPECT_EQ(onlyEntity().attributes, attributes) << program;
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(RouterReading, BfzMessagesNameTheDrill) {
  // The number is found before or after the word DRILL, and #30 gives radius 0.1. The RIVET
  // message below leaves the drill from M92 in use, with radius 0.25.
  for (const std::string message : {"DRILL NUMBER 30", "use number 30 drill", "#30 DIA. DRILL"})
    EXPECT_THAT(drawn("BFZ", "M97|(MSG," + message + ")|X1.M15"), ElementsAre("arc 1.1,0 cw(1,0) 1.1,0"));
  EXPECT_THAT(drawn("BFZ", "M92|(MSG,RIVET #30 DRILL)|X1.M15"), ElementsAre("arc 1.25,0 cw(1,0) 1.25,0"));
  EXPECT_THAT(drawn("BFZ", "(MSG,#30 DRILL)|X1.M15"), IsEmpty());
  EXPECT_EQ(messages(), "");

  drawn("BFZ", "M92|(MSG,DIA DRILL)|M15");
  EXPECT_THAT(messages(), HasSubstr("WARNING INVALID TOOL="));
  EXPECT_EQ(CMDL.warningFlag, 0);
}

TEST_F(RouterReading, BfzPathsCloseAndTakeThePenOfTheirFeed) {
  // Each line ends in a feed: 50 for pen 31 and 200 for pen 32. The path runs at F180 and is
  // expected in pen 32.
  write("TOOLDFLT.DAT", "*,5/16,31,50\n*,5/16,32,200\n");
  addOption(Option::InvertToolOffset);
  const std::string path = "G91|M91|F180M15|X4.|Y3.";
  EXPECT_THAT(drawn("bfz", path + "|M16|X9."), ElementsAre("polyline 0,0 0,0 4,0 4,3"));
  EXPECT_THAT(drawn("BFZ", path + "|M16|X9."), ElementsAre("polyline 0,0 0,0 4,0 4,3 0,0"));
  EXPECT_EQ(onlyEntity().attributes, (Attributes{0, 32, 1}));
  // Without M16 the path is still open when the program ends. Then even the lower-case code closes
  // it, and puts it on layer 4.
  EXPECT_THAT(drawn("bfz", path), ElementsAre("polyline 0,0 0,0 4,0 4,3 0,0"));
  EXPECT_EQ(onlyEntity().attributes.layer, 4);
}

TEST_F(RouterReading, BfzLeadsAreCutAwayOnRequest) {
  addOption(Option::InvertToolOffset);
  // The square starts and ends at 0,0; the strokes from -5,-5 and to -5,5 are its leads.
  const std::string path = "M91|X-5.Y-5.|M15|X0Y0|X10.|Y10.|X0|Y0|X-5.Y5.|M16|X20.";
  EXPECT_THAT(drawn("BFZ", path).at(0), ::testing::StartsWith("polyline -5,-5 -5,-5 0,0 "));
  CMDL.geometryBit1 = 1;
  EXPECT_THAT(drawn("BFZ", path), ElementsAre("polyline 0,0 0,0 10,0 10,10 0,10 0,0"));
}

TEST_F(RouterReading, MirroredArcsKeepTheirSenseFromLineToLine) {
  CMDL.machineName = "THERMWD*";
  // X becomes 10 - X, so a clockwise arc from 0 to 2 runs counter-clockwise from 10 to 8. The
  // second arc inherits G2 from the line before and must be reversed once, not twice.
  EXPECT_EQ(drawn("MCD", "(FLIPX=10)|T1|G1X0Z0|G2X2.I1.|X4.I1.").at(1),
            "polyline 10,0 10,0 ccw(9,0) 8,0 ccw(7,0) 6,0");
}

TEST_F(RouterReading, AThermwdCutsNothingWhileParkedOrStopped) {
  CMDL.machineName = "THERMWD*";
  // X9 must not appear in a path. After M5 and M3 the cut goes on from 2,2, the last point reached
  // while cutting.
  const std::pair<std::string, std::string> cases[] = {
      {"G52|X9.", "polyline 0,0 0,0 2,0 2,2"},
      {"G990|X9.", "polyline 0,0 0,0 2,0 2,2"},
      {"M5|X9.|X0M3", "polyline 0,0 0,0 2,0 2,2 0,2"},
  };
  for (const auto& [ending, expected] : cases)
    EXPECT_EQ(drawn("MCD", "T1|G1X0Z0|X2.|Y2.|" + ending).at(1), expected) << ending;
}

TEST_F(RouterReading, CapitalNcAddsOutlineMarkerAndPartText) {
  CMDL.scaleFactor = 2;
  // The lead-in and the lead-out cross at the origin.
  EXPECT_THAT(drawn("NC", "T8|X-2Y0|G1Z1|X8|Y6|X0|Y-2", markedHeading("R0228")),
              ElementsAre("text 0,0 PANEL 7,REV-B,input, ,1,,,180,,M", "polyline 0,0 0,0 4,0 4,3 0,3 0,0",
                          "polyline -1,0 -1,0 4,0 4,3 0,3 0,-1", "arc 0.15,0 cw(0,0) 0.15,0"));
  EXPECT_EQ(CMDL.largestPartMode, 1);
  EXPECT_TRUE(option(Option::NoChaining));

  EXPECT_THAT(drawn("NC", "X2Y2M26", "%\n%\n"),
              ElementsAre("text 0,0 ,,input,NOT A NEST,1,,,,,", "arc 1.125,1 cw(1,1) 1.125,1"));
  EXPECT_EQ(messages(), " RDNC:NO DRILL LINE FOUND IN FILE.\n RDNC:PART IS NOT NESTING PART.\n");
}

TEST_F(RouterReading, Subprograms) {
  // A second DP ends the body before it, and names ignore case. The first call runs X1, then B,
  // whose call back to A is refused, then Y1. The call of B runs A's X1, refuses the nested B and
  // adds Y1. The 2 in the last call of B repeats nothing.
  EXPECT_THAT(drawn("nc", "(DP,a)|X1|(CP,B)|(DP,B)|(CP,A)|Y1|(EP)|G1Z-4M7|G91|(CP,a)|(CP,B,2)|(CP,C)"),
              ElementsAre("polyline 0,0 0,0 1,0 1,1 2,1 2,2"));
  EXPECT_EQ(messages(),
            " WARNING:RECURSIVE SUBROUTINES FOUND:A\n WARNING:RECURSIVE SUBROUTINES FOUND:B\n"
            " WARNING:SUBROUTINE NOT FOUND:C\n");
  // With no heading given, the first two lines are skipped as one. The third line ends in EP, and
  // nothing up to it is drawn.
  for (const char* program : {"", "X1M26", "X1M26|X2M26|X3M26(EP)"})
    EXPECT_THAT(drawn("cnc", program, ""), IsEmpty());
}

TEST_F(RouterReading, CallsThatMultiplyComeToAnEnd) {
  std::string program;
  // Each unit below 100 calls the next one twice, so unit 100 would run 2 to the power 99 times
  // without a limit on calls. The 2100 definitions overflow the subprogram table as well.
  for (int unit = 1; unit <= 2100; ++unit) {
    const std::string call = join("(CP,", std::to_string(std::min(unit + 1, 100)), ")|");
    program += join("(DP,", std::to_string(unit), ")|", unit < 100 ? call + call : "");
  }
  drawn("nc", program + "(EP)|(CP,1)");
  EXPECT_THAT(messages(), HasSubstr("RDNC:SUBROUTINE TABLE IS FULL."));
  EXPECT_THAT(messages(), HasSubstr("RDNC:TOO MANY SUBROUTINE CALLS"));
}

TEST_F(RouterReading, Reports) {
  // An unknown tool or G code is reported but does not stop the hole at X1, which still gets
  // radius 0.25.
  EXPECT_THAT(drawn("nc", "G77X1M36|M99", "%\n(D=0000/5000-X/0000/0000/0000:R=0:N=Y)\n"),
              ElementsAre("arc 1.25,0 cw(1,0) 1.25,0"));
  EXPECT_EQ(
      messages(),
      " WARNING:UNKNOWN TOOL ID:5000-X\n WARNING:UNKNOWN G CODE:G77X1M36\n WARNING:UNKNOWN M CODE:M99\n");
  EXPECT_EQ(rdnc("absent"), Status::BadInput);
  EXPECT_THAT(messages(), HasSubstr("RDNC:ERROR OPENING FILE absent.nc"));
}

}  // namespace
}  // namespace dorvinal::testing
