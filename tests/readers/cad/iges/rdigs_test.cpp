/*
 * Calls the reader rdigs directly and checks the entities it puts into the store, before any part
 * is written. Most tests compose a drawing with the Iges builder, read it under a code and compare
 * short descriptions of the stored geometry; curves are measured against their equations instead.
 * Store, messages and the CMDL settings are global: the helpers look at the latest reading, while
 * messages pile up over several readings of a test, which is why some tests remember the length of
 * the log first. Pointers in the drawings are directory numbers, 1 for the first entity and two
 * more for each that follows.
 */
#include "readers/cad/iges/rdigs.h"

#include <cmath>
#include <random>

#include "foundation/geometry/arcs.h"
#include "run/options.h"
#include "store/blocks.h"
#include "support/geometry.h"
#include "support/iges.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

using ::testing::FieldsAre;

class IgesReader : public Reading {
 protected:
  static Status read(std::string_view bytes, std::string_view code = "IGS") {
    return readWith(rdigs, code, bytes);
  }

  static std::vector<std::string> geometryOf(const Iges& drawing, std::string_view code = "IGS") {
    // The status is checked but does not stop the test, so a failed reading is followed by a
    // comparison of whatever was stored.
    EXPECT_EQ(read(drawing.str(), code), Status::Ok);
    return geometry();
  }

  /// Checks that the one entity of a drawing runs along a curve, given from 0 to 1, and has no point off it.
  static void expectCurve(const Iges& drawing, const std::function<Point(float)>& curve, double tolerance) {
    ASSERT_EQ(read(drawing.str()), Status::Ok);
    // onlyEntity() and its path describe the reading just made and have to be fetched before
    // another one.
    const PointList path = storeItems.path(onlyEntity());
    EXPECT_THAT(path.front().at, IsCloseTo(curve(0).x, curve(0).y));
    EXPECT_THAT(path.back().at, IsCloseTo(curve(1).x, curve(1).y));
    SCOPED_TRACE(describe(onlyEntity()));
    PointList exact;
    // Both ends are included, which makes 1001 exact points.
    for (int step = 0; step <= 1000; ++step) exact.push_back({curve(static_cast<float>(step) / 1000)});
    // The two directions catch different faults. Exact points far from the path reveal a part cut
    // short or left out.
    for (const Row& row : exact) ASSERT_LE(distanceFromPath(row.at, path), tolerance);
    // Path points far from the curve reveal detours. Rows that hold an arc's centre lie off the
    // curve by nature and are exempt.
    for (const Row& row : path) ASSERT_TRUE(row.isCentre() || distanceFromPath(row.at, exact) <= tolerance);
  }

  static std::string replaced(std::string text, std::string_view old, std::string_view replacement) {
    // Replaces the first occurrence. If the old text is missing, replace throws std::out_of_range,
    // so a test can't go on with an undamaged file unnoticed.
    return text.replace(text.find(old), old.size(), replacement);
  }
};

TEST_F(IgesReader, ArcsAreStoredClockwiseAlsoUnderAMirror) {
  // Maps x to 10 - x and keeps y, a reflection that turns counterclockwise into clockwise.
  const Iges mirror = Iges().add("124,-1,0,0,10,0,1,0,0,0,0,1,0");
  const std::string_view quarter = "100,0,0,0,1,0,0,1";
  // IGES arcs run counterclockwise, so the quarter from (1, 0) to (0, 1) is stored with its ends
  // exchanged.
  EXPECT_THAT(geometryOf(Iges().add(quarter)), ElementsAre("arc 0,1 cw(0,0) 1,0"));
  // The mirrored arc already runs clockwise from (9, 0) to (10, 1) and keeps its direction.
  EXPECT_THAT(geometryOf(Iges(mirror).add(quarter, {.matrix = 1})), ElementsAre("arc 9,0 cw(10,0) 10,1"));
  // No matrix has the number 99, so the arc stays where it is.
  EXPECT_THAT(geometryOf(Iges(mirror).add(quarter, {.matrix = 99})), ElementsAre("arc 0,1 cw(0,0) 1,0"));
  // With its centre 9000 below, the arc rises about 0.00006 above its chord of length 2 and
  // becomes a line.
  EXPECT_THAT(geometryOf(Iges().add("100,0,0,-9000,1,0,-1,0")), ElementsAre("line -1,0 1,0"));

  CMDL.threeDMode = 1;
  // In this mode the arc is stored as a polyline, still clockwise: the angle falls from 90 degrees
  // at t = 0 to 0 at t = 1.
  expectCurve(Iges().add(quarter), [](float t) { return unitVector((1 - t) * halfPi); }, 0.0011);
  EXPECT_EQ(onlyEntity().type, Geometry::Polyline);
}

