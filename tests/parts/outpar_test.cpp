/*
 * Runs small drawings through the whole import and reads the part files back to check the order,
 * direction, grouping, naming and reporting of what was written. Most tests convert a drawing and
 * look at plate.TVS. Some then change the global options or tables and call outpar again, which
 * works on the model that the last conversion left in memory, so the conversion has to come first.
 * The later tests cover paths that are too long, files that cannot be written and a part with
 * thousands of holes.
 */
#include "parts/outpar.h"

#include <filesystem>

#include "base/numbers.h"
#include "foundation/text/text.h"
#include "partmodel/part_model.h"
#include "parts/pakext.h"
#include "platform/files.h"
#include "platform/output_file.h"
#include "run/options.h"
#include "store/blocks.h"
#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"
#include "tooling/tolint.h"

namespace dorvinal::testing {
namespace {

using ::testing::Field;
using ::testing::SizeIs;

auto Named(const char* name) { return Field(&tvs::Part::name, name); }

// The basic drawing is a plate of 10 by 6 with one round hole. The parts are read from disk at
// each call, so they show the latest conversion.
class PartOutput : public Batch {
 protected:
  static Outcome convert(std::string_view drawing, const Adjust& adjust = {}) {
    return import("DXF", "plate.dxf", drawing, adjust);
  }
  static std::vector<tvs::Part> parts() { return tvs::load("plate.TVS"); }
  static Dxf plate() { return Dxf().rectangle(0, 0, 10, 6).circle(2, 2, 1); }
};

TEST_F(PartOutput, HolesComeFirstAndRunAgainstTheOuterContour) {
  // The added slot has straight sides of length 3 and two half circles of radius 1. Like the
  // rectangle it is drawn counter-clockwise, so as a hole it has to be turned.
  const Outcome outcome =
      convert(plate().polyline({{5, 1}, {8, 1, 1}, {8, 3}, {5, 3, 1}}).text(1, 5, "A12", 0.5));
  EXPECT_TRUE(outcome.clean()) << outcome;
  ASSERT_THAT(parts(), ElementsAre(Named("plate")));
  const tvs::Part part = parts()[0];
  ASSERT_THAT(part.shapes, SizeIs(4));
  EXPECT_THAT(part.outer().box, BoxNear(0, 0, 10, 6));
  EXPECT_EQ(part.outer().area, -60);
  // The slot covers 6 + pi and the circle pi, which together are the 6 + 2 pi taken from 60.
  EXPECT_NEAR(part.netArea(), 60 - 6 - twoPi, 1e-3);
  for (const tvs::Shape& shape : part.shapes) {
    EXPECT_NEAR(shape.area, shape.areaOfSegments(), 1e-3);
    // Only the outer contour has a negative area, and that means counter-clockwise. Comparing
    // addresses picks it out from the holes and the text.
    EXPECT_EQ(shape.area < 0, &shape == &part.outer());
    EXPECT_EQ(shape.partRef, &shape == &part.outer() ? 0 : 1);
    EXPECT_EQ(shape.mark, 0);
  }

  const tvs::Shape& text = part.shapes[0];
  // The text has three characters, so its box is three character widths wide.
  const double width = 3 * text.segments[0].label.charWidth;
  EXPECT_THAT(part.texts(), ElementsAre("A12"));
  EXPECT_THAT(text.box, BoxNear(1, 5, 1 + width, 5.5));
  // The perimeter of a text is the sum of its character boxes, each 2 * (charWidth + 0.5).
  EXPECT_NEAR(text.perimeter, 2 * (width + 3 * 0.5), 1e-4);
}

TEST_F(PartOutput, TheOrderOfDrawingFixesTheOrderAndTheStartOfTheShapes) {
  Dxf drawing = plate().text(1, 5, "FIRST").rectangle(4, 1, 2, 2).text(4, 5, "SECOND");
  // The two lines on layer 5 join into an open chain, which still becomes one shape.
  drawing.polyline({{7, 1}, {9, 1}, {9, 3}}).layer(5).line(7, 4, 8, 4).line(8, 4, 8, 5);
  ASSERT_TRUE(convert(drawing).clean());

  // Each shape as the begins of its segments and the vertices between.
  std::vector<std::string> shapes;
  for (const tvs::Shape& shape : tvs::onlyPart("plate.TVS").shapes) {
    std::string& points = shapes.emplace_back();
    const auto add = [&](const tvs::Xyz& at) {
      points += join('(', intstr(rounded(at.x)), ',', intstr(rounded(at.y)), ')');
    };
    // The end of a segment is not listed, because the next begin repeats it. For the open chain
    // this means that its last point (8, 5) does not show up.
    for (const tvs::Segment& segment : shape.segments) {
      add(segment.begin);
      for (const tvs::Vertex& row : segment.rows) add(row);
    }
  }
  // The texts lead, the latest first. A loop of lines starts at the end of the one that was drawn first.
  EXPECT_THAT(shapes, ElementsAre("(4,5)", "(1,5)", "(3,2)", "(6,1)(4,1)(4,3)(6,3)", "(7,1)(9,3)(9,1)",
                                  "(7,4)(8,4)", "(10,0)(10,6)(0,6)(0,0)"));
}

TEST_F(PartOutput, AnIslandIsALaterPartThatKnowsItsHole) {
  // The rectangle from (4, 1) is a hole in the plate. The smaller one inside it is solid again and
  // has a round hole of its own.
  const Outcome outcome = convert(plate().rectangle(4, 1, 5, 4).rectangle(5, 2, 3, 2).circle(6, 3, 0.5));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.log, HasSubstr(" WARNING: MULTIPLE PARTS FOUND\n"));
  const auto all = parts();
  ASSERT_THAT(all, SizeIs(2));
  const tvs::Shape& island = all[1].outer();
  EXPECT_NEAR(island.areaOfSegments(), -6, 1e-4);
  // An outer contour normally refers to part 0. An island refers to the part around it, here 1,
  // while its own hole refers to part 2.
  EXPECT_EQ(island.partRef, 1);
  // The parent's number counts from 1, the vector from 0.
  EXPECT_THAT(all[0].shapes.at(island.parentShape - 1).box, BoxNear(4, 1, 9, 5));
  EXPECT_EQ(island.mark, 1);
  ASSERT_THAT(all[1].holes(), ElementsAre(Field(&tvs::Shape::partRef, 2)));
}

TEST_F(PartOutput, ExtrasGoBeforeTheirPartAsAPartOfTheirOwn) {
  // Text left over from an earlier part file must not influence this one: both parts below still
  // have version 14.
  jsondata = "{\"left\": \"by an earlier part file\"}";
  EXPECT_TRUE(convert(plate().layer(6).arc(7, 3, 1, 0, 180).line(4, 1, 5, 1)).clean());
  const auto all = parts();
  ASSERT_THAT(all, ElementsAre(Named("plate"), Named("plate")));
  EXPECT_TRUE(all[0].isExtras());
  EXPECT_THAT(all[0].segments(), SizeIs(2));
  // The upper half circle spans (6, 3) to (8, 4) and the line adds (4, 1). The middle of that box
  // is (6, 2.5).
  EXPECT_THAT(all[0].outer().box, BoxNear(4, 1, 8, 4));
  EXPECT_THAT(all[0].outer().centre, PointNear(6, 2.5));
  EXPECT_FALSE(all[0].outer().isClosed());
  EXPECT_EQ(all[0].version, 14);
  EXPECT_EQ(all[1].version, 14);
}

TEST_F(PartOutput, TheBoxOfExtrasTakesInTheArcsOfTheirPolylines) {
  // A half circle below (4, 4) to (6, 4), then up to (6, 5).
  EXPECT_TRUE(convert(plate().layer(6).polyline({{4, 4, 1}, {6, 4}, {6, 5}}, Dxf::Open)).clean());
  const auto all = parts();
  ASSERT_THAT(all, SizeIs(2));
  ASSERT_TRUE(all[0].isExtras());
  // The lowest point of the arc is (5, 3), although no vertex lies below y = 4.
  EXPECT_THAT(all[0].outer().box, BoxNear(4, 3, 6, 5));
  EXPECT_THAT(all[0].outer().centre, PointNear(5, 4));
}

// When there are no extras, pakext returns false and resets the count of shapes, but the arc added
// before stays in its store. Code that reads the extras model must therefore go by the shape
// count.
TEST_F(PartOutput, APartWithoutExtrasLeavesTheItemsOfTheExtrasModel) {
  thirdPart.clear();
  thirdPart.addShape();
  thirdPart.addArc({{1, 0}, {}, {-1, 0}, Sense::Clockwise}, {});
  EXPECT_FALSE(pakext({}, 0, "NONE"));
  EXPECT_EQ(sortin2.shapeCount, 0);
  EXPECT_EQ(circnw2.arcCount, 1);
}

TEST_F(PartOutput, ADrawingWithoutContoursGivesOnlyItsExtras) {
  // Layer 6 holds extras only, so no contour is left. That is worth a warning but does not fail
  // the run.
  const Outcome outcome = convert(Dxf().layer(6).line(0, 0, 1, 1));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.log, HasSubstr(" WARNING: NO CONTOUR INFORMATION FOUND ON PART ./plate.TVS\n"));
  ASSERT_THAT(parts(), ElementsAre(Named("plate")));
  EXPECT_TRUE(parts()[0].isExtras());
}

