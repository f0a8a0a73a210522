/*
 * Runs whole imports of IGES drawings and checks what ends up in the written TVS part and in the
 * log. A test composes the drawing as text with the Iges builder, hands it to import under a code
 * such as IGS, CDT, WEX or UG, and reads the resulting part back through the tvs helpers. Entities
 * refer to each other by directory numbers, which start at 1 and rise by two with each entity, so
 * inserting one shifts the pointers to those behind it. Run settings live in the global CMDL and
 * are changed in the callback given to import.
 */
#include "support/batch.h"

#include <numbers>

#include "foundation/geometry/tolerances.h"
#include "support/dxf.h"
#include "support/iges.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

using std::numbers::pi;
using ::testing::UnorderedElementsAre;

class IgesBatch : public Batch {
 protected:
  /// Imports a drawing that gives no cause for a warning into "part.TVS".
  static void importCleanly(std::string_view code, const Iges& drawing, const Adjust& adjust = {}) {
    // A failed ASSERT leaves this helper but not the calling test, which then goes on to look at
    // part.TVS.
    const Outcome outcome = import(code, "part.igs", drawing.str(), adjust);
    ASSERT_TRUE(outcome.clean()) << outcome;
  }

  /// The same for a drawing of several parts, which is worth a warning by itself.
  static void importSeveral(std::string_view code, const Iges& drawing) {
    // The expected warning rules out clean(), so a zero status and a log without the reader's
    // RDIGS prefix take its place.
    const Outcome outcome = import(code, "part.igs", drawing.str());
    ASSERT_EQ(outcome.status, 0) << outcome;
    EXPECT_THAT(outcome.log, Not(HasSubstr("RDIGS")));
  }

  static tvs::Label onlyLabel() {
    // With no label at() throws and ends the test. With several the size check fails, but the
    // first label is still returned.
    const std::vector<tvs::Label> labels = tvs::allLabels("part.TVS");
    EXPECT_EQ(labels.size(), 1U);
    return labels.at(0);
  }
};

TEST_F(IgesBatch, EveryKindOfCurveBoundsAPartWhateverTheLineEnd) {
  // 20 by 10. The top bulges by a parabola and the right side by a half circle.
  Iges drawing;
  // The matrix has directory number 1 and maps (x, y) to (5 - y, 5 + x). Line and polyline give
  // the left side and the bottom.
  drawing.add("124,0,-1,0,5,1,0,0,5,0,0,1,0")
      .add("110,0,10,0,0,0,0")
      .add("106,1,3,0,0,0,8,0,20,0", {.form = 11});
  // The arc runs counterclockwise about (20, 5) and reaches x = 25. The spline is x = 20t, y = 10
  // + 6t - 6t², which peaks at 11.5 for t = 0.5; both values return in the expected box.
  drawing.add("100,0,20,5,20,0,20,10").add("112,3,2,2,1,0,1,0,20,0,0,10,6,-6,0,0,0,0,0");
  // x² + 4y² = 4 has half axes 2 and 1. The quarter turn of the matrix swaps them and moves the
  // centre to (5, 5), hence the hole from (4, 3) to (6, 7).
  drawing.add("104,1,0,4,0,0,-4,0,2,0,2,0", {.form = 1, .matrix = 1});
  // The control point (12, 8) pulls the curve up to y = 5 only, halfway from its chord at y = 2.
  // The line closes the hole along that chord.
  drawing.add("126,2,2,1,0,1,0,0,0,0,1,1,1,1,1,1,10,2,0,12,8,0,14,2,0,0,1").add("110,10,2,0,14,2,0");
  // The text holds both a comma and a semicolon, the delimiters of IGES parameters, so it survives
  // only if the reader goes by the character count.
  drawing.add("116,17,5,0", {.level = 6}).note(1, 1, "PLATE; 2,5 MM");
  // Rectangle, plus the parabola's 20 · (6/2 - 6/3) = 20, plus the half circle of radius 5, less
  // the ellipse of 2 · 1 · pi and the parabolic hole of 2/3 · 4 · 3 = 8.
  const double area = 200 + 20 + 12.5 * pi - 2 * pi - 8;

  const std::string withLf = drawing.str("\n");
  // The same records must load with each line end, with none between them, and when the final line
  // feed is absent.
  for (const std::string& file :
       {drawing.str(), withLf, drawing.str("\r"), drawing.str(""), withLf.substr(0, withLf.size() - 1)}) {
    const Outcome outcome = import("igs", "part.igs", file);
    ASSERT_TRUE(outcome.clean()) << outcome;
    const tvs::Part part = tvs::onlyPart("part.TVS");
    EXPECT_THAT(part.outer().box, BoxNear(0, 0, 25, 11.5, 0.01));
    ASSERT_EQ(part.holes().size(), 2U);
    EXPECT_THAT((std::vector{part.holes()[0].box, part.holes()[1].box}),
                UnorderedElementsAre(BoxNear(4, 3, 6, 7, 0.01), BoxNear(10, 2, 14, 5, 0.01)));
    EXPECT_NEAR(part.netArea(), area, 0.1);
    EXPECT_EQ(onlyLabel().text, "PLATE; 2,5 MM");
  }
}

