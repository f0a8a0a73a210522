/*
 * Checks how a part's label is chosen, sized, placed and rewritten, from the interval search up to
 * whole automate runs. Unit tests load a drawing into the global model, set the kind afterwards
 * and call the rule, placement or rewriting step themselves. The end-to-end tests read the
 * finished part file and compare the label or its frame with the plate's material. Because the
 * steps change the loaded part in place, a test that needs fresh texts must load the drawing
 * again.
 */
#include "parts/newtxt.h"

#include "partmodel/part_model.h"
#include "parts/alints.h"
#include "parts/modtxt.h"
#include "support/automate.h"
#include "support/material.h"

namespace dorvinal::testing {
namespace {

using ::testing::FieldsAre;

tvs::Label textOf(const tvs::Part& part) {
  for (const tvs::Segment& segment : part.segments())
    if (segment.isText()) return segment.label;
  // A missing text fails the test without stopping it, and the caller goes on with an empty label.
  ADD_FAILURE() << "no text";
  return {};
}

/// True when material lies under the whole box of the text's characters, turned with the text.
bool holdsText(const Plate& plate, const tvs::Label& text) {
  constexpr int steps = 40;
  const double angle = text.angle * pi / 180, length = text.charWidth * static_cast<double>(text.text.size());
  for (int along = 0; along <= steps; ++along) {
    for (int across = 0; across <= steps; ++across) {
      // The inclusive loops sample a grid of 41 by 41 points, so edges and corners of the box are
      // tested too. Here u runs along the baseline and v upwards from it, before both are turned
      // by the text's angle.
      const double u = length * along / steps, v = text.height * across / steps;
      if (!plate.holds(text.at.x + u * std::cos(angle) - v * std::sin(angle),
                       text.at.y + u * std::sin(angle) + v * std::cos(angle)))
        return false;
    }
  }
  return true;
}

TEST(Grtvec, TheWantedLengthChoosesTheGap) {
  const std::vector<float> whole{0, 10}, pieces{2, 4, 6, 9, 9.5F};
  // Both lists hold start and end pairs, and the result is a stretch covered by both. Here the
  // choices are 2 to 4 and 6 to 9, and zero takes the longest. The unpaired 9.5 at the end opens
  // no stretch.
  EXPECT_THAT(grtvec(whole, pieces, 0), FieldsAre(6, 9));
  EXPECT_THAT(grtvec(whole, pieces, 1.5F), FieldsAre(6, 9));
  // A negative length takes the first stretch at least that long: 2 to 4 is enough for 1.5, but
  // 2.5 has to go on to 6 to 9.
  EXPECT_THAT(grtvec(whole, pieces, -1.5F), FieldsAre(2, 4));
  EXPECT_THAT(grtvec(pieces, whole, -2.5F), FieldsAre(6, 9));
  EXPECT_THAT(grtvec(std::vector<float>{3, 6.5F}, pieces, 0), FieldsAre(3, 4));
  // Without a common stretch the result ends before it starts, which tells the caller that nothing
  // was found.
  EXPECT_THAT(grtvec(std::vector<float>{4.5F, 5.5F, 9.6F, 11}, pieces, 0), FieldsAre(0, -1));
}

class LabelRules : public Batch {};

TEST_F(LabelRules, UnitsAndInputTypeChooseAmongTheRowsOfAKind) {
  struct Case {
    int kind;
    const char* type;
    int metric;
    bool fits;
    float length, height;
  };
  // Kind 46 scales with the raster resolution set below: 2159 is 17 times 127, and 85 is 17 times
  // 5, where 5 is 127 / 25.4.
  const Case cases[] = {{2, "DXF", 1, true, 50, 25},     {-58, "cpd", 1, true, 25.4F, 25.4F},
                        {58, "DXF", 0, false, 1, 1},     {59, "CDT", 1, true, 40, 8},
                        {52, "GGTE", 0, true, 50, 25},   {52, "HPG", 0, false, 50, 25},
                        {46, "DXF", 1, true, 2159, 127}, {46, "DXF", 0, true, 85, 5}};
  CMDL.rasterDpi = 127;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CMDL.inputKind = c.kind;
    CMDL.inputTypeCode = TypeCode(c.type);
    CMDL.metricUnits = c.metric;
    const LabelRule rule = labelRule().value();
    EXPECT_EQ(rule.has(LabelRule::Fit), c.fits);
    EXPECT_FLOAT_EQ(rule.widthFactor, c.length);
    EXPECT_FLOAT_EQ(rule.labelHeight, c.height);
  }
}

class Labels : public Batch {
 protected:
  static Dxf plate() { return Dxf().rectangle(0, 0, 10, 4); }
  /// Leaves the part of a drawing in `newPart`.
  static void pack(const Dxf& drawing, int kind = 0) {
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(import("DXF", "plate.dxf", drawing).clean());
    // Set after the import, so the kind governs only the steps the test calls itself and not the
    // import.
    CMDL.inputKind = kind;
  }
  /// The part file that automate mode gives a part labelled P1.
  static tvs::Part automate(const Dxf& drawing, int kind) {
    const Outcome outcome =
        import("DXF", "plate.dxf", drawing, [&] { CMDL.automateMode = 1, CMDL.inputKind = kind; });
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.log, Not(HasSubstr("@")));
    return tvs::onlyPart(expandedName(outcome) + ".TVS");
  }
  static TextPlace place(float charWidth = 1) {
    txtcnw.setStyle(1, {1, charWidth});
    return modtxt(1, 1.1F);
  }
};

