/*
 * Runs imports in automate mode, where a first pass writes job.TVS and a second writes a file for
 * each part, adds lines to an assembly list and advances a running number in AUTOMATE.POS. The
 * tests read these files back to check names, labels, numbering and contents, and the log for
 * warnings. The files persist between runs within a test, so several tests depend on the order of
 * their calls. Others put unusable files, failing writes or path-like labels in the way and check
 * what is left on disk. The last test calls the second pass directly and inspects the global
 * model.
 */
#include "support/automate.h"

#include <filesystem>

#include "partmodel/part_model.h"
#include "parts/outpar.h"
#include "platform/output_file.h"
#include "run/options.h"
#include "support/dxf.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Field;
using ::testing::SizeIs;

class AutomateMode : public Batch {
 protected:
  /// One part for each label, each taller than the one before.
  static Dxf labelled(const std::vector<std::string>& labels) {
    Dxf drawing;
    for (int n = 0; const std::string& label : labels) {
      // Parts are 10 wide and start 20 apart, with heights 4, 5, 6 and so on. The second therefore
      // has the box (20, 0) to (30, 5), and size or position tells which part ended up in a file.
      drawing.rectangle(20 * n, 0, 10, 4 + n).text(20 * n + 1, 1, label, 0.1);
      ++n;
    }
    return drawing;
  }
  static Outcome automate(const Dxf& drawing, int kind = 0, const Adjust& adjust = {}) {
    return import("DXF", "job.dxf", drawing, [&] {
      CMDL.automateMode = 1;
      CMDL.inputKind = kind;
      // The caller's changes come last, so they can override the mode and kind set above.
      if (adjust) adjust();
    });
  }
  static std::vector<std::string> listLines(const std::string& name = "PRTASMBY.DAT") {
    std::vector<std::string> lines;
    const std::string text = read(name);
    // Only text closed by a carriage return and line feed counts as a line; an unfinished tail is
    // dropped. Thus an entry written without its ending shows up as a missing line.
    for (std::size_t at = 0, end = 0; (end = text.find("\r\n", at)) != text.npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    return lines;
  }
  static std::vector<std::string> firstPassNames() {
    std::vector<std::string> names;
    for (const tvs::Part& part : tvs::workpieces("job.TVS")) names.push_back(part.name);
    // Sorting frees the tests from the order in which the first pass stores the parts.
    std::ranges::sort(names);
    return names;
  }
};

TEST_F(AutomateMode, EveryPartGetsAFileAndAListLine) {
  // The old line has no ending, so the writer must close it before adding its own. Otherwise the
  // first new entry would run into it and the list would hold two lines instead of three.
  write("PRTASMBY.DAT", "an earlier line without its end");
  const Outcome outcome = automate(labelled({"P1,STEEL,4", "P2,BRASS,1"}).layer(6).line(1, 3, 2, 3));
  EXPECT_TRUE(outcome.clean()) << outcome;
  EXPECT_THAT(outcome.log, HasSubstr(" EXPANDING:P1\n"));
  EXPECT_THAT(listLines(),
              ::testing::UnorderedElementsAre("an earlier line without its end", HasSubstr(",P1,STEEL,4,"),
                                              HasSubstr(",P2,BRASS,1,")));
  EXPECT_THAT(firstPassNames(), ElementsAre("P1,STEEL,4", "P2,BRASS,1"));
  // The line on layer 6 travels with P1 as a second entry in its file, beside the part itself.
  EXPECT_THAT(tvs::load("P1.TVS"), SizeIs(2));
  EXPECT_EQ(tvs::onlyPart("P1.TVS").name, "P1");
  EXPECT_THAT(tvs::onlyPart("P2.TVS").outer().box, BoxNear(20, 0, 30, 5));

  automate(labelled({"P3"}), 0, [] { CMDL.perUserFiles = 1; });
  EXPECT_THAT(listLines("PRTASMBY.NDT"), SizeIs(1));
}

TEST_F(AutomateMode, TheRunningNumberCarriesOver) {
  // With no file the count starts at 1, and one labelled part moves it on by one, so the first run
  // stores 2 and the next stores 3.
  for (const char* expected : {"           2\r\n", "           3\r\n"}) {
    automate(labelled({"P1"}));
    EXPECT_EQ(read("AUTOMATE.POS"), expected);
  }
  // A blank file counts as 1 and so gives 2, while 999999 wraps round to 1. In the last case the
  // empty line is skipped and reading stops at the comma, so 41 becomes 42.
  for (const auto& [stored, next] : {std::pair{" \r\n", 2}, {"999999", 1}, {"\n 41,x\n", 42}}) {
    write("AUTOMATE.POS", stored);
    automate(labelled({"P1"}));
    EXPECT_EQ(std::stoi(read("AUTOMATE.POS")), next);
  }
}

TEST_F(AutomateMode, NumberedPartsContinueFromTheLastRun) {
  const Dxf threeParts = Dxf().rectangle(0, 0, 10, 4).rectangle(20, 0, 10, 5).rectangle(40, 0, 10, 6);
  std::vector<std::string> partFiles;
  // A run takes one number for itself and one for each of these unlabelled parts. Starting from 1,
  // it moves to 2, names P3 to P5 and stores 5; the next moves to 6, names P7 to P9 and stores 9.
  for (const char* stored : {"           5\r\n", "           9\r\n"}) {
    const Outcome outcome = automate(threeParts, 101);
    EXPECT_TRUE(outcome.clean()) << outcome;
    EXPECT_EQ(read("AUTOMATE.POS"), stored);
  }
  for (const std::string& name : files())
    if (name.ends_with(".TVS") && name != "job.TVS") partFiles.push_back(name);
  EXPECT_EQ(partFiles,
            (std::vector<std::string>{"P3.TVS", "P4.TVS", "P5.TVS", "P7.TVS", "P8.TVS", "P9.TVS"}));
  for (const std::string& name : partFiles) EXPECT_THAT(tvs::load(name), SizeIs(1)) << name;
  // Three lines from each run: the second run adds to the list instead of replacing it.
  EXPECT_THAT(listLines(), SizeIs(6));
}

TEST_F(AutomateMode, FilesThatCannotBeUsedStopItBeforeAnythingIsReplaced) {
  // This stands for the result of an earlier run. It must survive each refusal, which shows that
  // the control files are checked before the first pass writes its output.
  write("job.TVS", "earlier");
  const auto expectRefusal = [](const char* message) {
    const Outcome outcome = automate(labelled({"P1"}));
    EXPECT_EQ(outcome.status, -1);
    EXPECT_THAT(outcome.log, HasSubstr(message));
    EXPECT_EQ(read("job.TVS"), "earlier");
  };
  // A directory under the file's name makes opening it fail without relying on access rights.
  std::filesystem::create_directory("AUTOMATE.POS");
  expectRefusal(" WARNING: CAN NOT OPEN PART POSITION FILE: ./AUTOMATE.POS\n");
  std::filesystem::remove("AUTOMATE.POS");
  write("AUTOMATE.POS", "x7");
  expectRefusal(" WARNING: CAN NOT READ PART POSITION FILE: ./AUTOMATE.POS\n");
  EXPECT_EQ(read("AUTOMATE.POS"), "x7");
  // The position file must be readable again here, or the run would stop at it and never reach the
  // assembly list.
  write("AUTOMATE.POS", "7");
  std::filesystem::create_directory("PRTASMBY.DAT");
  expectRefusal(" WARNING: CAN NOT OPEN ASSEMBLY FILE: ./PRTASMBY.DAT\n");
}

TEST_F(AutomateMode, AFailedWriteIsReportedAndTheNumberStillMovesOn) {
  struct Case {
    FileOperation operation;
    std::string file, message;
    int number;
  };
  // The number moves from 7 to 8 even when the part file or the list fails, so a later run does
  // not hand out the same number again. Only a failed write of AUTOMATE.POS itself leaves 7.
  const Case cases[] = {{FileOperation::Create, "P1.TVS", "WARNING: CAN NOT OPEN NEW PART FILE: ", 8},
                        {FileOperation::Write, "P1.TVS", "ERROR: CAN NOT WRITE PART FILE: ", 8},
                        {FileOperation::Close, "PRTASMBY.DAT", "ERROR: CAN NOT WRITE FILE: ", 8},
                        {FileOperation::Write, "AUTOMATE.POS", "ERROR: CAN NOT WRITE FILE: ", 7}};
  // The probe below captures nothing, so it reaches the current case through this static pointer.
  static const Case* failing;
  setFaultProbe([](FileOperation now, std::string_view path) {
    // Matching the end of the path is enough, as the program puts the directory in front, for
    // example ./P1.TVS.
    return now == failing->operation && path.ends_with(failing->file);
  });
  for (const Case& c : cases) {
    failing = &c;
    write("AUTOMATE.POS", "7");
    const Outcome outcome = automate(labelled({"P1"}));
    EXPECT_EQ(outcome.status, -1);
    EXPECT_THAT(outcome.log, HasSubstr(c.message + "./" + c.file + "\n"));
    EXPECT_EQ(std::stoi(read("AUTOMATE.POS")), c.number);
  }
  // The probe must come off before the test ends: it would otherwise fail writes in later tests
  // and follow a pointer into the case array, which no longer exists by then.
  setFaultProbe(nullptr);
}

TEST_F(AutomateMode, NoLabelLeadsOutOfThePartDirectory) {
  std::filesystem::create_directories("parts/sub");
  write("UP1.TVS", "precious");
  automate(labelled({"../UP1", "sub\\..\\UP2.x", "C:UP3"}), 0, [] { CMDL.workDirectory = "parts"; });
  // Directories before a forward slash and a drive prefix are dropped, backslashes become
  // underscores, and the ending after the last dot gives way to TVS.
  EXPECT_THAT(files("parts"), ::testing::IsSupersetOf({"UP1.TVS", "sub_.._UP2.TVS", "UP3.TVS"}));
  // The list keeps the label as drawn; only the file name is altered.
  EXPECT_THAT(listLines("parts/PRTASMBY.DAT"), Contains(HasSubstr(",../UP1,")));
  EXPECT_EQ(read("UP1.TVS"), "precious");
}

TEST_F(AutomateMode, NoTextInADrawingWritesOrDeletesAFileOutsideThePartDirectory) {
  namespace fs = std::filesystem;
  fs::create_directories("parts/sub");
  // These files sit where the labels below would lead if they were followed as paths, or share a
  // resulting name in another directory. Their fixed content reveals any overwriting.
  const std::vector<std::string> keep{"UP1.TVS", "ESCAPE.TVS", "x.TVS", "parts/sub/IN.TVS", ".TVS", "_.TVS"};
  for (const std::string& name : keep) write(name, "precious");
  const auto everyFile = [] {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator("."))
      if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(".").generic_string());
    std::ranges::sort(names);
    return names;
  };
  // Files directly in parts are expected to change, so they are left out. Those in parts/sub count
  // as outside, because a label must not reach a subdirectory either.
  const auto outsideOfParts = [&] {
    std::vector<std::string> names;
    for (const std::string& name : everyFile())
      if (!name.starts_with("parts/") || name.starts_with("parts/sub/")) names.push_back(name);
    return names;
  };
  const auto inParts = [] { CMDL.workDirectory = "parts"; };
  automate(labelled({"SAFE"}), 0, inParts);  // for the files that every run leaves beside its drawing
  // Taken after the first run, so that its by-products are already in the snapshot and only a
  // stray file can make a difference.
  const auto before = outsideOfParts();

  // The explicit length of 3 keeps the null character and what follows it in the string. The
  // literal with control characters is split before the d, since a hexadecimal escape would
  // otherwise take that letter as a further digit.
  const Outcome hostile = automate(labelled({"..", "/", "\\", "../UP1", "../../ESCAPE", "/tmp/x", "sub/IN",
                                             "C:\\..\\x", std::string("A\0B", 3),
                                             "c\x01\x1f\x7f"
                                             "d",
                                             "q1", "Q1"}),
                                   0, inParts);
  EXPECT_EQ(hostile.status, 0) << hostile;
  EXPECT_EQ(outsideOfParts(), before);
  EXPECT_FALSE(exists("../ESCAPE.TVS"));
  // The label of two dots gives ..TVS because its last dot is taken as the start of an ending.
  // Null and the characters 1 and 31 turn into underscores, while 127 is kept.
  EXPECT_THAT(files("parts"), ::testing::IsSupersetOf({"..TVS", ".TVS", "_.TVS", "UP1.TVS", "ESCAPE.TVS",
                                                       "x.TVS", "IN.TVS", "A_B.TVS",
                                                       "c__\x7f"
                                                       "d.TVS"}));
  // Where the system ignores case, the two share one file.
  EXPECT_THAT(files("parts"), Contains(::testing::AnyOf("q1.TVS", "Q1.TVS")));
  // The length of 5 counts both commas and the embedded null, which the list stores unchanged.
  EXPECT_THAT(listLines("parts/PRTASMBY.DAT"), Contains(HasSubstr(std::string(",A\0B,", 5))));

  const Outcome tooLong = automate(labelled({std::string(300, 'N') + "/../../../OUT"}), 0, inParts);
  EXPECT_EQ(tooLong.status, 0) << tooLong;
  EXPECT_EQ(outsideOfParts(), before);
  // The label is cut to a usable length before its first slash, so the file is named after the run
  // of N and not after the tail.
  EXPECT_THAT(files("parts"), Contains(::testing::StartsWith("NNNN")));
  // The snapshots compare names only, so the contents need this separate check.
  for (const std::string& name : keep) EXPECT_EQ(read(name), "precious") << name;
}