TEST_F(IgesBatch, TheUnitsOfTheFileBecomeThoseOfTheRun) {
  // A width of 127 stays as it is when file and run agree, is divided by 25.4 to 5 for millimetres
  // in an inch run, and is multiplied to 3225.8 for inches in a metric run. The unsupported feet
  // come out like inches, with a warning. One case puts a scale before the unit flag.
  const struct {
    std::string_view units;
    int metric;
    double width;
    std::string_view complaint;
  } cases[] = {{"1,2HIN", 0, 127, ""},  {"1,4HINCH", 1, 3225.8, ""},
               {"2,2HMM", 0, 5, ""},    {"2,2HMM", 1, 127, ""},
               {"1.,2,2HMM", 0, 5, ""}, {"4,2HFT", 1, 3225.8, "WARNING UNSUPPORTED UNITS:1\n"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.units);
    const Outcome outcome =
        import("IGES", "part.igs", Iges().units(each.units).rectangle(0, 0, 127, 127).str(),
               [&] { CMDL.metricUnits = each.metric; });
    EXPECT_EQ(outcome.clean(), each.complaint.empty());
    // An empty complaint is contained in any log, so for the good cases it is the clean() check
    // that counts.
    EXPECT_THAT(outcome.log, HasSubstr(each.complaint));
    EXPECT_THAT(tvs::onlyPart("part.TVS").outer().box, BoxNear(0, 0, each.width, each.width));
  }
}

TEST_F(IgesBatch, AnExportedPartComesBackTheSame) {
  // A 100 by 40 plate with a round right end of radius 20. The second arc dips into the top edge
  // as a half circle of radius 10, and the polyline cuts a notch 20 wide and 10 deep.
  Dxf drawing = Dxf().line(0, 40, 0, 0).line(0, 0, 100, 0).arc(100, 20, 20, 270, 90).circle(100, 20, 5);
  drawing.line(100, 40, 60, 40).arc(50, 40, 10, 180, 360).text(5, 5, "LINK", 3);
  drawing.polyline({{40, 40}, {30, 40}, {20, 30}, {10, 40}, {0, 40}}, Dxf::Open);
  // The notch takes 100. In units of pi the round end adds 200, the dip takes 50 and the hole 25.
  const double area = 4000 - 100 + (200 - 50 - 25) * pi;
  for (const int metric : {0, 1}) {
    const auto units = [metric] { CMDL.metricUnits = metric; };
    write("link.dxf", drawing);
    // Export and import run under the same units, so the two conversions must cancel out in both
    // passes.
    ASSERT_TRUE(run("DXF", "IGS", {"link.dxf"}, units).clean());
    const Outcome outcome = import("IGS", "back.igs", read("link.IGS"), units);
    ASSERT_TRUE(outcome.clean()) << outcome;

    const tvs::Part part = tvs::onlyPart("back.TVS");
    EXPECT_EQ(part.shapes.size(), tvs::onlyPart("link.TVS").shapes.size());
    EXPECT_THAT(part.outer().box, BoxNear(0, 0, 120, 40));
    EXPECT_NEAR(part.netArea(), area, 0.01);
    EXPECT_THAT(part.texts(), ElementsAre("LINK"));
  }
}

TEST_F(IgesBatch, ANoteInTheColourOfReferencesPlacesAPartFile) {
  // This import leaves washer.TVS behind, which the notes below refer to by its stem.
  ASSERT_TRUE(
      import("IGS", "washer.igs", Iges().rectangle(0, 0, 10, 4).add("100,0,8,2,9,2,9,2").str()).clean());
  // A quarter turn about the origin of the washer takes (x, y) to (20 - y, 30 + x), so the hole
  // centre (8, 2) lands on (18, 38).
  importCleanly("IGS", Iges().note(20, 30, "washer", {.colour = 11111}, pi / 2));
  const tvs::Part part = tvs::onlyPart("part.TVS");
  EXPECT_THAT(part.outer().box, BoxNear(16, 30, 20, 40));
  EXPECT_THAT(part.holes().at(0).box, BoxNear(17, 37, 19, 39));
  EXPECT_THAT(part.texts(), IsEmpty());

  // A part file cut to 100 characters can still be opened, which separates damage from absence.
  write("washer.TVS", read("washer.TVS").substr(0, 100));
  const Outcome damaged = import("IGS", "part.igs", Iges().note(20, 30, "washer", {.colour = 11111}).str());
  EXPECT_TRUE(damaged.warned);
  EXPECT_THAT(damaged.log, HasSubstr("ERROR: PART FILE IS DAMAGED: washer.TVS\n"));

  // The rectangle gives the run something to load, so the unresolved name leaves the status at 0.
  const Iges missing = Iges().note(0, 0, "nut", {.colour = 11111}).rectangle(0, 0, 1, 1);
  const Outcome outcome = import("IGS", "other.igs", missing.str());
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.log, HasSubstr("IGSREF: CAN NOT OPEN XREF TVS FILE:nut\n"));
}

