/*
 * Runs plotter commands through rdhpg and checks the figures, attributes, labels and messages they
 * leave. The reader keeps pen position, pen state, mode and style from one command to the next,
 * and stores a figure when something ends it, such as a lifted pen, so the order within each input
 * decides the result. The cases follow this state over several commands and records.
 */
#include "readers/drawing/rdhpg.h"

#include "support/reading.h"

namespace dorvinal::testing {
namespace {

class Plot : public Reading {
 protected:
  static std::vector<std::string> plot(std::string_view commands) {
    EXPECT_EQ(readWith(rdhpg, "hpg", commands), Status::Ok);
    return geometry();
  }
};

TEST_F(Plot, CommandsDrawFigures) {
  // A figure begun by lowering the pen holds its start twice, and 1000 units make 1. After FL2000
  // the pen at 500,500 lies at 2.5,0.5; the relative moves lead to 3.5,0.5 and 3.5,0.25, and PA0,0
  // returns to the shifted origin 2,0. After !RM the same 1000 units make 25. Commands from POST
  // up to the end of the START record draw nothing.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"PD1000,0,1000,1000", {"polyline 0,0 0,0 1,0 1,1"}},
      {"!RM;PD1,1\nPD1000,0", {"polyline 0,0 0,0 25,0"}},
      {"PU100,100;PD;PU;PA0,0PD0,500", {"line 0.1,0.1 0.1,0.1", "polyline 0,0 0,0 0,0.5"}},
      {"FL2000PU500,500;PR;PD1000,0,0,-250.;PA0,0", {"polyline 2.5,0.5 2.5,0.5 3.5,0.5 3.5,0.25 2,0"}},
      {"PD;PA10,,20", {"polyline 0,0 0,0 0.01,0 0.02,0"}},
      {"P D 1 000 , 2 000", {"polyline 0,0 0,0 1,2"}},
      {"PU0,0;AA0,1000,90;PU", {"polyline 0,0 ccw(0,1) 1,1"}},
      {"PU1000,0;PD;AR0,1000,-90,5", {"polyline 1,0 1,0 cw(1,1) 0,1"}},
      {"PR;AT1000,1000,1000,-1000", {"polyline 0,0 1,1 2,0"}},
      {"PU1000,1000;PD3000,0;CI500,5", {"arc 1.5,1 cw(1,1) 1.5,1", "polyline 1,1 1,1 3,0"}},
      {"IP0,0,9,9SC1,2,3,4SM*PW1LT2,1.5PGPD0,1000;VS9;PD5,5", {"polyline 0,0 0,0 0,1"}},
      {" POST\nPD9,9\nSTART PD8,8\nPD0,1000", {"polyline 0,0 0,0 0,1"}},
      // A new figure begins where the pen was lifted.
      {"PD1000,0;PU;PD1000,1000", {"polyline 0,0 0,0 1,0", "polyline 1,0 1,0 1,1"}},
      {"PD1000,0;IN;PD1000,1000", {"polyline 0,0 0,0 1,0", "polyline 1,0 1,0 1,1"}},
      // Neither no sweep nor a tiny one is a circle.
      {"AA0,1000,0;PA500,0;PD1000,0;AA1000,300,0.1", {"polyline 0.5,0 0.5,0 1.001,0"}},
      // A figure that the store drops leaves nothing to the next.
      {"FT100;PD1000,0,2000,2000;PU0,0;FT0;PD0,1000", {"polyline 0,0 0,0 0,1"}},
  };
  for (const auto& [commands, expected] : cases) {
    EXPECT_THAT(plot(commands), ::testing::UnorderedElementsAreArray(expected)) << commands;
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(Plot, AFigureTakesTheAttributesInForceAtItsEnd) {
  plot("SP2;PD1000,0;SP3;LT4;FT1,0.5,45;DF;PD0,1000");
  ASSERT_EQ(entities().size(), 2);
  for (const Entity& figure : entities()) {
    // The first figure starts with pen 2 but is stored with the values set before DF ends it. DF
    // also restores the defaults, which the second figure shows.
    EXPECT_EQ(figure.attributes, (figure.begin == Point{} ? Attributes{1, 3, 4} : Attributes{}));
  }
}

TEST_F(Plot, ALongRecordIsReadToItsEnd) {
  std::string commands = "PD";
  // The 2000 points make a single record of nearly 15000 characters, with a comma left over at its
  // end.
  for (int x = 10; x <= 20000; x += 10) commands += std::to_string(x) + ",0,";
  plot(commands);
  EXPECT_EQ(onlyEntity().end, (Point{20, 0}));
}

TEST_F(Plot, ALabelWaitsForTheNextMove) {
  EXPECT_THAT(plot("!ES\x02"
                   "051H25,0\n!ES A B\nC D  \nE\nF??G\nPU1000,2000;PU0,0\n!ES\nlost\nPU"),
              ElementsAre("text 1,2 ABC D;E;F"));
  EXPECT_EQ(onlyEntity().attributes, (Attributes{1, 12, 0}));
  EXPECT_FLOAT_EQ(txtcom.angle[1], -45);
  EXPECT_EQ(txtcom.height[1], 0.25F);
}

TEST_F(Plot, AnUnknownCommandOrARemarkEndsItsRecord) {
  // SP takes the 1, so the .5 is left as an unknown command and PD9,9 is dropped with the rest of
  // the record. The pen stays down, and the next record continues the same figure.
  EXPECT_THAT(plot("PD0,1000'a b\nSP1.5;PD9,9\nPD1000,1000"), ElementsAre("polyline 0,0 0,0 0,1 1,1"));
  EXPECT_EQ(messages(), " PD0,1000'ab\n RDHPG: UNKNOWN HPGL TYPE AT LINE     2\n .5\n");
  EXPECT_EQ(CMDL.warningFlag, 1);
}

}  // namespace
}  // namespace dorvinal::testing