TEST_F(AutomateMode, DifferentNamesThatShareAFileAreReported) {
  // The same name twice is no clash. P1.1 and P1.2 differ, yet both lose their ending and share
  // P1.TVS.
  EXPECT_TRUE(automate(labelled({"P1.1", "P1.1"})).clean());
  EXPECT_THAT(automate(labelled({"P1.1", "P1.2"})).log,
              HasSubstr(" WARNING: PART FILE WRITTEN TWICE: ./P1.TVS\n"));

  const bool warned = automate(labelled({"q1", "Q1"})).warned;
  // The two parts differ in place and height, so equal contents mean that both names reached one
  // file. A warning is due in exactly that case.
  EXPECT_EQ(warned, read("q1.TVS") == read("Q1.TVS"));  // one file on Windows, two elsewhere
}

TEST_F(AutomateMode, SmallerPartsLeaveTheFileOfTheLargestAlone) {
  // Whichever way the parts are walked, a smaller one follows the largest.
  Dxf drawing = labelled({"P1", "P1", "P1"});
  // P2 is 12 by 12 outside, but its hole of 11.8 by 11.4 leaves only 9.48 of material, against 60
  // for the largest P1. Its text sits in the strip 0.5 high below the hole, and a small P1 lies
  // inside the hole.
  drawing.rectangle(-40, 0, 12, 12).rectangle(-39.9, 0.5, 11.8, 11.4).text(-39, 0.1, "P2", 0.1);
  drawing.rectangle(-36, 4, 2, 2).text(-35.5, 5, "P1", 0.1);
  EXPECT_TRUE(automate(drawing, 0, [] { CMDL.largestPartMode = 1; }).clean());
  EXPECT_THAT(tvs::onlyPart("P1.TVS").outer().box, BoxNear(40, 0, 50, 6));
  EXPECT_THAT(listLines(), SizeIs(1));
}