TEST_F(IgesReader, OnlyAMirrorReversesAnArcHoweverSmallOrNearlyClosed) {
  // Returns the sweep in degrees of the arc as stored, read under the given matrix.
  const auto sweepUnder = [](std::string_view matrix, std::string_view arc) {
    geometryOf(Iges().add(matrix).add(arc, {.matrix = 1}));
    return degrees(arcang(arcAt(storeItems.path(onlyEntity()), 1)));
  };
  // So far out, rounding changes the angles of a fillet by more than any tolerance.
  EXPECT_NEAR(sweepUnder("124,1,0,0,3000.3,0,1,0,3000.7,0,0,1,0", "100,0,.11,0,.16,0,.11,.05"), 90, 1);
  // The ends are 0.05 apart on a radius of 100, about 0.03 degrees. The arc goes the long way
  // round and must be taken neither for that tiny piece nor for a full circle.
  EXPECT_NEAR(sweepUnder("124,-1,0,0,0,0,1,0,0,0,0,1,0", "100,0,0,0,100,0,100,-.05"), 359.97, 0.01);
}

TEST_F(IgesReader, SampledCurvesFollowTheirEquations) {
  const auto quarterCircle = [](float t) { return 10 * unitVector(t * halfPi); };
  // Starts at (9, 3), ends at (0, 3) and passes (4.5, 3) at t = 0.5, so a flatness test at the
  // middle alone would take it for a line.
  const auto wave = [](float t) { return Point{9 - 9 * t, 3 + 9 * t - 27 * t * t + 18 * t * t * t}; };
  // A rational quadratic with middle weight cos 45° traces an exact quarter circle. The last knot
  // is also the end of the parameter range, so a value of 2.D-5 squeezes the same curve into a
  // tiny range and tests the exponent letter D.
  const auto circle = [](std::string_view knot) {
    return join("126,2,2,1,0,0,0,0,0,0,", knot, ',', knot, ',', knot,
                ",1,.70710678,1,10,0,0,10,10,0,0,10,0,0,", knot);
  };
  // The ellipse x² + 4y² = 16 goes counterclockwise from (0, 2) to (4, 0), three quarters of a
  // turn. The spline of two segments has breakpoints 5, 6 and 8, and the parameter starts again
  // from 0 in each: the second segment, x = 1 + s and y = 1 + 2s + s², ends for s = 2 at (3, 9).
  // The uniform knots allow -0.5 to 2.5, of which 0 to 2 is asked for.
  const struct {
    std::string parameters;
    std::function<Point(float)> curve;
  } cases[] = {
      // An ellipse from its top round to its right end.
      {"104,1,0,4,0,0,-16,0,0,2,4,0",
       [](float t) { return Point{-4 * std::sin(3 * t * halfPi), 2 * std::cos(3 * t * halfPi)}; }},
      // A parabola in two segments.
      {"112,3,2,2,2,5,6,8,0,1,0,0,0,0,1,0,0,0,0,0,1,1,0,0,1,2,1,0,0,0,0,0",
       [](float t) { return Point{3 * t, 9 * t * t}; }},
      // An S whose middle lies on its chord, as either kind of spline.
      {"112,3,2,2,1,0,1,9,-9,0,0,3,9,-27,18", wave},
      {"126,3,3,1,0,1,0,0,0,0,0,1,1,1,1,1,1,1,1,9,3,0,6,6,0,3,0,0,0,3,0,0,1", wave},
      {circle("1"), quarterCircle},
      {circle("2.D-5"), quarterCircle},
      // Uniform knots make the parabola y = x^2 + 1/4 of these points; only a part of it is wanted.
      {"126,4,2,1,0,1,0,-2.5,-1.5,-.5,.5,1.5,2.5,3.5,4.5,1,1,1,1,1,-1,1,0,0,0,0,1,1,0,2,4,0,3,9,0,0,2",
       [](float t) { return Point{2 * t, 4 * t * t + 0.25F}; }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.parameters);
    // Each curve is read both ways, since compression replaces the sampled points and may lose
    // accuracy doing so.
    for (const int compress : {0, 1}) {
      CMDL.compressOnImport = compress;
      // Compression may cost 0.005, and the store 0.01 more where it turns a flat arc into two lines.
      expectCurve(Iges().add(each.parameters, {.form = 1}), each.curve, compress == 1 ? 0.015 : 0.0016);
    }
  }
}

