/*
 * Feeds small G-code programs to the rdiso reader and compares the result with shapes worked out
 * by hand. The batch tests write program files, run a whole import and measure the resulting TVS
 * part. The IsoReading tests call the reader directly and compare its stored entities as short
 * text. The type code decides the layout of a program: ISO text ends its lines with an asterisk,
 * iso text with real line ends.
 */
#include "nc/rdiso.h"

#include <numbers>

#include "run/options.h"
#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

using IsoBatch = Batch;

TEST_F(IsoBatch, BothCodesAndBothStylesGiveThePlateWithItsHole) {
  // Moves after M30 must not count, or the X50 in the first program would widen the box beyond 11.
  const std::pair<const char*, const char*> programs[] = {
      {"iso",
       "; plate\r\ng0 x5 y3\r\nG2 I-1\r\nG0 X0 Y0\r\nG1 X8\r\nG3 Y6 R3\r\nG1 X0\r\nY0\r\nM30\r\nG1X50\r\n"},
      {"ISO", "G0X5Y3*G2I-1*M9*X0Y0*G1X8*G3Y6J3*G1X0*Y0"},
      // Their centres stay relative after M10, and their own codes are no unknown G codes.
      {"iso", "(FORM=ACCURATE)\nM10\nG0X5Y3\nG2I-1\nG0X0Y0\nG1X8\nG3Y6J3\nG1X0\nY0\nM30\n"},
      {"ISO", "(EXCITECH)*M10*G17*G0X5Y3*G2I-1*G0X0Y0(SKIPPED)*G0X0Y0*G1X8*G3Y6J3*G80*G1X0*Y0"},
  };
  for (const auto& [code, program] : programs) {
    const Outcome outcome = import(code, "plate.nc", program);
    EXPECT_TRUE(outcome.clean()) << outcome;
    const tvs::Part part = tvs::onlyPart("plate.TVS");
    EXPECT_THAT(part.outer().box, BoxNear(0, 0, 11, 6)) << code;
    // The body is 8 by 6 plus a half disc of radius 3, and the hole has radius 1 about 4,3: 48 +
    // 4.5 pi - pi = 48 + 3.5 pi.
    EXPECT_NEAR(part.netArea(), 48 + 3.5 * std::numbers::pi, 1e-2) << code;
  }
}

TEST_F(IsoBatch, AProgramCutOffAnywhereIsStillRead) {
  const std::string program =
      "(CROSSRODX1Y1)\nM20(1,2,3,A)\nG0X5Y3\nG2I-1\nG0X0Y0\nG1X8\nG3Y6R3\nG1X0\nY0\nM30\n";
  // Steps of three characters cut inside words, comments and numbers. Only status 1 counts as a
  // failure here, since a fragment may rightly give no part.
  for (std::size_t length = 0; length < program.size(); length += 3) {
    const Outcome outcome = import("iso", "plate.nc", program.substr(0, length));
    EXPECT_NE(outcome.status, 1) << program.substr(0, length) << outcome;
  }
}

TEST_F(IsoBatch, OneProgramLeavesNothingToTheNext) {
  const std::string triangle = "G0X0Y0\nG1X4\nY3\nX0Y0\n";
  // The shift of 100,50 moves this triangle. The bare G0 ends its path before G52, G91 and the
  // label code, which are there only to leave state behind for second.nc.
  write("first.nc", "(CROSSRODX100Y50)\n" + triangle + "G0\nG52X7\nG91\nM20(1,2,3,A)\n");
  write("second.nc", triangle);
  const Adjust identity = [] { CMDL.transform[1] = CMDL.transform[5] = CMDL.transform[9] = 1; };
  run("iso", "", {"first.nc", "second.nc"}, identity);
  EXPECT_THAT(tvs::onlyPart("first.TVS").outer().box, BoxNear(100, 50, 104, 53));
  EXPECT_THAT(tvs::onlyPart("second.TVS").outer().box, BoxNear(0, 0, 4, 3));
  expectReadAlike("iso", {"first.nc", "second.nc"}, identity);
}

class IsoReading : public Reading {
 protected:
  static std::vector<std::string> drawn(std::string_view program) {
    EXPECT_EQ(readWith(rdiso, "ISO", program), Status::Ok);
    return geometry();
  }
};