TEST_F(AutomateMode, APartWithoutALabelIsStillWritten) {
  const Dxf bare = Dxf().rectangle(0, 0, 10, 4);
  EXPECT_THAT(automate(bare).log, HasSubstr(" WARNING: NO TEXT FOUND ON SHAPE:\n"));
  // The file name keeps the full replacement text, while the name stored in the part is cut to 16
  // characters.
  EXPECT_EQ(tvs::onlyPart("NO-TEXT (NO-MATERIAL).TVS").name, "NO-TEXT (NO-MATE");
  for (const int kind : {10, 51, 57, 100})
    EXPECT_THAT(automate(bare, kind).log, Not(HasSubstr("NO TEXT FOUND")));
  EXPECT_THAT(automate(bare, 100).log, HasSubstr(" WARNING: Expand 100 and not CPD.\n"));
}

TEST_F(AutomateMode, TheFirstPassNamesPartsByKind) {
  automate(labelled({"ABCDEFGHIJKLMNOPQRSTUVW X"}));
  // Without a special kind the name is characters 5 to 20 of the label, so A to D are missing in
  // front and U onwards at the end.
  EXPECT_THAT(firstPassNames(), ElementsAre("EFGHIJKLMNOPQRST"));
  automate(labelled({"A1 B2 C3"}), 16);
  // Kind 16 joins the first and third words with an underscore.
  EXPECT_THAT(firstPassNames(), ElementsAre("A1_C3"));

  const Dxf inserted = Dxf().block("A.B.C.D.E", Dxf().rectangle(0, 0, 10, 4)).insert("A.B.C.D.E", 0, 0);
  automate(inserted, 51, [] { addOption(Option::NestWithinBlock); });
  // Kind 51 takes the third and fifth pieces of the block name. Without the option the block name
  // is ignored and the drawing's own name is used.
  EXPECT_THAT(firstPassNames(), ElementsAre("C.E"));
  automate(inserted, 51);
  EXPECT_THAT(firstPassNames(), ElementsAre("job"));
  // A block name of one token names the part, with as many characters as a name holds.
  const Dxf plain =
      Dxf().block("ABCDEFGHIJKLMNOPQRS", Dxf().rectangle(0, 0, 10, 4)).insert("ABCDEFGHIJKLMNOPQRS", 0, 0);
  automate(plain, 51, [] { addOption(Option::NestWithinBlock); });
  EXPECT_THAT(firstPassNames(), ElementsAre("ABCDEFGHIJKLMNOP"));
}