TEST_F(IgesReader, BSplinesKeepTheirCornersAndSurviveDegenerateData) {
  // Degree 1 joins the control points by straight lines, so the middle one must remain as a sharp
  // corner.
  EXPECT_THAT(geometryOf(Iges().add("126,2,1,0,0,0,0,0,0,1,2,2,1,1,1,0,0,0,1,1,0,2,0,0,0,2")),
              ElementsAre("polyline 0,0 1,1 2,0"));
  // With all weights zero the rational formula would divide by zero. A line between the first and
  // last control point is expected, although the range asks for 0.5 to 1.5.
  EXPECT_THAT(geometryOf(Iges().add("126,2,1,0,0,0,0,0,0,1,2,2,0,0,0,0,0,0,1,1,0,2,0,0,.5,1.5")),
              ElementsAre("line 0,0 2,0"));

  constexpr int degree = 80;
  std::string high = "126,80,80,0,0,0,0";
  // Of the 243 numbers the first 81 are zero knots, the next 81 are knots of one and the last 81
  // are the weights.
  for (int knot = 0; knot < 3 * (degree + 1); ++knot) high += knot <= degree ? ",0" : ",1";
  for (int point = 0; point <= degree; ++point) high += join(',', std::to_string(point), ",0,0");
  EXPECT_THAT(geometryOf(Iges().add(high + ",0,1")), ElementsAre("line 0,0 80,0"));

  CMDL.compressionTolerances[2] = -1;
  // A full circle of radius 300 needs more points under this setting than a polyline can take. The
  // curve is dropped with a message, yet the reading ends with Ok.
  EXPECT_THAT(geometryOf(Iges().add("104,1,0,1,0,0,-9.E4,0,300,0,300,0", {.form = 1})), IsEmpty());
  EXPECT_THAT(messages(), HasSubstr("LDSPL: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED"));
}

TEST_F(IgesReader, CopiousDataInEachLayoutAndOfAnyLength) {
  addOption(Option::RestylePolylines);
  // The same three points as pairs with a common z, as triples, and as triples followed by a
  // vector that must be skipped. The z of 7 has to come through each time.
  for (const char* points : {"106,1,3,7,0,0,1,1,2,0", "106,2,3,0,0,7,1,1,7,2,0,7",
                             "106,3,3,0,0,7,9,9,9,1,1,7,9,9,9,2,0,7,9,9,9"}) {
    EXPECT_THAT(geometryOf(Iges().add(points, {.form = 12, .font = 8})), ElementsAre("polyline 0,0 1,1 2,0"));
    EXPECT_EQ(onlyEntity().end.z, 7);
    EXPECT_EQ(onlyEntity().attributes.style, 8);
    // The same data in form 20 is no path and adds nothing.
    EXPECT_THAT(geometryOf(Iges().add(points, {.form = 20})), IsEmpty());
  }

  std::string zigzag = "106,2,6000";
  // The y value alternates between 3 and 0, so no point can be left out as lying on a line. Point
  // 6000 is even and ends the path at y = 0.
  for (int x = 1; x <= 6000; ++x)
    zigzag += join(',', std::to_string(x), x % 2 == 0 ? ",0.000,5" : ",3.000,5");
  geometryOf(Iges().add(zigzag, {.form = 12, .font = 1}));
  EXPECT_EQ(onlyEntity().end, (Point{6000, 0, 5}));
  EXPECT_EQ(onlyEntity().attributes.style, 7);
}

