#include "nc/apt/rdapt.h"

#include <map>
#include <numbers>

#include "run/options.h"
#include "setup/dflint.h"
#include "store/entities.h"
#include "support/part_file.h"
#include "support/reading.h"
#include "support/tools.h"
#include "tooling/tolint.h"

namespace dorvinal::testing {
namespace {

/// A plate of 8 by 6 whose right side is a half circle.
constexpr std::string_view roundedPlate =
    "CUTOUT/ON\nGOTO / 0, 0, 0\ngoto/8,$\n 0,0\nINDIRV/1,0,0\n"
    "TLON,GOFWD/(CIRCLE/8,3,0,3),ON,(LINE/8,3,0,8,6,0)\nGODLTA/-8,0,0\nGOTO/0,0,0\n";

using AptBatch = Batch;

TEST_F(AptBatch, EveryCodeGivesThePlateEvenWithoutFini) {
  for (const char* code : {"apt", "APT", "APTE", "apte", "APTL", "aptl"}) {
    SCOPED_TRACE(code);
    const Outcome outcome = import(code, "plate.cl", join("PPRINT/TYPE,AL\nPPRINT/GAGE,063\n", roundedPlate));
    EXPECT_TRUE(outcome.clean()) << outcome;
    // APTL cuts with its base line kind, that of a perimeter, which is offset to the left.
    const double grown = isAnyOf(code, {"APTL", "aptl"}) ? -0.125 : 0;
    const tvs::Part part = tvs::onlyPart("plate.TVS");
    EXPECT_THAT(part.outer().box, BoxNear(-grown, -grown, 11 + grown, 6 + grown));
    const double radius = 3 + grown;
    EXPECT_NEAR(part.netArea(), (8 + grown) * 2 * radius + std::numbers::pi * radius * radius / 2, 1e-2);
  }
}

TEST_F(AptBatch, OneProgramLeavesNothingToTheNext) {
  write("first.cl",
        join("TRACUT/(MATRIX/TRANSL,100,0,0)\nFEATUR/STEP\nMODE/REAR\n", roundedPlate, "CYCLE/TAP\n"));
  write("second.cl", roundedPlate);
  EXPECT_TRUE(run("APT", "", {"first.cl", "second.cl"}).clean());
  EXPECT_THAT(tvs::onlyPart("first.TVS").outer().box, BoxNear(100, 0, 111, 6));
  EXPECT_THAT(tvs::onlyPart("second.TVS").outer().box, BoxNear(0, 0, 11, 6));
  expectReadAlike("APT", {"first.cl", "second.cl"});
}

TEST_F(AptBatch, AProgramCutOffAnywhereIsStillRead) {
  const std::string program =
      join("PARTNO PLATE\nPPRINT/TYPE,AL\n", roundedPlate, "CYCLE/DRILL,0.5\nGOTO/1,1,0\nFINI\n");
  for (std::size_t length = 0; length < program.size(); length += 5) {
    const Outcome outcome = import("APTE", "plate.cl", program.substr(0, length));
    EXPECT_NE(outcome.status, 1) << program.substr(0, length) << outcome;
  }
}

TEST_F(AptBatch, HitsBecomeTheOutlinesOfTheirTools) {
  write("TOOLMAN.DAT", toolLine("R", "1-5;7", "R;ROUND;1") + toolLine("S", "6", "S;SQUARE;2"));
  const Outcome outcome =
      import("APTE", "plate.cl",
             join("INSERT/LOADTL/7,2,3\nINSERT/LOADTL/6,5,3\nINSERT/LOADTL/9,7,1\n", roundedPlate));
  EXPECT_THAT(outcome.log, HasSubstr("WARNING: TOOL COLOR:           9           2\n"));
  std::map<int, tvs::Bounds> boxes;
  for (const tvs::Shape& shape : tvs::onlyPart("plate.TVS").shapes)
    boxes[shape.segments.at(0).colour] = shape.box;
  EXPECT_THAT(boxes[7], BoxNear(1.5, 2.5, 2.5, 3.5));
  EXPECT_THAT(boxes[6], BoxNear(4, 2, 6, 4));
}

class AptReading : public Reading {
 protected:
  static std::vector<std::string> drawn(std::string_view program, std::string_view code = "APT") {
    EXPECT_EQ(readWith(rdapt, code, program), Status::Ok);
    return geometry();
  }
};

TEST_F(AptReading, Paths) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"GOTO/1,1,0\nGOTO/2,2,0", {}},
      // Moves with the tool up part the paths, and neither plunge nor retract is kept.
      {"RAPID\nGOTO/9,9,2\nGOTO/1,1,2\nGOTO/1,1,0\nGOTO/2,1,0\nGOTO/2,1,2\nGOTO/5,5,2\nGOTO/5,5,0\nGOTO/"
       "6,5,0",
       {"polyline 5,5 5,5 6,5", "polyline 1,1 1,1 2,1"}},
      {"RAPID\nGOTO/1,1,0\nGOTO/2,1,0\nSPINDL/900\nGOTO/3,1,0\nGOTO/4,1,0\nFINI\nGOTO/5,5,0",
       {"polyline 3,1 3,1 4,1"}},
      {"RAPID\nSTATON/LOAD,ON\nGOTO/1,1,0\nGOTO/2,1,0", {}},
      {"PERIF/ON\nGOTO/0,0,1\nGOTO/4,0,1", {"polyline 0,0.125 0,0.125 4,0.125"}},
      // An arc that opens a path starts where the tool is.
      {"SET=POINT/1,0,0\nRAPID\nINDIRP/(POINT/1,-5,0)\nTLON,GOFWD/(CIRCLE/CENTER,(POINT/0,0,0),$\n"
       "(POINT/0,1,0)),ON,(LINE/0,0,0,0,-9,0)",
       {"polyline 1,0 1,0 cw(0,0) 0,-1"}},
      {"RAPID\nTRACUT/(MATRIX/XROT,90)\nGOTO/1,0,0\nTRACUT/NOMORE\nGOTO/1,0,0", {"polyline 0,1 0,1 1,0"}},
      {"RAPID\nTRACUT/LAST,(MATRIX/XROT,-90)\nGOTO/1,0,0\nGOTO/1,2,0", {"polyline 0,-1 0,-1 2,-1"}},
      // A matrix without its offsets only ends the one before it.
      {"RAPID\nTRACUT/(MATRIX/XROT,90)\nTRACUT/(MATRIX/0,1,0,-1,0,0,0,0,1)\nGOTO/1,0,0\nGOTO/2,0,0",
       {"polyline 1,0 1,0 2,0"}},
      // Twelve numbers give the columns of the matrix, each followed by one coordinate of the offset.
      {"RAPID\nTRACUT/(MATRIX/0,1,0,5,-1,0,0,7,0,0,1,0)\nGOTO/1,0,0\nGOTO/2,0,0", {"polyline 5,8 5,8 5,9"}},
      // In a cutout a rapid move goes by the last switch word: ON drops the path so far, any other ends the
      // cutout.
      {"CUTOUT/ON\nGOTO/0,0,0\nGOTO/1,0,0\nBOUNDS/OFF,1,ON,2\nRAPID\nGOTO/5,5,0\nGOTO/6,5,0",
       {"polyline 5,5 5,5 6,5"}},
      {"CUTOUT/ON\nGOTO/0,0,0\nGOTO/1,0,0\nBOUNDS/ON,1,OFF\nRAPID\nGOTO/5,5,0\nGOTO/6,5,0",
       {"polyline 0,0 0,0 1,0"}},
      {"RAPID\nTRACUT/(MATRIX/0,1,0,10,-1,0,0,20,0,0,1,0)\nGOTO/1,0,0\nGODLTA/0,2,0",
       {"polyline 10,21 10,21 8,21"}},
  };
  for (const auto& [program, expected] : cases) EXPECT_EQ(drawn(program), expected) << program;
  EXPECT_EQ(messages(), "");
}

