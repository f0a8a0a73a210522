/*
 * Checks how part files are merged, either as a single entry placed once or on a grid, or as a
 * list whose lines each give a place in a common target. A third form writes lines of text into
 * the labels of a part. The fixture imports a sheet and a small tab, and the tests compare the
 * merged file with them by geometry or by bytes. The global firstMergeCall decides whether a
 * listed merge starts its target anew or appends to it. The last two tests demand that a failed
 * merge leaves the files as they were.
 */
#include "engine/merge.h"

#include "partmodel/part_file.h"
#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

class Merge : public Batch {
 protected:
  // Set anew for each test, because the flag is global and both the runs and the tests change it.
  Merge() {
    firstMergeCall = 1;
    import("dxf", "sheet.dxf", Dxf().rectangle(0, 0, 400, 200));
    import("dxf", "tab.dxf", Dxf().rectangle(0, 0, 10, 5).circle(2, 2, 1).text(5, 2, "TAB", 0.25, 30));
  }

  /// Merges one entry, without a list.
  static Outcome mergeOne(const std::string& entry, const std::string& target, const Adjust& more = [] {}) {
    // With listMode at 0, batchListFile names the entry itself. The extra settings come last and
    // can override the others.
    return run("", "", {}, [&] {
      CMDL.listMode = 0;
      CMDL.batchListFile = entry;
      CMDL.mergeEnabled = 1;
      CMDL.mergeTarget = target;
      more();
    });
  }

  static Outcome mergeList(std::string_view from, const std::vector<std::string>& lines,
                           const std::string& target) {
    return run(from, "", lines, [&] { CMDL.mergeEnabled = 1, CMDL.mergeTarget = target; });
  }

  /// A part whose shapes are the given texts.
  static void writeTexts(const std::string& name, const std::vector<std::string>& texts) {
    newPart.clear();
    sortin.partName = "TAG";
    // Each text gets a shape of its own.
    for (const std::string& text : texts) {
      newPart.addShape();
      newPart.addText({7, 8}, text, {.height = 2}, {LineKind::label, 5, 0}, "BARCODE");
    }
    auto file = OutputFile::replace(name).value();
    wrtpar(file);
    ASSERT_TRUE(file.close());
  }
};

TEST_F(Merge, PlacesTheTargetOnAGridRowByRow) {
  // The numbers are in the scaled unit and are halved by the factor of 2: borders of 20 and 8
  // become 10 and 4, spacings of 200 and 50 become 100 and 25. The lower-case first line does not
  // change the three columns.
  write("grid", "xcount:9\r\nXCOUNT:3\nYCOUNT:2\nXBORDER:20\nYBORDER:8\nXSPACING:200\nYSPACING:50\nOTHER:1");
  const Outcome outcome = mergeOne("sheet", "tab", [] { CMDL.gridFile = "grid", CMDL.scaleFactor = 2; });
  EXPECT_TRUE(outcome.clean()) << outcome;
  EXPECT_THAT(outcome.log, HasSubstr(" MERGING:tab\n"));

  const auto parts = tvs::workpieces("sheet.TVS");
  // The sheet itself and 3 * 2 copies of the tab.
  ASSERT_EQ(parts.size(), 7);
  EXPECT_THAT(parts[0].outer().box, BoxNear(0, 0, 400, 200));
  for (int cell = 0; cell < 6; ++cell) {
    // Cell 4, for example, is in column 1 of row 1 and starts at 110, 29.
    const int x = 10 + cell % 3 * 100;
    const int y = 4 + cell / 3 * 25;
    const tvs::Part& part = parts[cell + 1];
    EXPECT_THAT(part.outer().box, BoxNear(x, y, x + 10, y + 5));
    EXPECT_THAT(part.holes().at(0).segments.at(0).centre, PointNear(x + 2, y + 2));
    EXPECT_THAT(part.labels().at(0).at, PointNear(x + 5, y + 2));
  }
  // The scratch file must be gone after a success.
  EXPECT_FALSE(exists("MERGE.DIR"));
}

