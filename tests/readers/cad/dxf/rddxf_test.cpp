/*
 * Feeds drawings, mostly built with `Dxf`, to `rddxf` and examines the global stores that it
 * fills: entities, texts, blocks, layers, gratings and materials. Most tests go through
 * `geometryOf`, which reads a drawing and describes each stored entity in a short line of text.
 * The checks on a store must follow the read they belong to, and several tests read twice to show
 * that nothing is carried over. Options in `CMDL` have to be set before the read.
 */
#include "readers/cad/dxf/rddxf.h"

#include <cmath>

#include "foundation/geometry/tolerances.h"
#include "foundation/text/string_pool.h"
#include "run/options.h"
#include "store/blocks.h"
#include "store/drawing_tables.h"
#include "store/entities.h"
#include "store/gratings.h"
#include "store/rules/parint.h"
#include "support/dxf.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

using ::testing::FieldsAre;

class DxfReader : public Reading {
 protected:
  // Leaves the result in the global stores, where it can be examined after the call.
  static Status read(std::string_view drawing) { return readWith(rddxf, "DXF", drawing); }

  // A failed read is reported but does not stop the test, so the geometry that is compared may
  // then be incomplete.
  static std::vector<std::string> geometryOf(std::string_view drawing) {
    EXPECT_EQ(read(drawing), Status::Ok);
    return geometry();
  }

  // The centre is (10, 20), and the major axis is given as an offset from it. The minor axis is
  // half as long, and `from` and `to` are parameters in radians.
  static Dxf ellipse(double majorX, double majorY, double from, double to) {
    return Dxf()
        .entity("ELLIPSE")
        .at(10, 20)
        .at(majorX, majorY, 11)
        .group(40, 0.5)
        .group(41, from)
        .group(42, to);
  }
};

// The file and its groups.

TEST_F(DxfReader, PassesOverOtherSectionsAndTakesAnyLineEnds) {
  // EOF is the value of a header variable here and must not end the reading. Of 2.5e0,7 only the
  // part before the comma counts, and a value that is no number reads as 0. The last line has no
  // line end.
  EXPECT_THAT(geometryOf("0\r\nSECTION\r\n999\r\nnote\r\n2\r\nHEADER\r\n9\r\nEOF\r\n0\r\nENDSEC\r\n"
                         "0\nSECTION\n2\nENTITIES\n0\n LINE \n 10 \n+1\n20\n2.5e0,7\n11\n -.5\n21\nnone\n"
                         "0\nENDSEC\n0\nEOF"),
              ElementsAre("line 1,2.5 -0.5,0"));
  EXPECT_EQ(messages(), "");
}

TEST_F(DxfReader, AFileCutOffAnywhereFails) {
  const std::string whole = Dxf()
                                .defineLayer("CUT", 1)
                                .block("B", Dxf().circle(0, 0, 1))
                                .vertexPolyline({{0, 0}, {1, 0}, {1, 1}})
                                .insert("B", 1, 1)
                                .str();
  // Each cut drops at least the last two characters. With only the final line end missing the
  // drawing would be complete, and the read would succeed.
  for (std::size_t size = 0; size < whole.size() - 1; size += 2) {
    ASSERT_EQ(read(whole.substr(0, size)), Status::BadInput) << size;
  }
  EXPECT_EQ(blocks.inBlock, 0);
}

TEST_F(DxfReader, ReportsSplinesAndUnknownTypesWithTheLineAfterThem) {
  EXPECT_THAT(geometryOf(Dxf().entity("SPLINE").entity("HATCH").entity("line").line(0, 0, 1, 1)),
              ElementsAre("line 0,0 1,1"));
  EXPECT_THAT(geometryOf(Dxf().block("B", Dxf().entity("SPLINE"))), IsEmpty());
  // The spline inside the block adds no message: both of these come from the first drawing. HATCH
  // is passed over silently, while the lower-case type is unknown.
  EXPECT_EQ(messages(),
            " RDDXF: WARNING SPLINE ELEMENT AT LINE    10\n SPLINE\n"
            " RDDXF: UNKNOWN DXF TYPE AT LINE    18\n line\n");
}

