/*
 * Checks the learning file, which keeps one line of measures per part file. A run loads it,
 * updates the lines of its entries and writes it back, sorted by name, after the last entry. Most
 * tests compare the file byte for byte, so widths, quotes and line ends matter as much as the
 * numbers. Others call gtprif() directly to see what is measured in a part file.
 */
#include "engine/learning.h"

#include "partmodel/part_file.h"
#include "platform/output_file.h"
#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

class Learning : public Batch {
 protected:
  static Outcome learn(std::string_view from, std::string_view to, const std::vector<std::string>& lines) {
    return run(from, to, lines, [] { CMDL.learningFile = "learn.dat"; });
  }
};

// Seven numbers of 12 characters and three counts of 6, each after a comma. One number with its
// comma takes 13 characters, which is why substr(13) further down drops the first.
const std::string noMeasures =
    ",       0.000,       0.000,       0.000,       0.000,       0.000,       0.000,       0.000,     0,     "
    "0,     0";

TEST_F(Learning, KeepsOneSortedLinePerPartFileOverTwoRuns) {
  // Lower case, missing quotes and a missing last line end are all accepted. The lines come back
  // in upper case, quoted and ended by CR LF.
  write("learn.dat", "a\n\"Z\"");
  write("p.dxf", Dxf().rectangle(0, 0, 10, 5).rectangle(1, 1, 2, 2).rectangle(20, 0, 1, 1));
  write("b.dxf", Dxf().rectangle(0, 0, 2, 1));
  // The same drawing is listed twice but must end up with a single line.
  const Outcome outcome = learn("dxf", "", {"p.dxf", "b.dxf", "p.dxf"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.log, HasSubstr("\n  LEARNING:P\n"));

  const std::string before =
      "\"A\"" + noMeasures + ",     0,     0,     0\r\n" +
      "\"B\",      -2.000,       6.000,       2.000,       1.000,       0.000,       0.000,       0.000,"
      "     1,     1,     0,     1,     1,     0\r\n";
  const std::string behind = "\"Z\"" + noMeasures + ",     0,     0,     0\r\n";
  // The area is -(50 - 4 + 1) = -47: the plate less its hole, plus the small separate part. The
  // cut length is 30 + 8 + 4 = 42 and the width 21. Three contours make two parts.
  EXPECT_EQ(
      read("learn.dat"),
      before +
          "\"P\",     -47.000,      42.000,      21.000,       5.000,       0.000,       0.000,       0.000,"
          "     3,     2,     0,     1,     1,     0\r\n" +
          behind);

  // A point is one mark, an open line one more and its length, a label frame 24 and three times its length.
  write(
      "p.dxf",
      Dxf().rectangle(0, 0, 10, 5).point(9, 4).layer(3).rectangle(1, 1, 4, 1).layer(4).rectangle(1, 3, 1, 1));
  EXPECT_EQ(learn("dxf", "", {"p.dxf"}).status, 0);
  EXPECT_EQ(
      read("learn.dat"),
      before +
          "\"P\",     -50.000,      30.000,      10.000,       5.000,       0.000,       0.000,      34.000,"
          "     1,     1,    26,     1,     1,     0\r\n" +
          behind);
}

TEST_F(Learning, EachCharacterOfATextIsAMark) {
  ASSERT_TRUE(import("dxf", "p.dxf", Dxf().rectangle(0, 0, 10, 5).text(1, 1, "AB 12")).clean());
  const PartFileMeasures measures = gtprif("p.TVS", {});
  // The blank counts as well.
  EXPECT_EQ(measures.markCount, 5);
  EXPECT_EQ(measures.contourCount, 1);
  EXPECT_FLOAT_EQ(measures.cutLength, 30);
}

// An empty part ahead of a real one must not change the count or the box. A file with nothing but
// the empty part counts as unreadable.
TEST_F(Learning, APartWithoutShapesAddsNothing) {
  ASSERT_TRUE(import("dxf", "p.dxf", Dxf().rectangle(0, 0, 10, 5)).clean());
  newPart.clear();
  auto file = OutputFile::replace("empty.TVS").value();
  wrtpar(file);
  ASSERT_TRUE(file.close());
  // Part files can be joined end to end into one file of several parts.
  write("both.TVS", read("empty.TVS") + read("p.TVS"));

  const PartFileMeasures measures = gtprif("both.TVS", {});
  EXPECT_EQ(measures.readStatus, 0);
  EXPECT_EQ(measures.partCount, 1);
  EXPECT_FLOAT_EQ(measures.area, -50);
  EXPECT_THAT(measures.box, BoxNear(0, 0, 10, 5));
  EXPECT_EQ(gtprif("empty.TVS", {}).readStatus, -1);
}

TEST_F(Learning, AnUnreadablePartFileKeepsItsMeasuresAndIsMarked) {
  write("learn.dat", "OLD,1.5\n");
  write("new.TVS", "no part file");
  // There is no old.TVS, and new.TVS cannot be parsed. Both lines end in -1, and the 1.5 already
  // known for the first is kept.
  EXPECT_EQ(learn("", "dxf", {"old.TVS", "new.TVS"}).status, -1);
  EXPECT_EQ(read("learn.dat"), "\"NEW\"" + noMeasures + ",     1,     1,    -1\r\n\"OLD\",       1.500" +
                                   noMeasures.substr(13) + ",     0,     0,    -1\r\n");
}

TEST_F(Learning, AFileThatCannotBeKeptWholeStaysUntouched) {
  write("p.dxf", Dxf().rectangle(0, 0, 2, 1));
  std::string tooMany;
  // 50,001 different names, more than the table takes. Writing back what was loaded would lose the
  // rest, so the run has to fail and leave the file alone.
  for (int number = 100'000; number < 150'001; ++number) tooMany += std::to_string(number) + '\n';
  write("learn.dat", tooMany);
  Outcome outcome = learn("dxf", "", {"p.dxf"});
  EXPECT_TRUE(outcome.status == -1 && outcome.warned);
  EXPECT_THAT(outcome.log, HasSubstr("LRNINT: EXCEEDED LIMIT OF LEARN DATA"));
  // Compared inside EXPECT_TRUE, so that a failure does not print some 350,000 characters twice.
  EXPECT_TRUE(read("learn.dat") == tooMany);

  write("learn.dat", "A\n");
  // Here the loading succeeds and the writing back fails. The entry itself is already done, so the
  // run warns but keeps status 0.
  setFaultProbe([](FileOperation operation, std::string_view path) {
    return operation == FileOperation::Write && path == "learn.dat";
  });
  outcome = learn("dxf", "", {"p.dxf"});
  EXPECT_TRUE(outcome.status == 0 && outcome.warned);
  EXPECT_THAT(outcome.log, HasSubstr("ERROR: CAN NOT WRITE FILE: learn.dat"));
  EXPECT_EQ(read("learn.dat"), "A\n");
}

}  // namespace
}  // namespace dorvinal::testing