TEST_F(IgesReader, NotesGiveTheirStringsEvenWithAWrongHollerithCount) {
  geometryOf(Iges().add("212,1,5,10.,3.,1,1.0471976,-.5235988,1,1,4,5,0,5HHELLO"));
  using ::testing::FloatNear;
  // Width 10 over five characters gives 2 for each. The slant of 60 degrees is measured from the
  // baseline, so 60 - 90 = -30, and the rotation of -0.5235988 is also -30 degrees.
  EXPECT_THAT(txtcom.style(onlyEntity().item),
              FieldsAre(3, 2, FloatNear(-30, 1e-3F), FloatNear(-30, 1e-3F), 101));

  const std::string head = ",1,1,1,0,0,0,0,4,5,0,";
  // These 72 characters exceed the 64 columns of a parameter record, so the blanks must survive
  // the break between records.
  const std::string spaced = "A" + std::string(70, ' ') + "B";
  EXPECT_THAT(geometryOf(Iges().add(join("212,2,72", head, "72H", spaced, ",2", head, "2HH,"))),
              UnorderedElementsAre("text 4,5 " + spaced, "text 4,5 H,"));
  // The count before H claims nine characters, but the note itself announces three.
  EXPECT_THAT(geometryOf(Iges().add(join("212,1,3", head, "9HABC"))), ElementsAre("text 4,5 ABC"));
  EXPECT_THAT(geometryOf(Iges().add(join("212,1,-3", head, "-3HABC"))), IsEmpty());
}

TEST_F(IgesReader, MembersTakeTheAttributesOfTheirCompositeCurveAndColoursFollowTheirDefinition) {
  // The first line stands before the colour definition it points to and gets 3, the bare number of
  // the pointer. The line after the definition gets 12.
  Iges drawing = Iges().add("110,1,0,0,1,1,0", {.level = 20, .colour = -3}).add("314,0,0,0,7H12(RED)");
  drawing.add("314,0,0,0,7Hcolor33").add("110,2,0,0,2,1,0", {.level = 1, .colour = -3, .font = 2});
  drawing.add("110,3,0,0,3,1,0", {.level = 1}).add("102,1,9", {.level = 4, .colour = -5, .font = 3});
  geometryOf(drawing.add("102,1,9", {.level = 3}));
  std::vector<Attributes> found;
  for (const Entity& entity : entities()) found.push_back(entity.attributes);
  EXPECT_THAT(found, UnorderedElementsAre(FieldsAre(5, 3, 0), FieldsAre(1, 12, 2), FieldsAre(4, 33, 3)));
}

TEST_F(IgesReader, NamedLevelsAreMappedDirectlyAndThroughListsWithHighSequenceNumbers) {
  CMDL.layerMode = CMDL.threeDMode = 1;
  Iges drawing;
  // 16400 entities use up the numbers to 32799, so the level list gets 32801, more than a signed
  // 16-bit number can hold.
  for (int filler = 0; filler < 16400; ++filler) drawing.add("108");
  // The list names levels 1 and 2. The negative level of the next entity points to that list, so
  // the name 40 applies to both.
  drawing.add("406,2,1,2", {.form = 1}).add("406,2,0,2H40", {.form = 3, .level = -32801});
  drawing.add("406,2,0,2H50", {.form = 3, .level = 3});
  // Each line carries its level as the y of its end, which tells the lines apart below. Level 4
  // has no name and stays 4.
  for (const int level : {2, 3, 4}) drawing.add("110,0,0,0,1," + std::to_string(level), {.level = level});
  geometryOf(drawing);
  ASSERT_EQ(entities().size(), 3U);
  for (const Entity& entity : entities()) {
    EXPECT_EQ(entity.attributes.layer, entity.end.y == 2 ? 40 : entity.end.y == 3 ? 50 : 4);
  }
}