TEST_F(DxfReader, AnEntityTakesWhatItLacksFromItsLayer) {
  const Dxf layers = Dxf().defineLayer("4", 5, "3").defineLayer("4", 9, "9");
  const auto attributesOf = [](Dxf drawing) {
    EXPECT_EQ(read(drawing.line(0, 0, 1, 0)), Status::Ok);
    return onlyEntity().attributes;
  };
  // The layer is defined twice and the first definition wins, so its values are 5 and 3 and not 9.
  // An attribute of the entity's own comes before both.
  EXPECT_THAT(attributesOf(Dxf(layers).layer(4)), FieldsAre(4, 5, 3));
  EXPECT_THAT(attributesOf(Dxf(layers).layer(4).colour(1)), FieldsAre(4, 1, 3));
  EXPECT_THAT(attributesOf(Dxf(layers).layer(4).lineType("DASHED")), FieldsAre(4, 5, 0));
  EXPECT_THAT(attributesOf(Dxf(layers).layer("OTHER")), FieldsAre(0, 0, 0));
  EXPECT_EQ(layrs.count, 3);
}

TEST_F(DxfReader, JoinsExtendedDataAndKeepsWithinItsRecord) {
  Dxf drawing = Dxf().line(0, 0, 1, 0).extendedData("LONG", "");
  // Thirty pieces of 500 characters make 15,000, more than the record holds, so it ends at 10,240.
  // The zero value that follows must not write past that.
  for (int piece = 0; piece < 30; ++piece) drawing.group(1000, std::string(500, 'x'));
  ASSERT_EQ(read(drawing.extendedData("TVS_ZERO", "0")), Status::Ok);
  EXPECT_EQ(extdcm.length, 10240);

  drawing.line(0, 1, 1, 1).extendedData("APPA", "ab ").group(1000, "CD").extendedData("TVS_DEPTH", "2.50");
  ASSERT_EQ(read(drawing.extendedData("TVS_ZERO", "0.0").extendedData("APPB", "Y")), Status::Ok);
  // Values are put in capitals and trailing blanks go, so "ab " and "CD" join to ABCD. 2.50 loses
  // its last zero, and TVS_ZERO with a zero value is left out.
  EXPECT_EQ(extdcm.view(), "APPA=ABCD,TVS_DEPTH=2.5,,APPB=Y");
  // Behind its length the record must be blank, although the read before filled it to the end.
  EXPECT_EQ(extdcm.text.trimmed(), extdcm.view());
}

// Curves.

TEST_F(DxfReader, ConvertsCurves) {
  // Arcs are stored clockwise, so the DXF arc from 350 to 10 degrees begins at its 10 degree end.
  // An extrusion of -1 mirrors x, one of 0 counts as 1, and an arc without sweep becomes a line.
  // Values ahead of a polyline's first vertex are ignored, as is a vertex with flag 16, and a
  // vertex without coordinates lies at 0,0.
  const std::pair<Dxf, std::string> cases[] = {
      {Dxf().point(1, 2), "line 1,2 1,2"},
      {Dxf().circle(1, 1, 2), "arc 3,1 cw(1,1) 3,1"},
      {Dxf().circle(1, 1, 2).group(230, -1), "arc 1,1 cw(-1,1) 1,1"},
      {Dxf().arc(0, 0, 1, 350, 10), "arc 0.985,0.174 cw(0,0) 0.985,-0.174"},
      {Dxf().arc(0, 0, 1, 0, 360), "arc 1,0 cw(0,0) 1,0"},
      {Dxf().arc(0, 0, 1, 90, 90), "line 0,1 0,1"},
      {Dxf().arc(5, 0, 1, 0, 90).group(230, -1), "arc -6,0 cw(-5,0) -5,1"},
      {Dxf().arc(5, 0, 1, 0, 90).group(230, 0), "arc 5,1 cw(5,0) 6,0"},
      {Dxf().polyline({{1, 0, 1}, {3, 0}, {3, 2}}).group(230, -1), "polyline -1,0 cw(-2,0) -3,0 -3,2 -1,0"},
      {Dxf().entity("LWPOLYLINE").group(90, 2).group(20, 9).group(42, 1).at(0, 0).at(1, 0), "line 0,0 1,0"},
      {Dxf()
           .entity("POLYLINE")
           .entity("VERTEX")
           .entity("VERTEX")
           .at(9, 9)
           .group(70, 16)
           .entity("VERTEX")
           .at(1, 0)
           .entity("SEQEND"),
       "line 0,0 1,0"},
  };
  for (const auto& [drawing, expected] : cases) EXPECT_THAT(geometryOf(drawing), ElementsAre(expected));
  EXPECT_EQ(messages(), "");
}