TEST_F(IgesBatch, ACdtPlyIsLabelledAtItsFirstMark) {
  // The expected texts show P12 without its underscores and the material without its quotes.
  Iges ply = Iges().start("PLY_ID: P12__").start("PLY_ORIENT: 45").start("PLY_MATERIAL: \"CF 3\"");
  ply.start("PLY_QTY:").start("PART_NAME: WING").start("An IGES file: for you").start("FIBER_TYPE: X");
  ply.rectangle(0, 0, 10, 5, {.level = 11}).note(1, 1, "Piece: 7").note(1, 2, "Category: A");
  // Two marks in the same colour: the label belongs at the start of the line, (2, 2), not at the
  // point (4, 4).
  ply.add("110,2,2,0,2,3,0", {.colour = 4}).add("116,4,4,0", {.colour = 4});
  // The line points straight up, hence 90 degrees. Kind 21 expects 45 instead, the figure given as
  // PLY_ORIENT.
  const struct {
    int kind;
    std::string_view text;
    double angle;
  } cases[] = {{0, ";P12;CF 3;45;;;WING;7;;;", 90},
               {2, "-P12;CF 3;45;;;WING;7;;;", 90},
               {8, "WING;P12;CF 3;45;;;;7;;;", 90},
               {21, "P12;CF 3;;45;7;", 45}};
  for (const auto& each : cases) {
    const Outcome outcome = import("CDT", "part.igs", ply.str(), [&] { CMDL.inputKind = each.kind; });
    // The message about the unknown token is logged without making the outcome unclean.
    EXPECT_TRUE(outcome.clean()) << outcome;
    EXPECT_THAT(outcome.log, HasSubstr("WARNING: UNKNOWN PLY TOKEN:FIBER_TYPE\n"));
    EXPECT_NEAR(tvs::onlyPart("part.TVS").netArea(), 50, 1e-3);
    const tvs::Label label = onlyLabel();
    EXPECT_EQ(label.text, each.text);
    EXPECT_THAT(label.at, PointNear(2, 2));
    EXPECT_NEAR(label.angle, each.angle, 1e-3);
  }
}

TEST_F(IgesBatch, ClosingLabelsStandOnTheScaledPart) {
  Iges drawing = Iges().start("PART:P-1").start("REV:B").start("MATERIAL:STEEL").start("CL:2");
  // 254 and 508 millimetres are 10 and 20 inches, the corner where the label is expected.
  drawing.units("2,2HMM").rectangle(254, 508, 254, 254);
  // Each code has its own order of fields, whatever the order of the start lines; cdt takes none
  // of these and leaves bare separators.
  for (const auto& [code, text] :
       {std::pair{"IGSB", "PART:P-1;REV:B;CL:2;MATERIAL:STEEL"},
        std::pair{"igss", "PART:P-1;MATERIAL:STEEL;REV:B"}, std::pair{"cdt", ";;;;;;;;;;"}}) {
    importCleanly(code, drawing);
    EXPECT_EQ(onlyLabel().text, text);
    EXPECT_THAT(onlyLabel().at, PointNear(10, 20));
    // Only the size is given in the file's units.
    EXPECT_NEAR(onlyLabel().height, 250 * tolern.chainStart / 25.4, 1e-6);
  }
}

TEST_F(IgesBatch, AWexPanelMovesWithItsLabelToItsCell) {
  const Iges::Fields panel4{.level = 103, .matrix = 1};
  Iges drawing =
      Iges().start("PAN$PART NAME:DOOR").start("PAN$ISSUEA:C").add("124,1,0,0,70,0,1,0,80,0,0,1,0");
  drawing.note(0, 0, "P4").add("110,1,1,0,1,2,0", panel4).rectangle(0, 0, 10, 5, panel4);
  importCleanly("WEX", drawing);
  // Under the matrix the line starts at (71, 81) and is carried to (-230, -500), a shift of (-301,
  // -581). The same shift takes the corner (70, 80) to (-231, -501).
  EXPECT_THAT(tvs::onlyPart("part.TVS").outer().box, BoxNear(-231, -501, -221, -496));
  EXPECT_EQ(onlyLabel().text, "P4;DOOR;;C;");
  EXPECT_THAT(onlyLabel().at, PointNear(-230, -500));
  EXPECT_NEAR(onlyLabel().angle, 90, 1e-3);
}