TEST_F(IsoReading, Moves) {
  // Entities are listed newest first. A shift changes later targets but not the current position,
  // so G52X5 with X1 runs from 0 to 6, and M34 with M36 gives 10 - 4 = 6. A negative R takes the
  // long way round: from 2,0 to 0,2 about 2,2 instead of 0,0. The very flat arc of radius 1000 is
  // expected as a line.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"G0X1Y1*G1X2*Y2*G0X0Y0", {"polyline 1,1 2,1 2,2"}},
      {"G0X1Y1*G91*G1X2", {"line 1,1 3,1"}},
      {"G0X1Y1*G91G1X4", {"line 1,1 4,1"}},
      {"G52X5*G90G1X1", {"line 0,0 6,0"}},
      {"M34(10.)*M36(4.,0)*G0X0Y0*G1X1", {"line 6,0 7,0"}},
      {"ORGSEL,10,20*G0X0Y0*G1X1", {"line 10,20 11,20"}},
      // The words beside an M code wait for the next line.
      {"G0X1*M3Y7*G1X2", {"line 1,0 2,7"}},
      {"G0X2*G3X0Y2I-2*F100*(NOTE)", {"polyline 2,0 ccw(0,0) 0,2"}},
      {"G0X2*G3X0Y2R-2", {"polyline 2,0 ccw(2,2) 0,2"}},
      {"G3X1Y0.0005J1000", {"line 0,0 1,0.001"}},
      {"M10*G0X2*G2X1Y1I2J1", {"polyline 2,0 cw(2,1) 1,1"}},
      {"(FORM=ACCURATE)*M10*G0X2*G2X1Y1I0J1", {"polyline 2,0 cw(2,1) 1,1"}},
      {"(EXCITECH)*G17*G1X1*X5(SKIPPED)*#X6", {"line 0,0 1,0"}},
      {"G6X2Y2I2", {"polyline 0,0 2,0 2,2"}},
      {"G5I1*J1*G91*G0X1*G1X1", {"line 2,0 3,0", "line 1,1 1,1", "line 1,0 1,1", "line 0,0 1,0"}},
  };
  for (const auto& [program, expected] : cases) EXPECT_EQ(drawn(program), expected) << program;
}

TEST_F(IsoReading, Labels) {
  struct Case {
    std::string program, expected;
    float height, width, angle;
  };
  // The M20 text starts 2 left of the point, and its height is 2 over the character count: 2 / 4 =
  // 0.5, with empty text counted as one character. Pen 4 turns a path into text in the same way:
  // length 6 over three letters gives height 2 and half that as width.
  const Case cases[] = {
      {"G0X5Y1*M20(1,2,3,ABCD)*M7(0)", "text 3,1 ABCD", 0.5F, 0.5F, 0},
      {"G0X5Y1*M20(1,2,3,\"\")*M7(0)", "text 3,1 ", 2, 2, 0},
      {"G0X5Y1*M18(30,0,AB)", "text 5,1 AB", 0.7F, 0.7F, 30},
      {"(UTX,NAME)*G0X1*G1Y1*Y3*G0", "text 1,0 NAME", 3, 1.5F, 90},
      {"%1(ABC)*G0X1D4*G1X7*M2", "text 1,0 ABC", 2, 1, 0},
      {"%*G0X1D4*G1X7*M2", "text 1,0 ", 6, 3, 0},
  };
  for (const auto& [program, expected, height, width, angle] : cases) {
    ASSERT_THAT(drawn(program), ElementsAre(expected)) << program;
    const TextStyle style = txtcom.style(onlyEntity().item);
    EXPECT_THAT((std::array{style.height, style.charWidth, style.angle}),
                ::testing::Pointwise(::testing::FloatNear(1e-4F), {height, width, angle}))
        << program;
  }
}

TEST_F(IsoReading, APenBesideARapidMoveIsForTheNextPath) {
  // Index 1 is the earlier path, as the newest entity comes first.
  drawn("G0D2*G1X1*G0X5D3*G1X6");
  EXPECT_EQ(entities().at(1).attributes.colour, 2);
  EXPECT_EQ(entities().at(0).attributes.colour, 3);
  // A T word there is for the path that the move ends too, and it is the pen from then on.
  drawn("G0D2*G1X1*G0X5T3*G1X6");
  for (const Entity& entity : entities()) EXPECT_EQ(entity.attributes.colour, 3);
  EXPECT_THAT(drawn("G0D2*G1X1T4*G0X5*G1X6"), ::testing::UnorderedElementsAre("text 0,0 ", "text 5,0 "));
}

TEST_F(IsoReading, Reports) {
  addOption(Option::Quiet);
  EXPECT_THAT(drawn("G1*G17X1"), ElementsAre("polyline 0,0 0,0 1,0"));
  // The unknown code is reported, yet the X1 beside it still moves. The warning flag must stay 0
  // although a message was written.
  EXPECT_EQ(messages(), " RDISO: UNKNOWN G CODE   17\n");
  EXPECT_EQ(CMDL.warningFlag, 0);

  EXPECT_EQ(rdiso("absent"), Status::BadInput);
  EXPECT_THAT(messages(), HasSubstr("RDISO:ERROR OPENING FILE absent.ISO"));
}

}  // namespace
}  // namespace dorvinal::testing