TEST_F(PartOutput, SeveralPartsAreReportedOnceUnlessTheyAreExpectedOrSilenced) {
  constexpr std::string_view warning = " WARNING: MULTIPLE PARTS FOUND\n";
  const Dxf drawing = Dxf().rectangle(0, 0, 4, 4).rectangle(10, 0, 4, 4).rectangle(20, 0, 4, 4);
  const Outcome outcome = convert(drawing);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(outcome.warned);
  ASSERT_THAT(outcome.log, HasSubstr(warning));
  // The first and the last occurrence coincide, so three parts give one warning and not one for
  // each further part.
  EXPECT_EQ(outcome.log.find(warning), outcome.log.rfind(warning));
  EXPECT_THAT(parts(), SizeIs(3));

  const std::pair<const char*, Adjust> quiet[] = {
      {"extension data", [] { CMDL.extensionDataMode = 1; }},
      {"largest part", [] { CMDL.largestPartMode = 1; }},
      {"quiet", [] { addOption(Option::Quiet); }},
      {"quiet part output", [] { addOption(Option::QuietPartOutput); }}};
  for (const auto& [setting, adjust] : quiet) {
    EXPECT_THAT(convert(drawing, adjust).log, Not(HasSubstr(warning))) << setting;
  }
}

TEST_F(PartOutput, OnlyShapesBelowAThirdOfTheClosingGapAreReported) {
  // In inches the closing gap is 0.033: the small circle lies between a third of it and all of it.
  const Dxf drawing = plate().circle(5, 3, 0.01).line(7, 3, 7, 3);
  EXPECT_TRUE(convert(drawing).clean());
  EXPECT_THAT(parts()[0].shapes, SizeIs(4));
  EXPECT_TRUE(convert(drawing, [] { addOption(Option::DropSmallShapes); }).clean());
  // Dropping goes by the whole gap, so the circle that was not reported disappears too, together
  // with the line.
  EXPECT_THAT(parts()[0].shapes, SizeIs(2));
}