TEST_F(Labels, TheSearchStartsAtTheCentreAndAvoidsHoles) {
  pack(plate().text(1, 1, "A"));
  // The text is centred with its width taken 1.1 times: 5 - 1.1 / 2 = 4.45. A width of 5 gives 5 -
  // 5.5 / 2 = 2.25 in the same way.
  EXPECT_THAT(place(), FieldsAre(PointNear(4.45, 1.4), ::testing::FloatNear(10, 1e-4F)));
  EXPECT_THAT(place(0), FieldsAre(PointNear(5, 1.5), 0));
  EXPECT_THAT(place(5), FieldsAre(PointNear(2.25, 1.5), 0));
  pack(plate().text(1, 1, "A").rectangle(4, 1, 2, 2));
  // The hole from 4 to 6 leaves a strip 4 wide on the left, whose middle gives 2 - 0.55 = 1.45.
  EXPECT_THAT(place().origin, PointNear(1.45, 1.4));

  // Segment 1 is the text itself. Once the remaining segments count as label lines, no outline
  // bounds any material, so no room is left.
  for (int segment = 2; segment <= sortin.segmentCount(); ++segment)
    sortin.lineKind[segment] = LineKind::label;
  EXPECT_EQ(place().room, 0);
}

TEST_F(Labels, ALabelAndItsFrameLieWhollyInMaterial) {
  std::vector<Plate> plates = awkwardPlates();
  // Holes of radius 0.3 on a grid of 1 leave gaps of only 0.4, so a place has to be found in the
  // solid strip right of x = 38.3.
  Plate& sieve = plates.emplace_back(Plate{{{0, 0}, {44, 0}, {44, 31}, {0, 31}}, {}});
  for (int x = 1; x <= 38; ++x) {
    for (int y = 1; y <= 30; ++y) sieve.holes.push_back({1.0 * x, 1.0 * y, 0.3});
  }
  for (const Plate& plate : plates) {
    // Drawn where it runs out of the part, so that only the place search can bring it in.
    const Dxf::Vertex corner = plate.corners.at(1);
    for (const int turning : {1, 44}) {
      const tvs::Label text =
          textOf(automate(plate.drawing().text(corner.x - 0.2, corner.y + 0.1, "P1", 0.1), turning));
      EXPECT_TRUE(holdsText(plate, text)) << turning << ' ' << text;
    }
    const tvs::Segment frame =
        automate(plate.drawing().text(0.5, 0.1, "P1", 0.1), 2).shapes.at(0).segments.at(0);
    EXPECT_TRUE(plate.holds(frame)) << frame;
    // The frame of this label of two characters is 2 by 1, so its outline measures 6. The full
    // length shows that it was moved and not shrunk.
    EXPECT_NEAR(frame.length(), 2 * (2 + 1), 1e-3);
    EXPECT_EQ(frame.lineKind, LineKind::label);
  }
}

TEST_F(Labels, AFrameTurnsOrShrinksToFit) {
  // A frame of 2 by 1 cannot lie flat in a width of 1.5 but fits upright. The tiny plate can hold
  // it neither way.
  const Plate upright{{{0, 0}, {1.5, 0}, {1.5, 20}, {0, 20}}, {}};
  const Plate tiny{{{0, 0}, {1.5, 0}, {1.5, 0.9}, {0, 0.9}}, {}};
  const tvs::Segment turned = automate(upright.drawing().text(0.2, 0.2, "P1", 0.1), 2).segments().at(0);
  EXPECT_TRUE(upright.holds(turned));
  // The first side runs 2 upwards, so the long side stands vertical.
  EXPECT_THAT(turned.rows.at(0), PointNear(turned.begin.x, turned.begin.y + 2));
  EXPECT_NE(turned.colour, 12);

  const tvs::Segment shrunk = automate(tiny.drawing().text(0.2, 0.2, "P1", 0.1), 2).segments().at(0);
  EXPECT_TRUE(tiny.holds(shrunk));
  // Half size, 1 by 0.5, fits the plate of 1.5 by 0.9. Colour 12 marks a frame that had to shrink,
  // which is why the turned one must not have it.
  EXPECT_NEAR(shrunk.length(), 2 * (1 + 0.5), 1e-3);
  EXPECT_EQ(shrunk.colour, 12);
}