TEST_F(Merge, ANamedScratchFileTakesTheResultEvenWhenItIsAnInput) {
  // Both inputs are read beforehand, because the merge overwrites one of them.
  const std::string sheet = read("sheet.TVS");
  const std::string tab = read("tab.TVS");
  EXPECT_TRUE(mergeOne("sheet.TVS", "tab.TVS", [] { CMDL.mergeScratch = "tab.TVS"; }).clean());
  EXPECT_EQ(read("sheet.TVS"), sheet);
  // Without a shift the result is simply the bytes of one file after those of the other.
  EXPECT_EQ(read("tab.TVS"), sheet + tab);
}

TEST_F(Merge, AnInputWithTheNameOfTheOwnScratchFileIsRefusedAndKept) {
  const std::string tab = read("tab.TVS");
  write("MERGE.DIR", tab);
  EXPECT_EQ(mergeOne("sheet", "MERGE.DIR").status, -1);
  EXPECT_EQ(mergeOne("MERGE.DIR", "sheet").status, -1);
  EXPECT_EQ(read("MERGE.DIR"), tab);
}

// The twelve texts are a heading and eleven rows of dots. Mode 1 fills the ten after the heading,
// blanking those it has no line for, and leaves the twelfth. Mode 2 leaves a part with just the
// given lines.
TEST_F(Merge, LabelLinesFillTheBlockOfTheFirstPartOrBecomeTheLastPart) {
  std::vector<std::string> texts(12, "....");
  texts.front() = "HEAD  ";
  writeTexts("tag.TVS", texts);
  write("labels", "ORDER 17  \r\nSTEEL\n3");
  const auto label = [](int mode) {
    // No such grid file exists. Label modes do not open it, whereas an ordinary merge would fail.
    return mergeOne("tag", "labels", [=] { CMDL.mergeMode = mode, CMDL.gridFile = "ignored"; });
  };

  EXPECT_TRUE(label(1).clean());
  EXPECT_THAT(tvs::onlyPart("tag.TVS").texts(),
              ElementsAre("HEAD", "ORDER 17", "STEEL", "3", "", "", "", "", "", "", "", "...."));

  EXPECT_TRUE(label(2).clean());
  const tvs::Part column = tvs::onlyPart("tag.TVS");
  EXPECT_THAT(column.texts(), ElementsAre("ORDER 17", "STEEL", "3"));
  EXPECT_THAT(column.labels().at(2).at, PointNear(0, -13));
  EXPECT_EQ(column.labels().at(2).font, "BARCODE");

  const std::string before = read("tag.TVS");
  // The part now has just three texts and so no block to fill. That is a warning, not an error,
  // and the file stays as it is.
  const Outcome noBlock = label(1);
  EXPECT_TRUE(noBlock.status == 0 && noBlock.warned);
  EXPECT_THAT(noBlock.log, HasSubstr("MERGE FILE: NO LABEL TEXT FOUND ON PART:TAG"));
  EXPECT_EQ(read("tag.TVS"), before);
}

TEST_F(Merge, AListPlacesEachDrawingByItsOwnLineAndLaterRunsAppend) {
  // Not a part file. The first entry of the first run must replace it instead of appending to it.
  write("nest.TVS", "left by another process");
  const Outcome outcome = mergeList("dxf", {"tab.dxf,50,20,90", "tab.dxf,100"}, "nest.TVS");
  EXPECT_TRUE(outcome.status == 0 && outcome.warned) << outcome;
  auto parts = tvs::workpieces("nest.TVS");
  ASSERT_EQ(parts.size(), 2);
  // The tab is turned clockwise about its origin and then moved: its hole at 2, 2 goes to 2, -2
  // and then to 52, 18. The label's angle becomes 30 - 90 = -60.
  EXPECT_THAT(parts[0].outer().box, BoxNear(50, 10, 55, 20));
  EXPECT_THAT(parts[0].holes().at(0).segments.at(0).centre, PointNear(52, 18));
  EXPECT_NEAR(parts[0].labels().at(0).angle, -60, 1e-4);
  // The second line gives no y and no angle, and both count as 0.
  EXPECT_THAT(parts[1].outer().box, BoxNear(100, 0, 110, 5));
  EXPECT_TRUE(exists("tab.dxf"));

  // The target is its own input. Its two parts are read and appended 100 higher, which makes four.
  EXPECT_EQ(mergeList("", {"nest.TVS,0,100"}, "nest.TVS").status, 0);
  parts = tvs::workpieces("nest.TVS");
  ASSERT_EQ(parts.size(), 4);
  EXPECT_THAT(parts[3].outer().box, BoxNear(100, 100, 110, 105));

  EXPECT_EQ(mergeList("", {"tab"}, "other.TVS").status, 0);
  EXPECT_EQ(read("other.TVS"), read("tab.TVS"));
}