TEST_F(IgesReader, CdtColoursAndNotes) {
  // Looks for a line, since a point such as the one below is stored as a line too. Without one the
  // layer of -1 makes the comparison fail.
  const auto attributesOf = [](std::string_view parameters, int colour, int kind) {
    CMDL.inputKind = kind;
    geometryOf(Iges().add(parameters, {.colour = colour}), "CDT");
    for (const Entity& entity : entities()) {
      if (entity.type == Geometry::Line) return entity.attributes;
    }
    return Attributes{-1};
  };
  EXPECT_THAT(attributesOf("110,0,0,0,1,1,0", 11, 0), FieldsAre(5, 11, 0));
  EXPECT_THAT(attributesOf("110,0,0,0,1,1,0", 4, 40), FieldsAre(5, 15, 0));
  EXPECT_THAT(attributesOf("110,0,0,0,1,1,0", 4, -42), FieldsAre(5, 21, 0));
  EXPECT_THAT(attributesOf("116,1,1,0", 2, 40), FieldsAre(5, 10, 0));

  CMDL.inputKind = 0;
  // The reader is called with the bare stem and relies on the CDT code left by the readings above
  // to find the extension.
  write("coat-back-2.CDT", Iges().note(0, 0, "Style: X").note(0, 0, "Size: XL").note(3, 3, "GRAIN").str());
  ASSERT_EQ(rdigs("coat-back-2"), Status::Ok);
  // The first hyphen of the stem separates two fields, the second stays. The style and size notes
  // vanish as texts, and the label stands at the remaining note.
  EXPECT_THAT(geometry(), UnorderedElementsAre("text 3,3 GRAIN", "text 3,3 coat;back-2;;;;;;;XL;;"));
}

TEST_F(IgesReader, AClosingLabelStandsAtTheFirstLeadOutOfItsOwnFile) {
  const Iges part = Iges().start("PART:P-1");
  EXPECT_THAT(geometryOf(Iges(part).add("110,5,5,0,6,6,0", {.level = 7}), "IGSB"),
              ::testing::Contains("text 5,5 PART:P-1;REV:;CL:;MATERIAL:"));
  // The second drawing has no line on level 7, so the position (5, 5) from the first must not
  // linger.
  EXPECT_THAT(geometryOf(part, "IGSB"), ElementsAre("text 0,0 PART:P-1;REV:;CL:;MATERIAL:"));
}

TEST_F(IgesReader, AWexLabelStandsAtASplineOnlyUnderAMatrix) {
  // The last spline runs from (5, 0) to (6, 0), which the matrix takes to (12, 8) and (13, 8)
  // before the panel moves to its cell. Coefficients that are absent count as zero.
  Iges drawing = Iges().add("124,1,0,0,7,0,1,0,8,0,0,1,0").note(0, 0, "P").add("112,3,2,2,1,0,1,0,1");
  EXPECT_THAT(geometryOf(drawing.add("112,3,2,2,1,0,1,5,1", {.level = 113, .matrix = 1}), "wex"),
              UnorderedElementsAre("line 0,0 1,0", "text -410,-380 P;;;;", "line -410,-380 -409,-380"));
  // A pointer that names no matrix moves nothing, but the label still takes the place of the line.
  EXPECT_THAT(geometryOf(Iges().note(0, 0, "P").add("110,1,1,0,3,1,0", {.level = 103, .matrix = 99}), "WEX"),
              ElementsAre("text 1,1 P;;;;"));
}

TEST_F(IgesReader, UgNotesOnTheLevelOfAnnotationsGiveAPlyItsOwnAndItsParentsData) {
  // The ply takes notes 3 and 5 as a heading and its value, and its parent DET adds 7 and 9 in the
  // same way.
  Iges drawing = Iges().add("110,0,0,0,1,1,0").note(0, 0, "PLY NUMBER").note(0, 0, "P1", {.level = 251});
  drawing.note(0, 0, "MATERIAL").note(0, 0, "CF");  // 7, 9
  drawing.add("402,1,1,0,2,3,5", {.label = "PLY1"}).add("402,1,11,0,2,7,9", {.label = "DET"});
  EXPECT_THAT(geometryOf(drawing, "UG"), ::testing::Contains("text -3000,-2940 P1"));

  // Every level is 0 in this flavour, so only a name for that level gets a note there.
  CMDL.layerMode = CMDL.threeDMode = 1;
  EXPECT_THAT(geometryOf(drawing.add("406,2,0,3H251", {.form = 3}), "UG"),
              UnorderedElementsAre("line -3000,-2940 -2999,-2939", ::testing::EndsWith(";P1;CF; ;1; ; ;")));
}