TEST_F(DxfReader, BothKindsOfPolylineGiveTheSamePath) {
  // The bulge of the last vertex belongs to the closing side, so it has an effect only if the
  // polyline is closed. Two vertices with no arc between them become a line, and a single vertex
  // becomes a line without length.
  const std::tuple<std::vector<Dxf::Vertex>, Dxf::Closure, std::string> cases[] = {
      {{{0, 0}, {2, 0}, {2, 2, 1}}, Dxf::Closed, "polyline 0,0 2,0 2,2 ccw(1,1) 0,0"},
      {{{0, 0}, {2, 0}, {2, 2, 1}}, Dxf::Open, "polyline 0,0 2,0 2,2"},
      {{{0, 0, -1}, {2, 0}}, Dxf::Open, "polyline 0,0 cw(1,0) 2,0"},
      {{{0, 0}, {2, 0}}, Dxf::Open, "line 0,0 2,0"},
      {{{3, 4, 1}}, Dxf::Open, "line 3,4 3,4"},
  };
  for (const auto& [vertices, closure, expected] : cases) {
    EXPECT_THAT(geometryOf(Dxf().polyline(vertices, closure)), ElementsAre(expected));
    EXPECT_THAT(geometryOf(Dxf().vertexPolyline(vertices, closure)), ElementsAre(expected));
  }
}

TEST_F(DxfReader, AnElevationLiftsItsOwnPolylineOnly) {
  ASSERT_EQ(read(Dxf().polyline({{0, 0}, {1, 0}, {1, 1}}).group(38, 2.5).polyline({{5, 0}, {6, 0}, {6, 1}})),
            Status::Ok);
  ASSERT_EQ(entities().size(), 2U);
  // x tells the two apart: the first polyline lies left of 5 and has the elevation 2.5, while the
  // second has none and must stay at 0.
  for (const Entity& entity : entities()) EXPECT_EQ(entity.begin.z, entity.begin.x < 5 ? 2.5F : 0);
}

TEST_F(DxfReader, APolylineThatDoesNotFitIsReportedOnceAndLeftOut) {
  std::vector<Dxf::Vertex> zigzag;
  for (int k = 0; k < 33000; ++k) zigzag.push_back({1.0 * k, k % 2 * 1.0});
  Dxf drawing = Dxf().polyline(zigzag).vertexPolyline(zigzag).entity("HATCH").group(90, 1);
  // The hatch gets one point more than the polyline buffer can hold. Since hatches are not read,
  // its points must cause no third message.
  for (int k = 0; k <= PolylineBuffer::capacity; ++k) drawing.at(k, 0);

  EXPECT_THAT(geometryOf(drawing.line(0, 0, 1, 1)), ElementsAre("line 0,0 1,1"));
  EXPECT_EQ(
      messages(),
      " LDSPL: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED\n LDSPLD: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED\n");
}

TEST_F(DxfReader, CompressionKeepsAClosingArc) {
  // The points at 2 and 3 lie on the straight run to 4 and are dropped. The half circle from (4,
  // 0) back to (0, 0) must stay, although both its ends are on the same line.
  CMDL.compressOnImport = 1;
  CMDL.compressionTolerances = {{0.01F, 0.01F}};
  EXPECT_THAT(geometryOf(Dxf().polyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0, 1}})),
              ElementsAre("polyline 0,0 1,0 4,0 ccw(2,0) 0,0 0,0"));
}

TEST_F(DxfReader, AWidePolylineCarriesItsLargestWidthAsItsHeight) {
  CMDL.wideLineMode = 1;
  ASSERT_EQ(read(Dxf().polyline({{0, 0}, {2, 0}}, Dxf::Open).group(41, 0.5).group(41, 0.25)), Status::Ok);
  // Of the widths 0.5 and 0.25 the larger is kept, whatever comes last, and both ends carry it in
  // z.
  EXPECT_EQ(onlyEntity().begin.z, 0.5);
  EXPECT_EQ(onlyEntity().end.z, 0.5);
}