TEST_F(AptReading, SwitchesGiveThePathItsAttributes) {
  const std::pair<std::string, Attributes> cases[] = {
      {"CUTOUT/ON", {1, 13, 15}},
      {"PERIF/ON", {0, 15, 15}},
      {"LOADTL/7.9\nSTATON/MANUAL,ON,3\nRAPID", {5, 7, 3}},
      {"FEATUR/FEACUT\nSPINDL/ON", {4, 0, 0}},
      {"INSERT//(PROFILE)", {1, 0, 0}},
      {"CANON/ON\n$$ OUTSIDE PROFILE $", {1, 13, 15}},
  };
  for (const auto& [opening, expected] : cases) {
    drawn(opening + "\nGOTO/0,0,0\nGOTO/1,0,0\n");
    EXPECT_EQ(onlyEntity().attributes, expected) << opening;
  }
}

TEST_F(AptReading, AnAptlPathTakesTheLineKindOfItsHead) {
  const std::pair<std::string, Attributes> cases[] = {
      {"HEAD/DOWN", {4, 0, 1}}, {"SELCTL/TAP", {5, 15, 0}}, {"LOADTL/7\n$$ PERIMETER", {1, 0, 1}}};
  for (const auto& [opening, expected] : cases) {
    drawn(opening + "\nRAPID\nGOTO/0,0,0\nGOTO/1,0,0\n", "APTL");
    EXPECT_EQ(entities().at(1).attributes, expected) << opening;
  }
}

TEST_F(AptReading, StepsOnTheRearSideAreUpsideDown) {
  drawn("TRACUT/(MATRIX/TRANSL,10,0,0.25)\nFEATUR/STEP\nMODE/REAR\nRAPID\nGOTO/0,0,0.5\nGODLTA/1,0,0.5\n");
  EXPECT_THAT(geometry(), ElementsAre("polyline 10,0 10,0 11,0"));
  EXPECT_FLOAT_EQ(onlyEntity().begin.z, -0.75F);
  EXPECT_FLOAT_EQ(onlyEntity().end.z, -1.25F);
}

