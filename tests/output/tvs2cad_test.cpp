/*
 * Builds small parts, exports them and checks the text of the files, above all DXF, along with
 * status, messages and the files left behind. Drawing calls use the current look and fill a part
 * until endPart() closes it; dxf() and groups() then run a whole new export, so a test can change
 * CMDL and ask again for the same parts. Switches stay set until the test changes them, so later
 * expectations build on earlier lines. Later tests force failing file operations and bad inputs
 * and require that an earlier output file survives.
 */
#include "output/tvs2cad.h"

#include <bit>
#include <cstring>
#include <filesystem>

#include "output/drawing.h"
#include "run/options.h"
#include "support/dxf.h"
#include "support/exporting.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::SizeIs;
using ::testing::StartsWith;
using Strings = std::vector<std::string>;

class ExportDriver : public Exporting {
 protected:
  /// The lines of the DXF export, separated by "|" and without their padding.
  std::string dxf() {
    std::string text;
    for (const std::string& each : exportedLines("dxf")) text += join(stripped(each), '|');
    return text;
  }

  /// One group of every DXF record of a type.
  Strings groups(std::string_view type, std::string_view code) {
    const Strings lines = exportedLines("dxf");
    Strings values;
    std::string_view record;
    // DXF comes as pairs of lines, a group code and its value. Code 0 opens a record and sets its
    // name before the comparison, so asking for code 0 returns the record names themselves.
    for (std::size_t at = 0; at + 1 < lines.size(); at += 2) {
      if (stripped(lines[at]) == "0") record = lines[at + 1];
      if (record == type && stripped(lines[at]) == code) values.emplace_back(stripped(lines[at + 1]));
    }
    return values;
  }

  /// A closed triangle with its right angle at the lower right.
  void triangle(Point low, Point high) const {
    line(low, {high.x, low.y}), line({high.x, low.y}, high), line(high, low);
  }

  // Sets the elevation and colour of a label, then two names, each as a length followed by its
  // characters. A kit of up to 12 characters fits items 5 to 7; more would reach item 8, the
  // length of the part number.
  static void setExtensionItems(std::string_view kit, std::string_view partNumber) {
    extcom.items[2] = std::bit_cast<std::int32_t>(0.5F);
    extcom.items[3] = 7;
    for (const auto& [item, name] : {std::pair{4, kit}, {8, partNumber}}) {
      extcom.items[item] = static_cast<int>(name.size());
      std::memcpy(&extcom.items[item + 1], name.data(), name.size());
    }
    extcom.itemCount = 11;
  }
};

TEST_F(ExportDriver, WritesAWholeDxfFile) {
  look = {4, 2, 1};
  // The x of -0.00001 rounds to zero and must print as 0.0000 without a minus sign, in the entity
  // and in the box.
  line({-0.00001F, 0.5F}, {3, 4});
  std::string text;
  for (const std::string& each : exportedLines("dxf")) text += each + '|';
  EXPECT_EQ(output, "./job.dxf");
  EXPECT_EQ(text,
            "0|SECTION|  2|HEADER|  9|$ACADVER| 1|AC1009| 9|$EXTMAX| 10|      3.0000| 20|      4.0000|"
            "  9|$EXTMIN| 10|      0.0000| 20|      0.5000|  9|$LIMMAX| 10|      3.0000| 20|      4.0000|"
            "  9|$LIMMIN| 10|      0.0000| 20|      0.5000|  0|ENDSEC|"
            "0|SECTION|  2|TABLES|  0|TABLE|  2|LTYPE| 70|     1|  0|LTYPE|  2|CONTINUOUS| 70|    64|"
            "  3|Solid line| 72|   65| 73|    0| 40|0.0|  0|ENDTAB|  0|TABLE|  2|LAYER| 70|       1|"
            "  0|LAYER|  2|4| 70|    0| 62|2|  6|CONTINUOUS|  0|ENDTAB|  0|ENDSEC|0|SECTION|  2|ENTITIES|"
            "  0|LINE|  8|4| 62|2| 10|      0.0000| 20|      0.5000| 30|      0.0000|"
            " 11|      3.0000| 21|      4.0000| 31|      0.0000|  0|ENDSEC|  0|EOF|");
  EXPECT_EQ(CMDL.warningFlag, 0);
}