TEST_F(DxfReader, AnEllipseStaysOnItsCurveAndSweepsWhatItShould) {
  // Without compression all computed points are stored, so the size of each step can be checked
  // below.
  CMDL.compressOnImport = 0;
  constexpr double turn = 2 * std::numbers::pi;
  struct Case {
    double majorX, majorY, from, to, extrusion = 1;
  };
  const Case cases[] = {{4, 0, 0, turn}, {0, 4, 0, turn / 4}, {3, 3, 1, 1 + turn},
                        {4, 0, 5, 1},    {4, 0, -1, 1},       {4, 0, 0.0005, 2},
                        {4, 0, 1, -4},   {4, 0, 0, 4, -1},    {40, 0.036, 0, turn}};
  for (const auto& [majorX, majorY, from, to, extrusion] : cases) {
    SCOPED_TRACE(::testing::Message() << majorX << ',' << majorY << " from " << from << " to " << to);
    ASSERT_EQ(read(ellipse(majorX, majorY, from, to).group(230, extrusion)), Status::Ok);
    const double squared = majorX * majorX + majorY * majorY;
    double parameter = from;
    // Each point is turned back into its parameter on the ellipse. The cosine is the share along
    // the major axis; the sine is doubled because the minor axis is half as long, and an extrusion
    // of -1 reverses it. If the point is on the curve, the two lie on a unit circle.
    for (const Row& row : storeItems.path(onlyEntity())) {
      const double cosine = ((row.at.x - 10) * majorX + (row.at.y - 20) * majorY) / squared;
      const double sine = ((row.at.y - 20) * majorX - (row.at.x - 10) * majorY) / squared * 2 * extrusion;
      ASSERT_NEAR(std::hypot(cosine, sine), 1, 1e-4);
      // `remainder` brings the difference into the range from -pi to pi, so the jump of `atan2` at
      // pi does not count as a step backwards.
      const double step = std::remainder(std::atan2(sine, cosine) - parameter, turn);
      // Allows steps from about 0 to 0.302 in the direction from `from` to `to`. The first point
      // lies at `from`, so its step is 0.
      ASSERT_NEAR(to > from ? step : -step, 0.15, 0.152);
      parameter += step;
    }
    // The steps add up over more than one turn of `atan2`, so this tells a full sweep from none
    // and the long way round from the short one.
    EXPECT_NEAR(parameter, to, 1e-3);
  }
}

TEST_F(DxfReader, SurvivesDegenerateEllipsesAndCompressesNoOtherPolylineForADroppedOne) {
  EXPECT_THAT(geometryOf(ellipse(0, 0, 0, 1)), IsEmpty());
  // Parameters of this size must neither fail the read nor make the number of points grow without
  // end.
  EXPECT_EQ(read(ellipse(4, 0, 1e30, -1e30)), Status::Ok);

  CMDL.compressOnImport = 1;
  Dxf drawing =
      Dxf().polyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, Dxf::Open).layer(LineKind::ignoredText);
  // The ellipse lies on a layer that is left out, so the last polyline stored is still the
  // straight one. Compression meant for the ellipse would take points out of that, and all five
  // must remain.
  EXPECT_THAT(geometryOf(drawing.entity("ELLIPSE").at(4, 0, 11).group(40, 0.5).group(42, 6)),
              ElementsAre("polyline 0,0 1,0 2,0 3,0 4,0"));
  EXPECT_EQ(messages(), "");
}

// Texts.

TEST_F(DxfReader, TakesFormatCodesOffTexts) {
  // A semicolon ends a format code, and once there has been a code, a further semicolon ends the
  // text. Without a code it is an ordinary character, as in A;B. Texts are cut to 80 characters.
  const std::pair<std::string, std::string> cases[] = {
      {R"({\fSans|b0;\H2;HELLO})", "HELLO"}, {R"(\A1;HELLO)", "HELLO"},
      {R"(\W0.8;HELLO;more)", "HELLO"},      {"A;B", "A;B"},
      {"GRATING TYPE : 19-4", "19-4"},       {std::string(90, 'x'), std::string(80, 'x')},
  };
  for (const auto& [given, kept] : cases) {
    EXPECT_THAT(geometryOf(Dxf().text(1, 2, given)), ElementsAre("text 1,2 " + kept));
  }
  EXPECT_THAT(geometryOf(Dxf().text(1, 2, "{}")), IsEmpty());
}

