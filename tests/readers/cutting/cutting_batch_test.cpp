#include <filesystem>

#include "support/batch.h"
#include "support/part_file.h"

// Cutting-table files on their way through the whole batch, next to files that are missing, empty or cut off.

namespace dorvinal::testing {
namespace {

/// A plate with a label, and how its reader takes the same file when it is empty or cut off.
struct Sample {
  std::string code, reader, plate;
  double area;
  std::string label;
  std::string cutBefore;           ///< The first text that the cut-off file has lost.
  std::string whenCut, whenEmpty;  ///< The reader's message, which fails the entry; empty where it reads on.
};

const Sample samples[] = {
    {"GGT", "RDGER", "M31*PLATE*M31*X0Y0M15*M14*X4000*Y2000*X0*Y0*M15*", 8, "PLATE", "TE*",
     "RDGER: UNEXPECTED EOF FOUND ON INPUT DATA", ""},
    {"CPD", "RDCPD",
     "N001-01-01M19(MATERIAL=STEEL)\nN001-01-01M12(B;P1)\nN001-01-01G01X0Y0\nN001-01-01G01X10.Y0\n"
     "N001-01-01G01X0Y4.0\nN001-01-01G01X0Y0\nN001-01-01M30\n",
     20, "MATERIAL=STEEL;B;P1;STEEL;0;0;ST", "01G01X0Y0\n", "", ""},
    {"csv", "RDCSV", "Grating type,,,19W4 (1-1/4x3/16) A36 Galv\r\n,1,A,1,0,1,0,1\nTOTAL\n", 144, "A",
     "TOTAL", "RDCSV: UNEXPECTED EOF FOUND ON INPUT DATA", ""},
    {"BNF", "RDBNF",
     "\n *  DASH: DASH\n\n\n\n\n   MODEL: A100\n * WARNING * thin\n FLAT PATTERN:\n**********\n START OF PLY "
     "TABLE\n9 9 0\n FLAT PATTERN:\n  DASH-3 LEFT SKIN\n\n START 3 1\n\n END 3 2\n\n\n"
     "0 0 0\n4 0 0\n4 2 0\n0 2 0\n0 0 0\n1 0.5 1\n2 0.5 1\n1 1.5 1\n1 0.5 99",
     7.5, "A100 LEFT SKIN 1", "2 0.5", "RDBNF: UNEXPECTED EOF FOUND WHEN READING GEOMETRY AT    26",
     "RDBNF: UNEXPECTED EOF FOUND WHEN READING TEXT AT LINE"},
    {"BXF", "RDBXF",
     "ENTITIES {\nPOLYLINE {\nCLOSED TRUE\nVERTEX {\nPTB 0 0\n}\nVERTEX {\nPTB 4 0\n}\nVERTEX {\nPTB 4 2\n}\n"
     "VERTEX {\nPTB 0 2\n}\n}\n}\n",
     8, "", "VERTEX {\nPTB 4 2", "RDBXF: UNEXPECTED EOF FOUND ON INPUT DATA    10", ""},
};

/// The lines that the batch wrote while it converted one entry.
std::string entryLog(const std::string& log, const std::string& name) {
  const std::size_t start = log.find(join("CONVERTING:", name, '\n'));
  if (start == log.npos) {
    ADD_FAILURE() << "the batch did not convert " << name;
    return "";
  }
  return log.substr(start, log.find("CONVERTING:", start + 1) - start);
}

using CuttingBatch = Batch;

TEST_F(CuttingBatch, EachFormatGivesItsPartAfterMissingEmptyAndCutOffFiles) {
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.code);
    for (const char* earlier : {"empty.TVS", "cut.TVS"}) std::filesystem::remove(earlier);
    write("empty", "");
    write("cut", sample.plate.substr(0, sample.plate.find(sample.cutBefore)));
    write("plate", sample.plate);
    const Outcome outcome =
        run(sample.code, "", {"gone", "empty", "cut", "plate"}, [] { CMDL.inputKind = 1; });
    EXPECT_TRUE(outcome.warned);

    EXPECT_THAT(entryLog(outcome.log, "gone"), HasSubstr(join(sample.reader, ":ERROR OPENING FILE gone")));
    for (const auto& [entry, message] : {std::pair{"empty", sample.whenEmpty}, {"cut", sample.whenCut}}) {
      const std::string log = entryLog(outcome.log, entry);
      if (message.empty()) {
        EXPECT_THAT(log, Not(HasSubstr("UNEXPECTED EOF"))) << entry;
      } else {
        EXPECT_THAT(log, HasSubstr(message)) << entry;
        EXPECT_FALSE(exists(join(entry, ".TVS"))) << entry;
      }
    }

    const tvs::Part part = tvs::onlyPart("plate.TVS");
    EXPECT_NEAR(part.netArea(), sample.area, 1e-3);
    if (!sample.label.empty()) {
      EXPECT_THAT(part.texts(), ::testing::Contains(sample.label));
    }
  }
}

}  // namespace
}  // namespace dorvinal::testing