TEST_F(PartOutput, SmallShapesAreReportedOrDropped) {
  // The circle is 0.008 wide, below the 0.011 at which reports begin. The message gives the upper
  // right corner of its box before the lower left one.
  const Dxf drawing = plate().circle(5, 3, 0.004);
  EXPECT_THAT(convert(drawing).log,
              HasSubstr(" WARNING:SMALL SHAPE AT:      5.0040      3.0040      4.9960      2.9960\n"));
  EXPECT_THAT(parts()[0].shapes, SizeIs(3));
  EXPECT_TRUE(convert(drawing, [] { addOption(Option::DropSmallShapes); }).clean());
  EXPECT_THAT(parts()[0].shapes, SizeIs(2));
}

TEST_F(PartOutput, LargestPartModeGoesByTheNetArea) {
  Dxf drawing;
  // The net areas are 5, 20, 36 - 25 = 11 and, on the next line, 12. The largest outline belongs
  // to the frame, but the second rectangle has the most material.
  drawing.rectangle(0, 0, 5, 1).rectangle(10, 0, 5, 4).rectangle(20, 0, 6, 6).rectangle(20.5, 0.5, 5, 5);
  drawing.rectangle(30, 0, 3, 4).layer(6).line(1, 0.5, 2, 0.5).line(11, 1, 12, 1).line(31, 1, 32, 1);
  EXPECT_TRUE(convert(drawing, [] { CMDL.largestPartMode = 1; }).clean());
  const auto all = parts();
  ASSERT_THAT(all, SizeIs(2));
  // Of the three extras only the line inside the chosen part is written, ahead of that part.
  EXPECT_THAT(all[0].outer().box, BoxNear(11, 1, 12, 1));
  EXPECT_THAT(all[1].outer().box, BoxNear(10, 0, 15, 4));
}