TEST_F(DxfReader, PlacesAndTurnsTexts) {
  const auto paragraph = [] {
    return Dxf().entity("MTEXT").at(0, 10).group(40, 2).group(1, "T").group(71, 1);
  };
  // Flag 6 turns the text half round, so 270 becomes 450, or 90, and the width factor 0.5 makes
  // its characters 1 wide. A paragraph hangs from its upper left corner, so the text starts one
  // height lower, at y = 8, and that offset turns with it. Its group 41 is no factor: the width
  // stays 2.
  const std::tuple<Dxf, std::string, float, float> cases[] = {
      {Dxf().text(1, 2, "T", 2, 270).group(71, 6).group(41, 0.5), "text 1,2 T", 90, 1},
      {Dxf().text(1, 2, "T", 2).group(230, -1), "text -1,2 T", 0, 2},
      {paragraph().group(41, 50), "text 0,8 T", 0, 2},
      {paragraph().at(0, 1, 11), "text 2,10 T", 90, 2},
      {paragraph().group(50, 180), "text 0,12 T", 180, 2},
  };
  for (const auto& [drawing, expected, angle, width] : cases) {
    ASSERT_THAT(geometryOf(drawing), ElementsAre(expected));
    EXPECT_NEAR(txtcom.angle[1], angle, 1e-3) << expected;
    EXPECT_EQ(txtcom.charWidth[1], width) << expected;
  }
}

TEST_F(DxfReader, ATextKeepsItsFontAndJustification) {
  geometryOf(Dxf().text(0, 0, "A").group(7, "ROMANS").group(72, 2));
  EXPECT_EQ(trimmed(txtcom.fontName(onlyEntity().item)), "ROMANS");
  EXPECT_EQ(txtcom.style(onlyEntity().item).textFlag, 2);
}

TEST_F(DxfReader, LoadsOnlyTheAttributesThatMarkAPart) {
  // The attribute has two points, and the tag decides which one counts: END2 takes the second, (7,
  // 8). PCMK1 also draws a marker of two lines with its corner at the text. The drawing's own
  // layer 5 is replaced in each case checked.
  const auto attribute = [](std::string_view tag) {
    return Dxf().layer(5).entity("ATTRIB").at(1, 1).at(7, 8, 11).group(40, 2).group(2, tag).group(1, "A1");
  };
  EXPECT_THAT(geometryOf(attribute("MARKS")), IsEmpty());
  EXPECT_THAT(geometryOf(attribute("PCMK1")),
              UnorderedElementsAre("line 1,2 1,1", "line 1,1 3,1", "text 1,1 A1"));
  EXPECT_THAT(geometryOf(attribute("MARK")), ElementsAre("text 1,1 A1"));
  EXPECT_THAT(onlyEntity().attributes, FieldsAre(4, 1, 0));
  EXPECT_THAT(geometryOf(attribute("END2")), ElementsAre("text 7,8 A1"));
  EXPECT_THAT(onlyEntity().attributes, FieldsAre(251, 1, 0));
}

TEST_F(DxfReader, GatheredAttributesLabelTheFirstContourWhateverTheScale) {
  addOption(Option::GatherAttributes);
  CMDL.scaleFactor = 2;
  CMDL.mirrorX = 1;
  Dxf drawing = Dxf().line(4, 6, 8, 6).entity("ATTRIB").group(2, "QTY").group(1, "3");
  drawing.entity("ATTRIB").group(2, "MAT").group(1, "S235").extendedData("TVS_ANGLE", "30");
  // The line's start (4, 6) is halved and mirrored to (-2, 3), and the label has to take that
  // stored point as it is: scaling it again would give half of it.
  EXPECT_THAT(geometryOf(drawing), UnorderedElementsAre("line -2,3 -4,3", "text -2,3 QTY:3;MAT:S235;"));
  EXPECT_FLOAT_EQ(txtcom.height[1], 0.125);
}