TEST_F(ExportDriver, WritesEachKindOfDxfEntity) {
  line({1e8F, 1}, {1e8F, 1});
  // DXF arcs run counterclockwise, so this clockwise arc from 0 to 90 degrees, the long way round,
  // is written from 90 to 360.
  arc({{1, 0}, {0, 0}, {0, 1}, Sense::Clockwise});
  arc({{3, 0}, {1, 0}, {3, 0}, Sense::Clockwise});
  // A bulge is the tangent of a quarter of the arc's angle: the quarter circle gives tan 22.5 =
  // 0.4142, negative for clockwise. The full circle after it is split into two halves with bulge
  // 1.
  polyline({{{1, 0}}, Row::centre({0, 0}, Sense::Clockwise), {{0, -1}}});
  polyline({{{5, 0}}, Row::centre({4, 0}, Sense::Clockwise), {{5, 0}}});
  text({1, 2}, "FLAT", {0, 1});
  text({1, 2}, "AB", {2, 1, 30, 15, 102});
  newPart.shapes.setPoint(endOf(7), {4, 2});

  const std::string text = dxf();
  for (const char* record :
       {"POINT|8|0|62|2|10|100000000.0000|20|1.0000|30|0.0000|0|", "40|1.0000|50|90.0000|51|360.0000|",
        "CIRCLE|8|0|62|2|10|1.0000|20|0.0000|30|0.0000|40|2.0000|0|", "66|1|70|0|", "42|-0.414213",
        "66|1|70|1|0|VERTEX|8|0|62|2|10|5.0000|20|0.0000|30|0.0000|42|1.0000000|"
        "0|VERTEX|8|0|62|2|10|3.0000|20|0.0000|30|0.0000|42|1.0000000|0|SEQEND|8|0|62|2|0|",
        "40|0.0000|1|FLAT|0|",
        "40|2.0000|1|AB|50|30.0000|41|0.5000|51|15.0000|71|6|72|2|11|4.0000|21|2.0000|"}) {
    EXPECT_THAT(text, HasSubstr(record));
  }
}

TEST_F(ExportDriver, ADrawingComesBackFromDxfWithItsShapesAndAreas) {
  write("plate.dxf", Dxf()
                         .polyline({{0, 0}, {10, 0, 0.5}, {10, 6}, {0, 6, -0.2}})
                         .circle(3, 3, 1)
                         .arc(7, 3, 1, 0, 180)
                         .line(6, 3, 8, 3));
  for (const int gathered : {0, 1}) {
    const auto adjust = [&] { CMDL.allToSplines = CMDL.dxfBlockMode = gathered; };
    ASSERT_TRUE(run("dxf", "", {"plate.dxf"}).clean());
    write("first.TVS", read("plate.TVS"));
    ASSERT_TRUE(run("", "dxf", {"first.TVS"}, adjust).clean());
    ASSERT_TRUE(import("dxf", "second.dxf", read("first.DXF")).clean());

    const tvs::Part first = tvs::onlyPart("first.TVS");
    const tvs::Part second = tvs::onlyPart("second.TVS");
    ASSERT_THAT(second.shapes, SizeIs(3));
    EXPECT_NEAR(second.outer().area, first.outer().area, 1e-3);
    EXPECT_NEAR(second.netArea(), first.netArea(), 1e-3);
  }
}