TEST_F(Merge, ThatCannotReadItsInputsChangesNoFile) {
  const std::string sheet = read("sheet.TVS");
  // One whole part followed by the first 40 characters of another, so reading fails after a good
  // start.
  const std::string cutOff = sheet + sheet.substr(0, 40);
  write("cut.TVS", cutOff);
  // Makes the listed merges append, so they have to read their target too.
  firstMergeCall = 0;
  // Taken before MERGE.DIR is written, so the final comparison also demands that this leftover is
  // removed.
  const auto names = files();
  write("MERGE.DIR", "left by an earlier run");

  // The elements of a braced list are evaluated in order, so all ten merges have run before the
  // first check. The files are compared once, after all of them.
  const std::pair<Outcome, const char*> failures[] = {
      {mergeOne("none", "tab"), "MERGE FILE: CAN NOT OPEN INPUT FILE:none"},
      {mergeOne("sheet", "none"), "MERGE FILE: CAN NOT OPEN INPUT FILE:none"},
      {mergeOne("sheet", "tab", [] { CMDL.gridFile = "none"; }), "MERGE FILE: CAN NOT OPEN GRID FILE:none"},
      {mergeOne("sheet", "tab", [] { CMDL.mergeScratch = "no/s"; }),
       "MERGE FILE: CAN NOT OPEN TEMP FILE:./no/s"},
      {mergeOne("sheet", "cut"), "MERGE FILE: ERROR READING MERGE FILE:cut"},
      {mergeOne("cut", "tab"), "MERGE FILE: ERROR READING MERGE FILE:cut"},
      {mergeList("", {"cut"}, "sheet.TVS"), "MERGE FILE: ERROR READING MERGE FILE:cut"},
      {mergeList("", {"sheet"}, "cut.TVS"), "MERGE FILE: ERROR READING MERGE FILE:cut.TVS"},
      {mergeList("", {"sheet"}, "no/t"), "MERGE FILE: CAN NOT OPEN INPUT FILE:no/tno/t"},
      {mergeList("", {"sheet"}, ""), "MERGE FILE: CAN NOT OPEN INPUT FILE:\n"}};
  for (const auto& [outcome, message] : failures) {
    EXPECT_EQ(outcome.status, -1) << message;
    EXPECT_THAT(outcome.log, HasSubstr(message));
  }
  EXPECT_EQ(files(), names);
  EXPECT_EQ(read("sheet.TVS"), sheet);
  EXPECT_EQ(read("cut.TVS"), cutOff);
}

TEST_F(Merge, ThatCannotWriteChangesNoFile) {
  // Static, so that the probe can use it without a capture.
  static int operationsLeft;
  const std::string sheet = read("sheet.TVS");
  const auto names = files();
  firstMergeCall = 0;
  setFaultProbe(
      [](FileOperation, std::string_view path) { return !contains(path, "TEST.") && operationsLeft-- == 0; });

  // A single merge creates, writes, closes and renames two files; a listed one appends in three steps.
  for (int failing = 0; failing < 11; ++failing) {
    // The values 0 to 7 pick one of the eight steps of a single merge, and 8 to 10 become 0 to 2
    // for the three steps of a listed one. The counter runs on below zero, so exactly one
    // operation fails.
    operationsLeft = failing % 8;
    const Outcome outcome = failing < 8 ? mergeOne("sheet", "tab") : mergeList("", {"tab"}, "sheet.TVS");
    EXPECT_TRUE(outcome.status == -1 && outcome.warned) << failing << outcome;
    EXPECT_EQ(files(), names);
    EXPECT_EQ(read("sheet.TVS"), sheet);
  }
}

}  // namespace
}  // namespace dorvinal::testing