TEST_F(Labels, EachKindRewritesItsLabelAndNoOtherText) {
  struct Case {
    int kind;
    const char* type;
    std::string_view label, becomes;
    int lineKind, colour;
    float height;
    Geometry geometry = Geometry::Text;
  };
  // A shorter new text is filled with blanks up to the old length, as AB;CD becomes AB and three
  // blanks. Under kind 6 the single character grows to two.
  const Case cases[] = {{0, "DXF", "AB;CD", "AB   ", 251, 5, 0.25F},
                        {0, "DXF", "\"", " ", 251, 5, 0.25F},
                        {31, "DXF", "AB,CD", "AB   ", 251, 3, 0.25F},
                        {6, "DXF", "A", "\x16\x10", 6, 11, 1},
                        {-14, "DXF", "ABC", "\x16\x10 ", 6, 11, 1},
                        {17, "DXF", "AB", "AB", 6, 5, 2},
                        {37, "DXF", "AB", "  ", 6, 5, 0.001F},
                        {50, "cpd", "A;B;C.1", "C-1    ", 4, 11, 1.25F},
                        {50, "DXF", "A;B", "A;B", 0, 5, 0.2F},
                        {54, "DXF", "A B;C", "A-B  ", 4, 11, 0.2F},
                        {59, "CDT", "A.B;C", "A-B  ", 4, 11, 0.5F},
                        {57, "CPD", "A;B;C_D_E", "D        ", 4, 11, 0.25F},
                        // Demoted after a single try, the whole text becomes a line between its ends.
                        {47, "DXF", "AB", "AB", 6, 5, 0.2F, Geometry::Line}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    pack(plate().colour(5).text(1, 1, "FIRST", 0.2).text(1, 2, "OTHER", 0.2), c.kind);
    // The characters are set after the import, so the case starts from exactly this text whatever
    // the import did with the drawn one.
    txtcnw.replaceCharacters(1, c.label);
    txtcnw.replaceCharacters(2, "OTHER");
    CMDL.inputTypeCode = CMDL.originalInputTypeCode = TypeCode(c.type);
    // The return value is the label as it was before rewriting, while the model already holds the
    // new text.
    EXPECT_EQ(newtxt(labelRule().value()), c.label);
    EXPECT_EQ(txtcnw.characters(1), c.becomes);
    EXPECT_EQ(txtcnw.characters(2), "OTHER");
    EXPECT_EQ(sortin.lineKind[1], c.lineKind);
    EXPECT_EQ(sortin.colour[1], c.colour);
    EXPECT_FLOAT_EQ(txtcnw.height[1], c.height);
    EXPECT_EQ(sortin.geometryType[1], c.geometry);
  }
}

TEST_F(Labels, ALabelBlankedOutTakesTheUncutLinesWithIt) {
  pack(plate().colour(15).rectangle(6, 1, 2, 2).colour(5).text(1, 1, "AB", 0.2), 37);
  newtxt(labelRule().value());
  int uncut = 0;
  for (int segment = 1; segment <= sortin.segmentCount(); ++segment) {
    if (sortin.colour[segment] != 15) continue;
    ++uncut;
    EXPECT_EQ(sortin.lineKind[segment], LineKind::label);
  }
  // Colour 15 belongs to the four sides of the inner rectangle. Counting them ensures that the
  // check in the loop really ran.
  EXPECT_EQ(uncut, 4);
}

TEST_F(Labels, SomeKindsLookAtEveryText) {
  const auto packTexts = [](int kind) {
    pack(plate().text(1, 1, "A").text(1, 2, "B"), kind);
    // The wanted text is the second one, so a search that stops at the first would miss it.
    txtcnw.replaceCharacters(1, "NOTE");
    txtcnw.replaceCharacters(2, "PIECE NAME: A12");
  };
  packTexts(32);
  EXPECT_EQ(newtxt({}), " A12");
  // The prefix is blanked out, not removed, so A12 stays in its place and the text keeps its 15
  // characters.
  EXPECT_EQ(txtcnw.characters(2), "            A12");
  EXPECT_THAT(sortin.lineKind.first(2), ElementsAre(251, 4));
  // Loaded afresh, because the call above has already rewritten the second text.
  packTexts(65);
  EXPECT_EQ(newtxt({}), "NOTE;PIECE NAME: A12;");
}

TEST_F(Labels, AFrameThatDoesNotFitLeavesTheText) {
  pack(plate().text(1, 1, "A"));
  // Only two rows stay free in the polyline store, too few for a frame. The text must then survive
  // as text and the warning flag be raised.
  splnew.add(PointList(Polylines::rowCapacity - 2));
  EXPECT_EQ(newtxt({LabelRule::Frame}), "A");
  EXPECT_EQ(sortin.geometryType[1], Geometry::Text);
  EXPECT_EQ(CMDL.warningFlag, 1);
}

}  // namespace
}  // namespace dorvinal::testing