TEST_F(ExportDriver, InsertsOnlyTheBlocksThatWereWritten) {
  rectangle(1, 1);
  endPart("A/B.C D:E");
  shape();
  endPart("EMPTY");
  shape(), shape();  // its reference shape is empty
  rectangle(2, 2);
  endPart("P@1");

  CMDL.dxfBlockMode = 1;
  // Blocks are numbered from 0 and the empty part counts, so the third part is 2. Order 64 puts
  // the number first, and 80 puts it in place of the name as well.
  for (const auto& [order, names] : {std::pair<int, Strings>{0, {"A-B_C_D_E-0", "P1-2"}},
                                     {64, {"0_A-B_C_D_E", "2_P1"}},
                                     {80, {"0-0", "2-2"}}}) {
    CMDL.blockNameOrder = order;
    EXPECT_EQ(groups("BLOCK", "2"), names);
    EXPECT_EQ(groups("INSERT", "2"), names);
  }
  EXPECT_THAT(groups("ENDBLK", "0"), SizeIs(2));
  EXPECT_THAT(groups("LINE", "8"), SizeIs(8));
}

TEST_F(ExportDriver, ANestLeavesOutItsLastPartAndRecoloursItsSheet) {
  rectangle(20, 20);
  shape();
  // The tenth line starts at 30, 40 and the eleventh at -3, -4, the two corners that widen the box
  // below. The far ends at 99, 99 must not count.
  for (float step = 1; step <= 11; ++step)
    line(step == 11 ? Point{-3, -4} : Point{step + 20, step + 30}, {99, 99});
  endPart("SHEET");
  rectangle(5, 5);
  endPart("PIECE");
  look.layer = 3;
  rectangle(50, 50);
  endPart("LAST");
  CMDL.dxfBlockMode = CMDL.skipLastPart = 1;

  // Without a filter the box is that of PIECE: neither the sheet nor the part left out counts.
  EXPECT_THAT(dxf(), HasSubstr("$EXTMAX|10|5.0000|20|5.0000|"));
  EXPECT_THAT(groups("BLOCK", "2"), ElementsAre("SHEET-0", "PIECE-1"));
  EXPECT_THAT(groups("LAYER", "2"), ElementsAre("0"));

  CMDL.outputFilterA = -6, CMDL.outputFilterB = 1;
  EXPECT_THAT(dxf(), HasSubstr("$EXTMAX|10|30.0000|20|40.0000|9|$EXTMIN|10|-3.0000|20|-4.0000|"));
  EXPECT_EQ(std::ranges::count(groups("LINE", "8"), "10"), 5);

  CMDL.outputFilterB = 13;
  EXPECT_THAT(groups("BLOCK", "2"), ElementsAre("SHEET-0", "PIECE-1", "LAST-2"));
  EXPECT_THAT(groups("INSERT", "2"), ElementsAre("SHEET-0", "PIECE-1"));
}

// The nesting program's corners are the 10th and 11th segment of the sheet's last shape, if it has them.
TEST_F(ExportDriver, ASheetWidensTheBoxOnlyByTheCornersThatItHas) {
  triangle({10, 10}, {20, 20});
  shape();
  for (float step = 1; step <= 10; ++step) line({step + 20, step + 30}, {99, 99});
  endPart("SHEET");
  triangle({12, 13}, {15, 15});
  endPart("PIECE");
  CMDL.skipLastPart = 1, CMDL.outputFilterA = -6, CMDL.outputFilterB = 1;
  EXPECT_THAT(dxf(), HasSubstr("$EXTMAX|10|30.0000|20|40.0000|9|$EXTMIN|10|10.0000|20|10.0000|"));
}

TEST_F(ExportDriver, ASheetOfOneShapeAddsNothingToTheBox) {
  triangle({10, 10}, {20, 20});
  endPart("SHEET");
  triangle({12, 13}, {15, 15});
  endPart("PIECE");
  rectangle(50, 50);
  endPart("LAST");
  CMDL.skipLastPart = 1, CMDL.outputFilterA = -6, CMDL.outputFilterB = 1;
  // The box is that of PIECE alone, though the sheet reaches from 10 to 20 and LAST to 50.
  EXPECT_THAT(dxf(), HasSubstr("$EXTMAX|10|15.0000|20|15.0000|9|$EXTMIN|10|12.0000|20|13.0000|"));
}