// Blocks.

TEST_F(DxfReader, AnInsertScalesTurnsAndMirrorsItsBlock) {
  // The arc's centre and the polyline's first vertex are the block's base point, so they land on
  // the insertion point (10, 0) whatever the angle and scale.
  const Dxf content = Dxf().arc(1, 1, 1, 0, 90).polyline({{1, 1, 1}, {3, 1}}, Dxf::Open);
  const auto inserted = [&](double angle, double xScale, double yScale) {
    return geometryOf(Dxf().block("B", content, 1, 1).insert("B", 10, 0, angle, xScale, yScale));
  };
  EXPECT_THAT(inserted(90, 1, 1),
              UnorderedElementsAre("arc 9,0 cw(10,0) 10,1", "polyline 10,0 ccw(10,1) 10,2"));
  // One mirror reverses the sense of a bulge, so ccw becomes cw. Two mirrors make a half turn, and
  // below it is ccw again.
  EXPECT_THAT(inserted(0, -1, 1), UnorderedElementsAre("arc 9,0 cw(10,0) 10,1", "polyline 10,0 cw(9,0) 8,0"));
  EXPECT_THAT(inserted(0, -1, -1),
              UnorderedElementsAre("arc 10,-1 cw(10,0) 9,0", "polyline 10,0 ccw(9,0) 8,0"));

  // A small scale is neither a mirror nor a missing value.
  CMDL.metricUnits = 1;
  iconst();
  // 100 * 0.02 = 2 is the expected radius. Taken for zero and replaced by 1, the scale would leave
  // it at 100.
  EXPECT_THAT(geometryOf(Dxf().block("B", Dxf().arc(0, 0, 100, 0, 90)).insert("B", 0, 0, 0, 0.02, 0.02)),
              ElementsAre("arc 0,2 cw(0,0) 2,0"));
}

TEST_F(DxfReader, BlocksNestButNotInThemselves) {
  // A contains itself and a block that is never defined. Both inserts are dropped without a
  // message, or the first would never end.
  Dxf drawing = Dxf().block("A", Dxf().text(1, 0, "T", 1, 10).insert("A", 5, 5).insert("LATER", 0, 0));
  // The text at (1, 0) comes through the turned insert to (0, 1), then with the offsets of 2 and
  // 10 to (10, 3), and its angle of 10 grows to 100.
  drawing.block("B", Dxf().insert("A", 0, 0).insert("A", 0, 2, 90)).block("ARROW1", Dxf().line(0, 0, 1, 1));
  EXPECT_THAT(
      geometryOf(drawing.entity("ENDBLK").insert("B", 10, 0).insert("ARROW1", 0, 0).insert("TITLBLK", 0, 0)),
      UnorderedElementsAre("text 11,0 T", "text 10,3 T"));
  for (const Entity& text : entities())
    EXPECT_NEAR(txtcom.angle[text.item], text.begin.y > 1 ? 100 : 10, 1e-3);
  EXPECT_EQ(messages(), "");

  // An ENDBLK without a block is passed over, but outside a block an unknown name is reported.
  EXPECT_THAT(geometryOf(Dxf().entity("ENDBLK").insert("NONE", 0, 0)), IsEmpty());
  EXPECT_EQ(messages(), " RDDXF: UNKNOWN BLOCK NAME AT LINE    20\n NONE\n");
}

TEST_F(DxfReader, ABlockBeyondTheTableReachesNeitherABlockNorTheDrawing) {
  Dxf drawing;
  // These fill all places but one, which LAST takes. LOST finds no place, and its line must not
  // slip into the drawing as if it stood outside a block.
  for (int number = 1; number < Blocks::capacity; ++number) drawing.block("E" + std::to_string(number), {});
  drawing.block("LAST", Dxf().line(0, 0, 1, 0)).block("LOST", Dxf().line(0, 0, 0, 1));
  EXPECT_THAT(geometryOf(drawing.insert("LAST", 0, 0).insert("LOST", 0, 0)), ElementsAre("line 0,0 1,0"));
  EXPECT_THAT(messages(),
              ::testing::StartsWith(" RDDXF: WARNING: BLOCK DATA OVERFLOW\n RDDXF: UNKNOWN BLOCK NAME"));
}