TEST_F(PartOutput, NamesComeFromTheFileTheBlockOrTheTool) {
  import("DXF", "ABCDEFGHIJKLMNOPQRST.dxf", plate());
  // Names hold 16 characters. Of a longer file name the last 16 are kept, of a block name the
  // first 16.
  EXPECT_EQ(tvs::onlyPart("ABCDEFGHIJKLMNOPQRST.TVS").name, "EFGHIJKLMNOPQRST");

  convert(Dxf().block("ABCDEFGHIJKLMNOPQRST", plate()).insert("ABCDEFGHIJKLMNOPQRST", 0, 0).circle(30, 0, 2),
          [] { addOption(Option::NestWithinBlock); });
  // The circle lies outside the block and gets a numbered name instead.
  EXPECT_THAT(parts(), ::testing::UnorderedElementsAre(Named("ABCDEFGHIJKLMNOP"), Named("NOBLOCK1")));

  // A nest file numbers its parts like blocks; the names of the last drawing are not theirs.
  convert(Dxf().circle(0, 0, 1), [] { addOption(Option::NestWithinBlock); });
  // One number could belong to a block of the last drawing, the other lies beyond the capacity of
  // the table. Both must give an empty name.
  for (const int block : {1, Blocks::capacity + 1}) {
    adlnwk.blockId[1] = toShort(block);
    EXPECT_EQ(outpar("plate.TVS"), Status::Ok);
    EXPECT_THAT(parts(), ElementsAre(Named("")));
  }

  convert(Dxf().circle(0, 0, 1));
  CMDL.inputTypeCode = "LIB";
  toldat.toolId[1] = "ROUND 2";
  // The tool's name stays in the table both times. Only the count decides whether it is valid, and
  // with 0 the name falls back to the file.
  for (const int tools : {0, 1}) {
    toldat.count = tools;
    EXPECT_EQ(outpar("plate.TVS"), Status::Ok);
    EXPECT_THAT(parts(), ElementsAre(Named(tools == 0 ? "plate" : "ROUND 2")));
  }
}

TEST_F(PartOutput, InLayeredThreeDModeAPartIsNamedAfterItsLayer) {
  const auto layered = [] { CMDL.threeDMode = CMDL.layerMode = 1; };
  // Named layers pass their name on, while the part on the numeric layer 1 is called after the
  // file.
  convert(Dxf().layer("FLANGE").rectangle(0, 0, 4, 4).layer("WEB").circle(9, 2, 1).layer(1).circle(15, 2, 1),
          layered);
  EXPECT_THAT(parts(), ::testing::UnorderedElementsAre(Named("FLANGE"), Named("WEB"), Named("plate")));
}

TEST_F(PartOutput, ANameFromTheDrawingStaysInThePartDirectory) {
  convert(plate());
  CMDL.inputTypeCode = "CGSE";
  // The leading directory is dropped, and backslashes and zero bytes become underscores. The last
  // name needs its explicit length, because a plain literal would end at the zero byte.
  const std::pair<std::string_view, const char*> cases[] = {
      {"../UP1", "UP1.TVS"}, {"sub\\..\\UP2.x", "sub_.._UP2.TVS"}, {{"A\0B", 3}, "A_B.TVS"}};
  for (const auto& [name, file] : cases) {
    CMDL.readerPartName = name;
    EXPECT_EQ(outpar("plate.TVS"), Status::Ok);
    EXPECT_TRUE(exists(file)) << file;
  }
  // Only the file name is changed; the name inside the part keeps its zero byte.
  EXPECT_EQ(tvs::onlyPart("A_B.TVS").name, std::string("A\0B", 3));
}

TEST_F(PartOutput, APathOfMoreThan512CharactersIsRefusedAndNeverCut) {
  convert(plate());
  // The directory grows by two characters from one, so it stops at exactly 259. It still means the
  // current directory, which lets the result be found by its bare name.
  std::string directory = ".";
  while (directory.size() < 259) directory += "/.";
  CMDL.workDirectory = directory;
  // With the separator and the extension the path has exactly 512 characters: 259 + 1 + 248 + 4.
  const std::string longest = std::string(512 - 259 - 5, 'N') + ".TVS";
  const auto before = files();
  EXPECT_EQ(outpar("N" + longest), Status::Failed);
  // The path of 513 characters must not leave a file behind, not even one under a shortened name.
  EXPECT_EQ(files(), before);
  if (pathSeparator != "/") return;  // Windows has a lower limit of its own
  EXPECT_EQ(outpar(longest), Status::Ok);
  EXPECT_TRUE(exists(longest));
}