TEST_F(ExportDriver, FiltersSegmentsByKindAndColour) {
  const Attributes looks[] = {{0, 2, 1}, {251, 9, 1}, {251, 13, 1}, {6, 2, 1}, {0, 3, 15}, {4, 5, 1}};
  line({0, 0}, {9, 9});
  endPart("SHEET");
  // The lines start at x = 1 to 6, so the first digit of group 10 tells which look was written.
  for (float number = 1; const Attributes& each : looks) look = each, line({number++, 0}, {0, 1});
  endPart();
  // An empty last part, so that skipLastPart takes none of the six lines away.
  shape();

  struct Case {
    int kind, colour, nest;
    std::string_view kept;
  };
  for (const auto& [kind, colour, nest, kept] : {Case{0, -1, 0, "123456"},
                                                 {251, -9, 0, "126"},
                                                 {251, -100, 0, "16"},
                                                 {251, 2, 0, "123456"},
                                                 {251, -2, 1, "56"},
                                                 {4, 3, 1, "1234"},
                                                 {-251, 9, 1, "12456"},
                                                 {-6, -1, 1, "12356"},
                                                 {0, 5, 1, "1"},
                                                 {0, -5, 1, "13"}}) {
    CMDL.outputFilterA = kind, CMDL.outputFilterB = colour, CMDL.skipLastPart = nest;
    std::string written;
    for (const std::string& x : groups("LINE", "10")) written += x[0] == '0' ? "" : x.substr(0, 1);
    EXPECT_EQ(written, kept) << kind << ' ' << colour;
  }
}

TEST_F(ExportDriver, AppliesColourRulesStylesAndMaps) {
  for (const Attributes each : {Attributes{0, 256, 1}, {14, 252, 1}, {5, 3, 1}})
    look = each, line({0, 0}, {1, 1});
  EXPECT_THAT(groups("LINE", "62"), ElementsAre("1", "0", "3"));

  // A map line gives the name to write and then the number it replaces. Layer 14 is written as 6,
  // so the style map finds DASHED for it, and colour 3 becomes 40.
  write("LAYER.MAP", "CUT,0\n");
  write("STYLE.MAP", "DASHED,6\n");
  write("COLOR.MAP", "40,3\n");
  CMDL.mapMode = 2;
  CMDL.geometryBit2 = 1;
  EXPECT_THAT(groups("LINE", "8"), ElementsAre("CUT", "6", "5"));
  EXPECT_THAT(groups("LINE", "6"), ElementsAre("P_0", "P_DASHED", "P_5"));
  EXPECT_THAT(groups("LINE", "62"), ElementsAre("1", "0", "40"));
  EXPECT_THAT(groups("LAYER", "62"), ElementsAre("256", "252", "40"));

  addOption(Option::Monochrome);
  EXPECT_THAT(groups("LINE", "62"), ElementsAre("1", "1", "1"));
}

TEST_F(ExportDriver, ScalesOnlyWhatWasNotImportedInThisRun) {
  text({1, 2}, "A");
  CMDL.scaleFactor = 25.4F;
  EXPECT_THAT(dxf(), HasSubstr("10|25.4000|20|50.8000|30|0.0000|40|25.4000|"));
  // An input type marks the part as imported in this run, so its text keeps height 1 in spite of
  // the factor 25.4.
  CMDL.inputTypeCode = "DXF";
  EXPECT_THAT(groups("TEXT", "40"), ElementsAre("1.0000"));
}

TEST_F(ExportDriver, OnlyTheArcsOfContoursBecomeChords) {
  for (const int layer : {LineKind::contour, LineKind::marking}) {
    look.layer = layer;
    arc({{1, 0}, {0, 0}, {1, 0}, Sense::Clockwise});
    endPart();
  }
  // Chords carry no bulge: the contour's circle becomes a polyline without group 42, while the
  // marking stays a CIRCLE.
  CMDL.exportArcsToSplines = 1;
  EXPECT_THAT(groups("POLYLINE", "8"), ElementsAre("0"));
  EXPECT_THAT(groups("VERTEX", "42"), IsEmpty());
  EXPECT_THAT(groups("CIRCLE", "8"), ElementsAre("5"));
}