TEST_F(IgesReader, PlanesSurfacesDimensionsSubfiguresAndViewsArePassedOverSilently) {
  const auto saidAbout = [](int type) {
    // The log keeps growing, so just the part behind this mark belongs to the type under test.
    const std::size_t before = messages().size();
    EXPECT_THAT(geometryOf(Iges().add(std::to_string(type)).add("110,5,5,0,6,6,0")),
                ElementsAre("line 5,5 6,6"));
    return messages().substr(before);
  };
  for (const int type : {108, 128, 202, 206, 210, 214, 216, 218, 222, 228, 308, 402, 404, 408, 410}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(saidAbout(type), "");
  }
  // These types are reported as unknown, but the line behind them is loaded all the same.
  for (const int type : {114, 118, 143, 186}) {
    SCOPED_TRACE(type);
    EXPECT_THAT(saidAbout(type), HasSubstr("RDIGS: UNKNOWN IGES TYPE AT LINE"));
  }
}

TEST_F(IgesReader, WhatCannotBeReadIsReportedOnceAndTheRestIsLoaded) {
  // One entity means that only the sound line at the end was loaded; two mean that the conic left
  // something as well. Several counts promise data that is absent, are negative, or would overflow
  // when added up. The conic with A, C and F all 1 is x² + y² + 1 = 0, which no real point
  // satisfies.
  const struct {
    std::string_view parameters;
    int form;
    std::string_view complaint;
    std::size_t entities;
  } cases[] = {
      {"0", 0, "RDIGS: UNKNOWN IGES TYPE AT LINE     4     0", 1},
      {"106,1,0,0", 11, "RDIGS: INVALID ENTITY DATA AT LINE     4   106", 1},
      {"106,1,65,0", 11, "INVALID ENTITY DATA", 1},
      {"112,3,2,2,-1", 0, "INVALID ENTITY DATA", 1},
      {"126,2147483647,3", 0, "INVALID ENTITY DATA", 1},
      {"126,3,-3", 0, "INVALID ENTITY DATA", 1},
      {"212,99999", 0, "INVALID ENTITY DATA", 1},
      {"102,-1", 0, "INVALID ENTITY DATA", 1},
      {"144,0,0,0,1,0,999", 0, "INVALID ENTITY DATA", 1},
      {"406,999", 1, "INVALID ENTITY DATA", 1},
      {"104,0,0,1,0,0,-1,0,1,0,0,1", 1, "INVALID ENTITY DATA", 2},
      {"104,1,0,1,0,0,1,0,1,0,0,1", 1, "INVALID ENTITY DATA", 2},
      {"104,1,0,-1,0,0,1,0,1,0,0,1", 2, "WARNING:HYPERBOLA NOT SUPPORTED", 2},
      {"104,1,0,0,0,1,0,0,1,0,0,1", 3, "WARNING:PARABOLA NOT SUPPORTED", 2},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.parameters);
    const std::size_t before = messages().size();
    // Cleared for each case, or a warning from the one before would satisfy the check below.
    CMDL.warningFlag = 0;
    const Iges drawing = Iges().add(each.parameters, {.form = each.form}).add("110,5,5,0,6,6,0");
    EXPECT_EQ(geometryOf(drawing).size(), each.entities);
    EXPECT_NE(CMDL.warningFlag, 0);
    const std::string said = messages().substr(before);
    EXPECT_THAT(said, HasSubstr(each.complaint));
    // One line feed means one message, even where several values of the entity are bad.
    EXPECT_EQ(std::ranges::count(said, '\n'), 1);
  }
}

TEST_F(IgesReader, DamagedSectionsFailBeforeAnythingIsLoaded) {
  const std::string whole = Iges().rectangle(0, 0, 1, 1).str();
  // The damage hits a pointer to the parameter data, counts in the terminate record, and the
  // letter behind a count. The numbers are far too large or negative for a drawing of four lines.
  const std::pair<std::string_view, std::string_view> damages[] = {
      {"     110       4", "     11099999999"},
      {"     110       4", "     110-9999999"},
      {"       0       1       0", "       099999999       0"},
      {"D      8P", "D9999999P"},
      {"G      2D", "G9999999D"},
      {"G      2D", "G      2 "}};
  for (const auto& [sound, damaged] : damages) {
    SCOPED_TRACE(damaged);
    const std::size_t before = messages().size();
    EXPECT_EQ(read(replaced(whole, sound, damaged)), Status::BadInput);
    EXPECT_THAT(messages().substr(before), HasSubstr("RDIGS: UNEXPECTED EOF FOUND ON INPUT DATA"));
    EXPECT_THAT(geometry(), IsEmpty());
  }

  const std::size_t before = messages().size();
  // The counts are still there but not in their columns. Eight directory records, two for each
  // side of the rectangle, remain readable, so this is just a warning.
  EXPECT_EQ(read(replaced(whole, "D      8P      4", "D8P      4      ")), Status::Ok);
  EXPECT_EQ(geometry().size(), 4U);
  EXPECT_THAT(messages().substr(before), HasSubstr("WARNING:MALFORMED IGES TERMINATION STRING"));
  EXPECT_EQ(rdigs("nothing"), Status::BadInput);
  EXPECT_THAT(messages(), HasSubstr("RDIGS:ERROR OPENING FILE nothing.IGS"));
}