TEST_F(DxfReader, FullTablesOfLayersGratingsAndMaterialsWarnAndReadingGoesOn) {
  CMDL.inputKind = 63;
  Dxf drawing;
  for (int row = 0; row < Layers::capacity; ++row) drawing.defineLayer("L", 1);
  // 10,001 records and, below, 501 materials: one more than fits in each case. A full table is
  // reported once and not for each further row.
  for (int record = 0; record <= 10000; ++record) drawing.entity("HATCH").extendedData("VEMTOPANEL", "");
  for (int row = 0; row <= 500; ++row) drawing.layer(4).text(0, row, "STEEL");
  EXPECT_THAT(geometryOf(drawing.line(0, 0, 1, 0)), ::testing::Contains("line 0,0 1,0"));
  EXPECT_EQ(messages(),
            " REDTAB: LAYER DATA LIMITS HAVE BEEN EXCEEDED\n LODEXT: GRATING DATA LIMITS HAVE BEEN EXCEEDED\n"
            " RDDXF: MATERIAL DATA LIMITS HAVE BEEN EXCEEDED\n");
}

TEST_F(DxfReader, WithAFullPoolOnlyUnchangedTextsAreShared) {
  Dxf drawing = Dxf().block("B", Dxf().text(0, 0, "T"));
  for (int row = 1; row <= 409; ++row) drawing.text(0, row, std::string(80, 'x'));
  ASSERT_EQ(read(drawing.insert("B", 5, 0).insert("B", 5, 0).insert("B", 6, 0, 90).insert("B", 7, 0)),
            Status::Ok);
  // The block's own text, the 409 rows and one copy for the turned insert. The inserts that are
  // not turned share the block's text, so its angle, checked next, must still be 0.
  EXPECT_EQ(txtcom.textCount, 1 + 409 + 1);
  EXPECT_EQ(txtcom.angle[1], 0);
  EXPECT_THAT(geometry(), ::testing::IsSupersetOf({"text 5,0 T", "text 6,0 T", "text 7,0 T"}));

  // Rules may rewrite any text, so then every insertion has its own; that of the second, a duplicate, is
  // given back.
  write("site.rul", "0,*,*,NXBEG=XBEG");
  CMDL.ruleFile = "site.rul";
  parint(CMDL.ruleFile, "A=0", {});
  ASSERT_EQ(read(drawing), Status::Ok);
  // With rules, each of the four inserts takes a copy of its own, and the second one at (5, 0)
  // gives its copy back, which leaves three.
  EXPECT_EQ(txtcom.textCount, 1 + 409 + 3);
  EXPECT_THAT(geometry(), ::testing::IsSupersetOf({"text 5,0 T", "text 6,0 T", "text 7,0 T"}));
}

// Gratings.

TEST_F(DxfReader, RecordsGratingsAndPanelsWithoutLeftovers) {
  Dxf drawing = Dxf().point(0, 0).extendedData("x_TolvarenData", "<PieceMark>a12</PieceMark><FINISH>");
  drawing.group(1000, "0123456789012345678901</FINISH></LABEL><LABEL>");
  ASSERT_EQ(read(drawing.point(1, 1).extendedData("xVEMTOPANEL", "<ZONE>2</ZONE>")), Status::Ok);
  // The first application name is accepted in any case and with characters before it, but
  // xVEMTOPANEL is not, so there is one record and not two.
  ASSERT_EQ(pelva.count, 1);
  EXPECT_EQ(pelva.records[1][1].trimmed(), "A12");
  EXPECT_EQ(pelva.records[1][6].trimmed(), "");
  // The value is spread over two groups and has 22 characters, of which 20 are kept.
  EXPECT_EQ(pelva.records[1][25].trimmed(), "01234567890123456789");

  // Marks the record as used. The next read must clear this along with the old finish, or the new
  // panel would count as taken.
  pelva.taken[1] = 1;
  ASSERT_EQ(read(Dxf().point(0, 0).extendedData("VEMTOPANEL", "<ZONE>2</ZONE>")), Status::Ok);
  ASSERT_EQ(pelva.count, 1);
  EXPECT_EQ(pelva.records[1][8].trimmed(), "2");
  EXPECT_EQ(pelva.records[1][25].trimmed(), "");
  EXPECT_EQ(pelva.taken[1], 0);
}