TEST_F(ExportDriver, DropsOnlyATextThatIsStoredTwice) {
  for (const char* characters : {"A", "A", "B", "A"}) text({1, 1}, characters);
  // The second A equals the text just before it and goes; the last one follows B and stays.
  // Exporting twice shows that the comparison does not start from the final A of the previous
  // export.
  for (int again = 0; again < 2; ++again) EXPECT_THAT(groups("TEXT", "1"), ElementsAre("A", "B", "A"));
}

TEST_F(ExportDriver, GathersContoursButNotExtras) {
  shape({.partRef = -1});
  line({0, 0}, {1, 0}), line({5, 5}, {6, 5});
  endPart();
  rectangle(2, 1);
  CMDL.allToSplines = 1;
  CMDL.blockNameOrder = 16;
  CMDL.mapMode = 2;
  EXPECT_THAT(groups("LINE", "10"), ElementsAre("0.0000", "5.0000"));
  EXPECT_THAT(groups("POLYLINE", "8"), ElementsAre("SHAPE", "Q1"));
  EXPECT_THAT(groups("VERTEX", "8"), SizeIs(8));

  CMDL.allToSplines = CMDL.blockNameOrder = 0;
  EXPECT_EQ(std::ranges::count(exportedLines("vtk"), "INCLUSION C"), 3);
}

TEST_F(ExportDriver, DrawsTextsAsStrokesOnRequest) {
  text({1, 1}, "T L", {1, 0.9F});
  text({5, 5}, " ");
  CMDL.textAsStrokes = 1;
  // T has two separate strokes and so gives lines. L is the third character and starts at 1 + 2 *
  // 0.9 = 2.8, with one stroke of three points. A text of blanks has no strokes and stays a TEXT.
  EXPECT_THAT(groups("LINE", "11"), ElementsAre("1.6000", "1.3000"));
  EXPECT_THAT(groups("VERTEX", "10"), ElementsAre("2.8000", "2.8000", "3.4000"));
  EXPECT_THAT(groups("TEXT", "10"), ElementsAre("5.0000"));

  CMDL.allToSplines = 1;  // the pen still lifts between the strokes
  EXPECT_THAT(exportedLines("cdl"), Contains(StartsWith("LINE")).Times(4));
}

TEST_F(ExportDriver, LabelsEachPartWithItsOwnNames) {
  rectangle(4, 2);
  setExtensionItems("KIT ", "N-17");
  const std::string_view fields = "77a/b/PLY9";
  // The lengths 2 and 8 split the characters into 77 and a/b/PLY9, of which the name after the
  // last slash is used. The 500 asks for more than the two characters left, and K2 is still what
  // comes out.
  nstext.words[10] = 2, nstext.words[11] = 8 | 500 << 16, nstext.words[12] = 1;
  std::memcpy(&nstext.words[13], fields.data(), fields.size());
  std::memcpy(reinterpret_cast<char*>(&nstext.words[13]) + fields.size(), "K2", 2);
  nstext.wordCount = 15;
  endPart("A 1");
  rectangle(4, 2);
  setExtensionItems("", "N-18");
  endPart("B");

  EXPECT_THAT(groups("TEXT", "1"), IsEmpty());
  CMDL.extensionDataMode = 1;
  EXPECT_THAT(dxf(), HasSubstr("TEXT|8|9|62|7|10|2.0000|20|1.0000|30|0.5000|40|0.0010|1|A_1,KIT ,N-17,|"));
  CMDL.partLabels = 1;
  // Part B has no such record, so its own name and N-18 are used, and an empty kit leaves the
  // label bare; nothing is carried over from the first part.
  EXPECT_THAT(groups("TEXT", "1"), ElementsAre("PLY_ID: PLY9", "PART_NUMBER: 77", "PICK_ORDER:", "KIT_ID: K2",
                                               "PLY_ID: B", "PART_NUMBER: N-18", "PICK_ORDER:", "KIT_ID:"));
}