TEST_F(AptReading, MaterialAndStartPointSetTheClearance) {
  write("NESTDFLT.DAT", "AL125,0.125\n");
  dflint("NESTDFLT.DAT");
  const std::string moves = "\nRAPID\nGOTO/0,0,0.4\nGOTO/1,0,0.4\n";
  EXPECT_EQ(drawn("MATRL/STEEL\nFROM/0,0,0,0,0,0.3" + moves).size(), 1);
  EXPECT_THAT(drawn("MATRL/L125" + moves), IsEmpty());
  EXPECT_THAT(drawn("MULTAX\nFROM/0,0,0,0,0,0.3" + moves), IsEmpty());
}

TEST_F(AptReading, Cycles) {
  struct Case {
    std::string cycle;
    std::vector<std::string> expected;
    float height;
  };
  const Case cases[] = {
      {"CYCLE/DRILL,0.5,IPM,10", {"arc 1.005,1 cw(1,1) 1.005,1", "line 1,0.996 1,1.004"}, -0.5F},
      {"CUTTER/1\nCYCLE/DRILL,0.02,0.1", {"arc 1.5,1 cw(1,1) 1.5,1", "line 1,0.6 1,1.4"}, 0.035F},
      {"CYCLE/SBOLT,1,5,90", {"arc 1,0.5 cw(1,1) 1,0.5", "line 1,1 1,0.6"}, 105},
      {"CYCLE/CIRCUL,2,0,0,7", {"arc 2,1 cw(1,1) 2,1", "line 0.2,1 1.8,1", "line 1,0.2 1,1.8"}, 7},
      {"TURRET/1,2,0.5\nCYCLE/DRILL,3", {"arc 1.25,1 cw(1,1) 1.25,1"}, 0},
      {"CYCLE/TAP", {"line 1,1 1,1"}, 0},
  };
  for (const auto& [cycle, expected, height] : cases) {
    EXPECT_EQ(drawn(cycle + "\nGOTO/1,1,0\n"), expected) << cycle;
    EXPECT_NEAR(entities().at(0).begin.z, height, 1e-5) << cycle;
  }
  EXPECT_THAT(drawn("CYCLE/DRILL\nCYCLE/BORE\nGOTO/1,1,0"), IsEmpty());

  addOption(Option::ChainPoints);
  EXPECT_THAT(drawn("CYCLE/TAP\nGOTO/1,1,0\nSTATON/FCOVER,ON\nGOTO/2,2,0"), ElementsAre("line 2,2 2,2"));
}

TEST_F(AptReading, AptlNamesThePartAndLooksUpItsDrills) {
  write("TOOLMAN.DAT", toolLine("D", "103", "DRILL", 0.5));
  tolint("TOOLMAN.DAT");
  const std::string program = padded("PARTNO", 37) + padded(" 12A-7 X", 15) +
                              "B\nPPRINT/GAGE,063\nSELCTL/DRILL\nTOOLNO/3\nCYCLE/DRILL\nGOTO/1,1,0\n";
  EXPECT_THAT(drawn("PPRINT/TYPE,2024 T3\n" + program, "APTL"),
              ElementsAre("text 0,0 12A-7,B,2024 T3-063", "arc 1.25,1 cw(1,1) 1.25,1"));
  EXPECT_EQ(entities().at(1).attributes, (Attributes{5, 103, 0}));
  EXPECT_EQ(messages(), "");

  EXPECT_EQ(drawn(program, "aptl").at(0), "text 0,0 12A-7,B,BOGUS-MATERIAL");
  EXPECT_THAT(messages(), HasSubstr("RDAPT: NO MATERIAL TYPE OR GAGE FOUND IN FILE."));
}

TEST_F(AptReading, JointMarkersLieOnTheScaledPaths) {
  CMDL.scaleFactor = 2;
  CMDL.mirrorX = 1;
  EXPECT_THAT(drawn("RAPID\nGOTO/0,0,0\nGOTO/4,2,0\nINSERT/HEAD/OFF\nGOTO/4,2,0\nGOTO/8,0,0\n", "APTE"),
              ElementsAre("line -2,1 -2,1", "polyline -2,1 -2,1 -4,0", "polyline 0,0 0,0 -2,1"));
}

TEST_F(AptReading, Reports) {
  drawn("\nBAREWORD\nFEDRAT/10\nREMARK A/B\nHEAD/DOWN\nWIBBLE/1,$\n2\nGOTO/1,$");
  EXPECT_EQ(messages(), " RDAPT: UNKNOWN APT COMMAND:WIBBLE AT LINE:     7\n");
  EXPECT_EQ(rdapt("absent"), Status::BadInput);
  EXPECT_THAT(messages(), HasSubstr("ERROR OPENING FILE absent\n"));
}

TEST_F(AptReading, APathTooLongForTheStoreIsNotLoadedInPart) {
  std::string program = "PERIF/ON\n";
  for (int x = 0; x < 33000; ++x) program += join("GOTO/", std::to_string(x), ",0,0\n");
  EXPECT_THAT(drawn(program), IsEmpty());
  EXPECT_THAT(messages(), HasSubstr("POLYLINE DATA LIMITS HAVE BEEN EXCEEDED"));
}

}  // namespace
}  // namespace dorvinal::testing
