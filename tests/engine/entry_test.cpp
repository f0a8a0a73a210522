/*
 * Converts small real inputs in whole batches and reads back the part files to see what became of
 * each entry. Besides the geometry, the tests check where results go, which inputs survive and
 * which status and settings remain.
 */
#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

class BatchEntry : public Batch {
 protected:
  static Dxf plate() { return Dxf().rectangle(0, 0, 10, 5); }
};

TEST_F(BatchEntry, TheFirstFailureIsTheStatusAndTheBatchGoesOn) {
  write("good.dxf", plate());
  // The status of the missing file alone, which the longer batch below must report even though its
  // last entry succeeds.
  const int failure = run("dxf", "", {"missing.dxf"}).status;
  EXPECT_NE(failure, 0);
  EXPECT_EQ(run("dxf", "", {"missing.dxf", "good"}).status, failure);
  EXPECT_THAT(tvs::onlyPart("good.TVS").outer().box, BoxNear(0, 0, 10, 5));
}

TEST_F(BatchEntry, AWindowsPathNamesThePartAfterItsFile) {
  write("Drawings/PLATE.DXF", plate());
  const Outcome outcome = run("DXF", "", {"Drawings\\PLATE.DXF"});
  EXPECT_THAT(outcome.log, HasSubstr("CONVERTING:Drawings\\PLATE.DXF\n"));
  EXPECT_EQ(tvs::onlyPart("PLATE.TVS").name, "PLATE");
}

TEST_F(BatchEntry, ThePartFileGoesWhereTheSettingsSay) {
  write("in/a.dxf", plate());
  // Writing a file here makes sure that the output directory exists.
  write("out/keep", "");
  run("dxf", "tvs", {"in/a.dxf"}, [] { CMDL.outputDirectory = "out"; });
  run("dxf", "", {"in/a.dxf"}, [] { CMDL.partsToOutputDirectory = 1; });
  EXPECT_TRUE(exists("out/a.TVS"));
  EXPECT_TRUE(exists("in/a.TVS"));
  EXPECT_FALSE(exists("a.TVS"));
}

TEST_F(BatchEntry, OnlyAConvertedCopyIsDeleted) {
  write("in/a.dwg", "the user's own");
  write("in/a.dxf", plate());
  write("in/b.dxf", plate());
  // The DXF beside "a.dwg" counts as its converted copy and is deleted after use; "b.dxf" is named
  // by the user and stays.
  EXPECT_TRUE(run("DWG", "", {"in/a.dwg", "in/b.dxf"}).clean());
  EXPECT_THAT(files("in"), ElementsAre("a.dwg", "b.dxf"));
  EXPECT_TRUE(exists("a.TVS"));
}

TEST_F(BatchEntry, TheMeasuringPassLeavesNoTrace) {
  write("rules.txt", "");
  // The extra line lies on the lower edge of the plate, which brings the note on duplicate
  // segments.
  write("a.dxf", plate().line(0, 0, 10, 0));
  // The rule file "." lets the line bring its own rules and the base name "OUT".
  const Outcome outcome = run("dxf", "", {"OUT,rules.txt,a.dxf,A=1"}, [] { CMDL.ruleFile = "."; });
  EXPECT_THAT(outcome.log, HasSubstr(" NOTE:00001 DUPLICATE SEGMENTS FOUND ON SHAPE\n"));
  EXPECT_EQ(CMDL.optionWord, 0);
  EXPECT_TRUE(exists("OUT.TVS"));

  // A file of pieces is measured from its first piece on, and then read piece by piece.
  write("marker.cgs",
        "LINE PFRONT101 0 5100\n0 0 0 4000 0 0 4000 2000 0\n0 2000 0 0 0 0\n"
        "LINE PSLEEVE01 0 4100\n0 0 0 3000 0 0 0 2000 0\n0 0 0\nTERMINATE\n");
  EXPECT_EQ(run("CGSE", "", {"marker.cgs"}, [] { CMDL.ruleFile = "rules.txt"; }).status, 0);
  EXPECT_TRUE(exists("PFRONT1.TVS"));
  EXPECT_TRUE(exists("PSLEEVE.TVS"));
}

TEST_F(BatchEntry, ACadExportIsKeptAndListed) {
  write("a.dxf", plate());
  const Outcome outcome = run("dxf", "cad", {"a.dxf"});
  EXPECT_TRUE(outcome.clean()) << outcome;
  // The list holds the path in quotes and ends its line with a carriage return and a line feed.
  EXPECT_EQ(read("CADRA.LIS"), "\"./a.CDL\"\r\n");
  EXPECT_TRUE(exists("a.CDL"));
}

}  // namespace
}  // namespace dorvinal::testing