TEST_F(AutomateMode, Kind16WritesTheNameIntoTheFirstTextAndKind36LabelsPoints) {
  const Dxf drawing =
      Dxf().rectangle(0, 0, 10, 4).text(1, 1, "A1 B2 C3", 0.1).text(1, 2, "A1 B2 C3", 0.1).point(8, 2);
  const std::string name = expandedName(automate(drawing, 16));
  // Only the first text receives the new name; an identical second one must stay as drawn.
  EXPECT_THAT(tvs::onlyPart(name + ".TVS").texts(), ElementsAre(name, "A1 B2 C3"));

  const auto segments = tvs::onlyPart(expandedName(automate(drawing, 36)) + ".TVS").segments();
  EXPECT_THAT(segments, Contains(AllOf(Field(&tvs::Segment::begin, PointNear(8, 2)),
                                       Field(&tvs::Segment::lineKind, 3), Field(&tvs::Segment::colour, 15))));
}

TEST_F(AutomateMode, Kind48LeavesTheExtrasOutOfThePartsOwnFile) {
  const std::string name = expandedName(automate(labelled({"P1"}).layer(6).line(1, 3, 2, 3), 48));
  EXPECT_THAT(tvs::load("job.TVS"), SizeIs(2));
  // When the name holds no slash, rfind returns npos and adding one wraps to zero, so the whole
  // name is kept.
  EXPECT_THAT(tvs::load(name.substr(name.rfind('/') + 1) + ".TVS"), SizeIs(1));
}