TEST_F(ExportDriver, LabelsOnlyContoursAndHoldNamesToTheirWidth) {
  const auto labelled = [&](int lineKind, bool shapeBefore) {
    if (shapeBefore) rectangle(1, 1), shape();
    look.layer = lineKind;
    line({0, 0}, {1, 0});
    look.layer = LineKind::marking;
    line({1, 0}, {0, 0});
    shape();
    look.layer = 0;
    rectangle(4, 2);
    setExtensionItems("ABCDEFGHIJKL", "");
    // These lengths do not match the names: 40 is held to the 12 characters of the field and -3
    // counts as empty.
    extcom.items[4] = 40, extcom.items[8] = -3;
    endPart();
  };
  // The reference shape begins with an annotation: the shape before it decides, when there is one.
  labelled(LineKind::annotation, false);
  labelled(LineKind::annotation, true);
  labelled(LineKind::contour, false);
  CMDL.extensionDataMode = 1;
  // The first of the three parts gets no label: it begins with an annotation and has no shape
  // before it.
  EXPECT_THAT(groups("TEXT", "1"), ElementsAre("P,ABCDEFGHIJKL,,", "P,ABCDEFGHIJKL,,"));
}

TEST_F(ExportDriver, ReportsUnknownTypesWithoutAWarning) {
  for (const int type : {100, -10, 7}) {
    line({0, 0}, {1, 1});
    // Overwrites the type of the line just added. Types 100 and -10 are dropped without a word; 7
    // is reported with its segment number 3.
    newPart.shapes.geometryType[newPart.shapes.segmentCount()] = static_cast<Geometry>(type);
  }
  EXPECT_THAT(groups("LINE", "8"), IsEmpty());
  EXPECT_EQ(stripped(messages()), "UNKNOWN TYPE      7     3");
  EXPECT_EQ(CMDL.warningFlag, 0);
}

TEST_F(ExportDriver, WithoutPartsOrAKnownKindThereIsStillAFile) {
  EXPECT_THAT(dxf(), EndsWith("ENTITIES|0|ENDSEC|0|EOF|"));
  EXPECT_THAT(messages(), HasSubstr("TVS2CAD: WARNING: NO PART INFO FOUND"));
  EXPECT_EQ(exported("Dxf"), "");
}

// The probe below captures nothing, so the case under test reaches it through these two variables.
FileOperation failingOperation;
std::string_view failingFile;

TEST_F(ExportDriver, AFailureIsReportedOnceAndLeavesTheEarlierFile) {
  struct Case {
    std::string_view code, file;
    FileOperation operation;
    std::string_view message;
  };
  using enum FileOperation;
  const Case cases[] = {
      {"dxf", "job", Create, "INIFIL: CAN NOT OPEN OUPUT FILE:./job.dxf"},
      {"dxf", "job", Write, "OUTCLS: ERROR WRITING OUTPUT FILE:./job.dxf"},
      {"hgl", "job", Rename, "OUTCLS: ERROR WRITING OUTPUT FILE:./job.hgl"},
      {"igs", "DRVLIGES", Create, "INIFIL: CAN NOT OPEN FILE:DRVLIGES.DIR"},
      {"igs", "DRVLIGES", Write, "OUTCLS: ERROR WRITING OUTPUT FILE:./job.igs"},
      {"pcl3", "BITMAP.DEB", Create, "WARNING:INTPCL - CAN NOT OPEN BIT MAP FILE."},
      {"pcl3", "job", Write, "WARNING:REC2PCL: ERROR WRITING OUTPUT FILE."},
      {"bmp", "BYTEMAP.DIR", Write, "WARNING:REX2BMP: ERROR WRITING OUTPUT FILE."},
      {"bmp", "job", Close, "WARNING:REX2BMP: ERROR CLOSING FILE."},
      {"bmp", "job", Create,
       "WARNING:OPNBIN: ERROR OPENING OUTPUT FILE.\n                 FILE=./job.bmp UNIT=11"},
  };
  rectangle(4, 2);
  for (const Case& each : cases) {
    // A good export comes first, so that there is an earlier file and a list of files to compare
    // with after the failure.
    const std::string earlier = exported(each.code);
    const Strings before = files();
    const std::size_t logged = messages().size();
    CMDL.warningFlag = 0;

    failingOperation = each.operation, failingFile = each.file;
    setFaultProbe([](FileOperation operation, std::string_view path) {
      return operation == failingOperation && contains(path, failingFile);
    });
    tryExport(each.code);
    // The probe goes before the checks, which read files themselves.
    setFaultProbe(nullptr);

    EXPECT_EQ(stripped(messages().substr(logged)), each.message);
    EXPECT_TRUE(status == Status::Failed && CMDL.warningFlag == 1 && read(output) == earlier) << each.message;
    EXPECT_EQ(files(), before);
  }
  EXPECT_THAT(files(), Not(Contains(::testing::AnyOf("DRVLIGES.DIR", "BITMAP.DEB", "BYTEMAP.DIR"))));
}