TEST_F(IgesReader, FullTablesWarnAndReadingGoesOn) {
  Iges drawing;
  // Adds 10001 entities of each kind and 20002 matrices, so that the tables overflow.
  for (int count = 0; count <= 10000; ++count) {
    drawing.add("124").add("124").add("102,0").add("142").add("144").add("402,0", {.label = "PLY"});
  }
  for (int count = 0; count <= 500; ++count) drawing.add("406,0", {.form = 1}).add("314");
  // Both flavours are read because the messages checked below are gathered over the two readings.
  geometryOf(drawing, "UG");
  geometryOf(drawing);
  for (const char* table : {"LEVEL LIST NUMBERS.", "COLOR NUMBERS.", "MAXIMUM VIEWS.", "CURVE NUMBERS.",
                            "PARAMETRIC SURFACE NUMBERS.", "SURFACE NUMBERS.", "MAXIMUM GROUPS."}) {
    EXPECT_TRUE(contains(messages(), join("WARNING EXCEEDED ", table))) << table;
  }
}

TEST_F(IgesReader, RandomDamageNeverBreaksTheReader) {
  Iges drawing = Iges().start("PLY_ID: 1").add("124,0,-1,0,5,1,0,0,5,0,0,1,0").note(1, 1, "Size: 2");
  drawing.add("110,0,1,0,0,0,0", {.colour = 4, .matrix = 1}).add("100,0,2,5,2,0,2,10").add("102,2,5,7");
  drawing.add("104,1,0,4,0,0,-4,0,2,0,2,0", {.form = 1}).add("106,1,3,0,0,0,8,0,2,0", {.form = 11});
  drawing.add("112,3,2,2,1,0,1,0,2,0,0,1,6,-6")
      .add("126,2,2,1,0,1,0,0,0,0,1,1,1,1,1,1,1,2,0,2,8,0,4,2,0,0,1");
  // The entities refer to each other: curve 9 joins 5 and 7, the surface is bounded by 9 and 11,
  // and the groups list the rest. Damage can therefore turn a pointer into one to a wrong kind, to
  // itself or to nothing.
  drawing.add("144,0,1,1,9,11")
      .add("402,5,3,13,15,17,1,0,1,3", {.label = "PLY"})
      .add("402,1,19", {.label = "DET"});
  const std::string whole = drawing.add("406,2,0,2H40", {.form = 3}).add("314,0,0,0,3HL12").str();

  // A fixed seed and the plain remainder give the same damage on each platform, so a failing round
  // can be repeated.
  std::mt19937 random(1);
  constexpr std::string_view noise = "0123456789-,;.H ";
  for (int round = 0; round < 900; ++round) {
    std::string damaged = whole;
    for (int hit = 0; hit < 20; ++hit) {
      char& victim = damaged[random() % damaged.size()];
      // Blanks are left alone, which keeps the hits on numbers, letters and line ends instead of
      // the empty columns.
      if (victim != ' ') victim = noise[random() % noise.size()];
    }
    // The status is ignored, as damaged input may be loaded or refused. What counts is that
    // nothing is thrown and that the store is back in block 0 for the next round. The three codes
    // take turns, 300 rounds each.
    ASSERT_NO_THROW(static_cast<void>(read(damaged, std::array{"CDT", "WEX", "UG"}[round % 3])));
    ASSERT_EQ(blocks.currentBlock, 0);
  }
}

}  // namespace
}  // namespace dorvinal::testing