TEST_F(PartOutput, InExtensionDataModeTheLabelBecomesNameAndItems) {
  // The first field of the label names the part and the other three become items. The empty field
  // counts, and the label itself is no shape.
  const Dxf drawing = plate().layer(9).colour(5).text(4, 4, "BRACKET,STEEL,,REV B");
  const auto itemsOfNewPart = [&] {
    EXPECT_TRUE(convert(drawing, [] { CMDL.extensionDataMode = 1; }).clean());
    const tvs::Part part = tvs::onlyPart("plate.TVS");
    EXPECT_EQ(part.name, "BRACKET");
    EXPECT_THAT(part.shapes, SizeIs(2));
    return std::string(reinterpret_cast<const char*>(part.extensionItems.data()),
                       4 * part.extensionItems.size());
  };
  // A word is a 32-bit number with its low byte first.
  const auto word = [](char value) { return value + std::string(3, '\0'); };
  // Each item is its length, 12, followed by the text filled up with blanks.
  const std::string label =
      word(0) + word(5) + word(12) + "STEEL       " + word(12) + "            " + word(12) + "REV B       ";
  // A value left in memory must not get into a new file, whose first word has to be 0.
  extcom.items[1] = 99;
  EXPECT_EQ(itemsOfNewPart(), word(0) + label);

  std::string old = read("plate.TVS");
  // Changes the word just before the label in the existing file. The next conversion must take the
  // 42 over from there while it writes the label anew.
  write("plate.TVS", old.replace(old.find(label) - 4, 4, word(42)));
  EXPECT_EQ(itemsOfNewPart(), word(42) + label);
}

TEST_F(PartOutput, APartFileThatCannotBeWrittenFailsItsEntryAlone) {
  // Static, so that the probe can read it without a capture.
  static FileOperation failing;
  const std::pair<FileOperation, const char*> cases[] = {
      {FileOperation::Create, " WARNING: CAN NOT OPEN NEW PART FILE: ./plate.TVS\n"},
      {FileOperation::Write, " ERROR: CAN NOT WRITE PART FILE: ./plate.TVS\n"},
      {FileOperation::Close, " ERROR: CAN NOT WRITE PART FILE: ./plate.TVS\n"}};
  write("plate.dxf", plate());
  write("next.dxf", plate());
  for (const auto& [operation, message] : cases) {
    // Both entries have an old result, which shows that the failed one loses it and the other one
    // is replaced.
    write("plate.TVS", "the result of an earlier run");
    write("next.TVS", "the result of an earlier run");
    failing = operation;
    setFaultProbe([](FileOperation now, std::string_view path) {
      return now == failing && path.ends_with("plate.TVS");
    });
    const Outcome outcome = run("DXF", "", {"plate.dxf", "next.dxf"});
    EXPECT_EQ(outcome.status, -1);
    EXPECT_TRUE(outcome.warned);
    EXPECT_THAT(outcome.log, HasSubstr(message));
    // Neither the old result nor a partly written file with a longer name may remain, since either
    // could be mistaken for the new part.
    EXPECT_THAT(files(), Not(::testing::Contains(HasSubstr("plate.TVS"))));
    EXPECT_EQ(tvs::onlyPart("next.TVS").name, "next");
  }
}

TEST_F(PartOutput, AReadOnlyPartFileIsKept) {
  namespace fs = std::filesystem;
  write("plate.TVS", "precious");
  fs::permissions("plate.TVS", fs::perms::owner_read);
  const Outcome outcome = convert(plate());
  // The permissions come back before the checks, because Windows does not delete a read-only file
  // when the directory is cleared.
  fs::permissions("plate.TVS", fs::perms::owner_all);
  EXPECT_EQ(outcome.status, -1);
  EXPECT_THAT(outcome.log, HasSubstr(" WARNING: CAN NOT OPEN NEW PART FILE: ./plate.TVS\n"));
  // Unlike a failure during output, a file that is protected from the start keeps its content.
  EXPECT_EQ(read("plate.TVS"), "precious");
}

TEST_F(PartOutput, ThousandsOfHolesFitOnePart) {
  Dxf drawing;
  drawing.rectangle(0, 0, 121, 101);
  // The holes form 120 columns and 100 rows at a distance of 1. With a radius of 0.25 they touch
  // neither each other nor the edge.
  for (int hole = 0; hole < 12000; ++hole) drawing.circle(1 + hole % 120, 1 + hole / 120, 0.25);
  EXPECT_TRUE(convert(drawing).clean());
  EXPECT_THAT(tvs::onlyPart("plate.TVS").holes(), SizeIs(12000));
}

}  // namespace
}  // namespace dorvinal::testing