TEST_F(ExportDriver, BadInputsFailAndLeaveTheEarlierFile) {
  rectangle(4, 2);
  const std::string earlier = exported("hpg");
  const auto expectFailure = [&](std::string_view message) {
    tryExport("hpg");
    EXPECT_EQ(status, Status::Failed);
    EXPECT_THAT(messages(), EndsWith(join(message, '\n')));
    EXPECT_EQ(read("job.hpg"), earlier);
  };

  // The bad settings add up: the font file is still too short when the part file is damaged, and
  // the last message must then be about the part file.
  CMDL.fontFile = "short.KFT";
  expectFailure("INIFIL: CAN NOT OPEN FONT FILE:short.KFT");
  write("short.KFT", std::string(2047, '\0'));
  expectFailure("INIFIL: CAN NOT OPEN FONT FILE:short.KFT");
  write("job.TVS", read("job.TVS") + read("job.TVS").substr(0, 50));
  expectFailure("ERROR: PART FILE IS DAMAGED: job.TVS");
  std::remove("job.TVS");
  expectFailure("TVS2CAD: CAN NOT OPEN INPUT FILE:job");
}

TEST_F(ExportDriver, AStageDumpIsDxfByDefaultAndNeverARaster) {
  CMDL.dxfBlockMode = 1;
  auto dump = Drawing::inifil("READ.DIR", {}, Purpose::StageDump);
  ASSERT_TRUE(dump);
  dump->outseg({{0, 0}, {1, 1}}, storeItems, 1);
  EXPECT_EQ(dump->outcls(), Status::Ok);
  EXPECT_THAT(read("READ.DIR"), StartsWith("0\r\nSECTION\r\n  2\r\nTABLES"));
  // Block mode is on, yet the dump has its line straight in the ENTITIES section, and it starts
  // with the tables instead of a header section.
  EXPECT_THAT(read("READ.DIR"), HasSubstr("ENTITIES\r\n  0\r\nLINE"));

  CMDL.outputTypeCode = "bmp";
  EXPECT_FALSE(Drawing::inifil("DEPTH.DIR", {}, Purpose::StageDump));
  EXPECT_THAT(messages(), HasSubstr("INIFIL: PCL & BMP TYPE NOT ALLOWED FOR DIAGNOSTICS"));
}

TEST_F(ExportDriver, AReadOnlyFileIsKept) {
  namespace fs = std::filesystem;
  rectangle(2, 1);
  write("job.dxf", "precious");
  fs::permissions("job.dxf", fs::perms::owner_read);
  tryExport("dxf");
  fs::permissions("job.dxf", fs::perms::owner_all);
  EXPECT_NE(status, Status::Ok);
  EXPECT_THAT(messages(), HasSubstr("INIFIL: CAN NOT DELETE OUPUT FILE:./job.dxf"));
  EXPECT_EQ(read("job.dxf"), "precious");
}

}  // namespace
}  // namespace dorvinal::testing