TEST_F(AutomateMode, BothPassesHandOutTheSameAutomaticLabels) {
  Dxf drawing;
  const auto addPart = [&](double x, double z) {
    // The first corner is repeated at the end so that four separate lines close the outline.
    const Dxf::Vertex corners[] = {{x, 0}, {x + 30, 0}, {x + 30, 10}, {x, 10}, {x, 0}};
    // Groups 30 and 31 are the heights of a line's two ends in DXF; the labels are built from this
    // value.
    for (int n = 0; n < 4; ++n)
      drawing.line(corners[n].x, corners[n].y, corners[n + 1].x, corners[n + 1].y).group(30, z).group(31, z);
  };
  // The 27 parts at 12.7 use up A to Z and go on with AA. The value is cut towards zero, so -3.5
  // gives -3, and that number starts its own series at A.
  for (int n = 0; n < 27; ++n) addPart(40 * n, 12.7);
  addPart(1080, -3.5);
  const Outcome outcome = automate(drawing, -12);
  EXPECT_TRUE(outcome.clean()) << outcome;
  EXPECT_THAT(firstPassNames(), ::testing::IsSupersetOf({"12A", "12Z", "12AA", "-3A"}));
  EXPECT_THAT(files(), ::testing::IsSupersetOf({"12A.TVS", "12Z.TVS", "12AA.TVS", "-3A.TVS"}));

  const tvs::Shape label = tvs::onlyPart("-3A.TVS").shapes.at(1);
  // The last part spans 1080 to 1110 by 0 to 10, so its label is centred on (1095, 5).
  EXPECT_THAT(label.box, BoxNear(1095 - 7.5, 2.5, 1095 + 7.5, 7.5));
  EXPECT_FALSE(label.isClosed());
  EXPECT_EQ(label.mark, 1);
}

TEST_F(AutomateMode, Kind73ReservesAShapeForTheGratingMatcher) {
  for (const bool hasHole : {false, true}) {
    Dxf drawing = Dxf().rectangle(1, 2, 10, 6);
    if (hasHole) drawing.circle(5, 5, 1);
    import("DXF", "job.dxf", drawing);
    CMDL.automateMode = 1;
    CMDL.inputKind = 73;
    // Calling the second pass directly leaves its result in the global model, where the reserved
    // segment can be examined. The outcome must be the same with and without a hole.
    EXPECT_EQ(outpar("job.TVS"), Status::Ok);
    EXPECT_EQ(sortin.endSegment(1), 3);
    EXPECT_EQ(sortin.loopFirst[1], sortin.loopEnd[1]);
    // The 10 by 6 part is moved to the origin, which puts its corner at half its size, (5, 3).
    EXPECT_THAT(sortin.segment(2).end, PointNear(5, 3));  // without drawn bars, the centred part's corner
    EXPECT_EQ(sortin.lineKind[2], 4);
  }
}

}  // namespace
}  // namespace dorvinal::testing