TEST_F(DxfReader, TheCompanionOfAConvertedDrawingGivesOnlyItsGratingNotes) {
  // The companion holds a text and a record, but it is only looked at once the original input type
  // is DWG. Even then its text serves as the grating type, without the inch marks, and does not
  // become part of the drawing.
  write("input.DX2", Dxf().text(0, 0, R"(19-W-4 1" X 3-16")").extendedData("TOLVARENDATA", ""));
  EXPECT_THAT(geometryOf(Dxf().line(0, 0, 1, 0)), ElementsAre("line 0,0 1,0"));
  EXPECT_EQ(pelva.count, 0);

  CMDL.originalInputTypeCode = "DWG";
  EXPECT_THAT(geometryOf(Dxf().line(0, 0, 1, 0)), ElementsAre("line 0,0 1,0"));
  EXPECT_EQ(pelva.count, 1);
  EXPECT_EQ(pelva.gratingType.trimmed(), "19-W-4 1 X 3-16");
}

TEST_F(DxfReader, AnInsertThatCarriesAGratingBecomesItsLabel) {
  CMDL.inputKind = -66;
  Dxf drawing =
      Dxf().block("B", Dxf().colour(7).line(1, 0, 2, 0)).point(0, 0).extendedData("TOLVARENDATA", "");
  drawing.insert("B", 10, 5).extendedData("TOLVARENDATA", "<LABEL>B7</LABEL><ISRHTEXT>FALSE</ISRHTEXT>");
  drawing.group(1000, "<LEFTEXT>1.5009</LEFTEXT><CROSSRODSPACING>4</CROSSRODSPACING>");
  drawing.group(1000, "<SPANDIRECTION>1.570796</SPANDIRECTION>");
  EXPECT_THAT(geometryOf(drawing), UnorderedElementsAre("line 0,0 0,0", "line 11,5 12,5", "text 11,5 B7"));
  EXPECT_EQ(txtcom.height[1], 4);
  EXPECT_NEAR(txtcom.angle[1], 90, 1e-3);
  // The point carries a record as well, but an empty one, and only that of the insert is counted.
  ASSERT_EQ(pelva.count, 1);
  for (const auto& [slot, value] : {std::pair{1, "B7"}, {7, "0."}, {10, "1.5"}, {23, "TALSE"}, {24, "F"}}) {
    EXPECT_EQ(pelva.records[1][slot].trimmed(), value);
  }
}

TEST_F(DxfReader, GratingSitesFindMaterialsInTextsAndRegionsInBlockNames) {
  CMDL.inputKind = 73;
  CMDL.scaleFactor = 2;
  // On layer 4 the text without a colour of its own is a material and is kept out of the entities.
  // The one with colour 3 is stored as an annotation. The material's position is scaled: 4 / 2 =
  // 2.
  ASSERT_EQ(read(Dxf().layer(4).text(2, 4, "STEEL").colour(3).text(0, 0, "MARK")), Status::Ok);
  ASSERT_EQ(xmlmat.count, 1);
  EXPECT_EQ(ps2str(xmlmat.description[1]), "STEEL");
  EXPECT_EQ(xmlmat.labelY[1], 2);
  EXPECT_EQ(entities().back().attributes.layer, LineKind::annotation);

  CMDL.inputKind = 62;
  // The field lists several names separated by a bar, and one must match in full: Region-2B moves
  // its line to layer 1, while Region-2 matches just a part of 2B. A block whose name does not
  // start with Region keeps its layer too.
  xmlpec.pieceHandle[xmlpec.add().value()] = str2ps("1A|2B");
  for (const auto& [name, layer] : {std::pair{"Region-2B", 1}, {"Region-2", 5}, {"Other-2B", 5}}) {
    ASSERT_EQ(read(Dxf().block(name, Dxf().layer(5).line(0, 0, 1, 0)).insert(name, 0, 0)), Status::Ok);
    EXPECT_EQ(onlyEntity().attributes.layer, layer) << name;
  }
}

}  // namespace
}  // namespace dorvinal::testing