TEST_F(IgesBatch, UgPliesAreSpreadAndLabelled) {
  Iges drawing = Iges().rectangle(0, 0, 10, 5).add("102,4,1,3,5,7").add("100,0,0,0,2,0,2,0");  // 9, 11
  drawing.add("110,1,1,0,2,2,0").add("110,1,1,0,3,2,0", {.blanked = true});                    // 13, 15
  // PLY1 holds the rectangle and the blanked line, PLY2 the circle, and OTHER a line that must not
  // become a workpiece.
  drawing.add("402,2,9,15", {.label = "PLY1"}).add("402,1,11", {.label = "PLY2"});
  drawing.add("402,1,13", {.label = "OTHER"});

  importSeveral("UG", drawing);
  const std::vector<tvs::Part> parts = tvs::workpieces("part.TVS");
  ASSERT_EQ(parts.size(), 2U);
  // The first ply is shifted by (-3000, -2940) and the second by (-2700, -2880). Each label stands
  // at the shifted start of its curve, for the circle (2, 0).
  EXPECT_THAT((std::vector{parts[0].outer().box, parts[1].outer().box}),
              UnorderedElementsAre(BoxNear(-3000, -2940, -2990, -2935), BoxNear(-2702, -2882, -2698, -2878)));
  using ::testing::AllOf, ::testing::Field;
  const auto isLabel = [](std::string text, double x, double y) {
    return AllOf(Field(&tvs::Label::text, text), Field(&tvs::Label::at, PointNear(x, y)));
  };
  EXPECT_THAT(tvs::allLabels("part.TVS"), UnorderedElementsAre(isLabel("part; ; ; ;1; ; ;", -3000, -2940),
                                                               isLabel("part; ; ; ;1; ; ;", -2698, -2880)));

  // In lower case the code only selects.
  importSeveral("ug", drawing);
  EXPECT_THAT(tvs::allSegments("part.TVS"), ::testing::SizeIs(5));
  EXPECT_THAT(tvs::allSegments("part.TVS").at(0).begin, PointNear(0, 0, 10));
}

TEST_F(IgesBatch, EachTrimmedSurfaceOfAUgPlyIsAGroupOfItsOwn) {
  Iges drawing = Iges().add("100,0,0,0,2,0,2,0").add("142,0,0,0,1").add("100,0,0,0,3,0,3,0");
  // The first surface reaches its circle through the 142 entity 3, the second points at circle 5
  // directly and carries note 13 as a property.
  drawing.add("144,0,1,0,3").add("144,0,1,0,5,0,1,13");  // 7, 9
  // The last pair, 0 and 1,11, gives the group no back pointer and one property, the note
  // PLYSET-1.
  drawing.note(0, 0, "PLYSET-1").note(0, 0, "RIB").add("402,2,7,9,0,1,11", {.label = "PLY"});
  importSeveral("UG", drawing);
  const std::vector<tvs::Part> parts = tvs::workpieces("part.TVS");
  ASSERT_EQ(parts.size(), 2U);
  // The surfaces of radius 2 and 3 are centred on (-2700, -2880) and (-2400, -2820), one step of
  // (300, 60) apart.
  EXPECT_THAT((std::vector{parts[0].outer().box, parts[1].outer().box}),
              UnorderedElementsAre(BoxNear(-2702, -2882, -2698, -2878), BoxNear(-2403, -2823, -2397, -2817)));
  // A note that is the surface's own property is loaded with it, and so is no attribute string.
  std::vector<std::string> texts;
  for (const tvs::Label& label : tvs::allLabels("part.TVS")) texts.push_back(label.text);
  EXPECT_THAT(texts, UnorderedElementsAre("PLYSET-1;", "PLYSET-1;", "RIB"));
}

TEST_F(IgesBatch, ACutOffFileFailsWithAMessage) {
  const std::string whole = Iges().rectangle(0, 0, 1, 1).str();
  // The cuts range from an empty file to one that lacks just its last three characters.
  for (const std::size_t length : {std::size_t{0}, std::size_t{50}, whole.size() / 2, whole.size() - 3}) {
    const Outcome outcome = import("IGS", "part.igs", whole.substr(0, length));
    EXPECT_NE(outcome.status, 0);
    EXPECT_THAT(outcome.log, HasSubstr("RDIGS: UNEXPECTED EOF FOUND ON INPUT DATA"));
    EXPECT_FALSE(exists("part.TVS"));
  }
}

}  // namespace
}  // namespace dorvinal::testing
