// What part output does to an outline: merging, compression and the rounding of corners.

#include "parts/outline.h"

#include "partmodel/arcspl.h"
#include "parts/smooth.h"
#include "support/dxf.h"
#include "support/geometry.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

using ::testing::Field;
using ::testing::SizeIs;
using Vertices = std::vector<Dxf::Vertex>;

/// How far from a right-angled corner its fillet begins, per unit of tolerance.
constexpr double tangentLength = 1.2071068;

// The corners run counter-clockwise from the rightmost point, and the first one is not repeated at
// the end. With 720 corners on a radius of 10, the chords stay within 0.0001 of the circle.
Vertices polygon(double x, double y, double radius, int corners) {
  Vertices vertices;
  for (int n = 0; n < corners; ++n) {
    const double angle = 2 * std::numbers::pi * n / corners;
    vertices.push_back({x + radius * std::cos(angle), y + radius * std::sin(angle)});
  }
  return vertices;
}

// Joins the paths of all segments into one. Each path starts where the one before it ended, so the
// last row is taken off before the next path is appended and a joint appears once.
PointList pathOf(const tvs::Shape& shape) {
  PointList path;
  for (const tvs::Segment& segment : shape.segments) {
    if (!path.empty()) path.pop_back();
    for (const tvs::Vertex& row : segment.path())
      path.push_back({{static_cast<float>(row.x), static_cast<float>(row.y)}, static_cast<short>(row.code)});
  }
  return path;
}

// An arc has exactly one centre row in a path, so counting those rows counts the arcs.
int arcCount(const tvs::Shape& shape) {
  return static_cast<int>(std::ranges::count_if(pathOf(shape), &Row::isCentre));
}

/// The corners at which a closed shape changes its direction. Every arc must fit its ends.
int sharpCorners(const tvs::Shape& shape) {
  // Directions can be compared only between pieces that really meet, so the joints are checked
  // first.
  EXPECT_LT(shape.widestGap(), 1e-4);
  std::vector<std::pair<Point, Point>> directions;  // at the start and at the end of each piece
  forEachPiece(
      pathOf(shape),
      [&](const Line& line) {
        const float span = distance(line.start, line.end);
        // A line this short has no reliable direction in float coordinates and would look like a
        // corner.
        if (span > 1e-4)
          directions.emplace_back((line.end - line.start) / span, (line.end - line.start) / span);
      },
      [&](const Arc& arc) {
        // The radius must also fit the end of the arc, or the tangent computed there would not
        // have unit length.
        EXPECT_NEAR(distance(arc.centre, arc.end), arc.radius(), 1e-4);
        // The tangent of an arc is its radius turned by a right angle, with the sense choosing
        // which way it points. Dividing by the radius gives it the length 1, like the directions
        // of the lines.
        const auto at = [&](Point p) {
          return rightNormal(p - arc.centre) * (sign(arc.sense) / arc.radius());
        };
        directions.emplace_back(at(arc.start), at(arc.end));
      });
  int count = 0;
  // Starting from the end of the last piece also counts the corner where the loop closes. The
  // shape must have at least one piece.
  for (Point arriving = directions.back().second; const auto& [start, end] : directions) {
    // Between unit vectors a distance of 2e-3 is a turn of about 0.11 degrees, so anything below
    // that passes as tangent.
    count += distance(arriving, start) > 2e-3 ? 1 : 0;
    arriving = end;
  }
  return count;
}

// Imports a drawing, requires a run without complaints and reads back the one part it wrote.
class OutlineProcessing : public Batch {
 protected:
  static tvs::Part convert(const Dxf& drawing, const Adjust& adjust) {
    // Compression is switched off before `adjust` runs, so that a test can still overrule it.
    const Outcome outcome = import("DXF", "plate.dxf", drawing, [&] {
      CMDL.compressOnImport = 0;
      adjust();
    });
    EXPECT_TRUE(outcome.clean()) << outcome;
    return tvs::onlyPart("plate.TVS");
  }
  // The tolerance of 0.2 applies to the outer contour and 0.1 to the holes. In `features`, 1 asks
  // for fillets between single lines, 2 for fillets inside polylines and 3 for both. The limits
  // are angles in degrees.
  static tvs::Part smoothed(const Dxf& drawing, int features, float first = 10, float second = 170) {
    return convert(drawing, [&] {
      CMDL.compressionTolerances = {0, 0.2F, 0, 0.1F};
      CMDL.smoothingLimits = {first, second};
      CMDL.smoothingFeatures = features;
    });
  }
};

TEST_F(OutlineProcessing, EachRunBecomesOnePolylineAndTextsAndPointsStay) {
  Dxf drawing;
  // The closed run mixes lines, an arc and an open polyline; the circle is a hole in it.
  drawing.line(0, 0, 10, 0).arc(10, 3, 3, -90, 90).polyline({{10, 6}, {5, 7}, {0, 6}}, Dxf::Open);
  drawing.line(0, 6, 0, 0).circle(3, 3, 1).text(5, 1, "A").point(6, 4).layer(5).line(6, 2, 8, 2);
  const tvs::Part part = convert(drawing, [] { CMDL.allToSplines = 1; });

  std::vector<int> types;
  for (const tvs::Segment& segment : part.segments()) types.push_back(segment.type);
  EXPECT_THAT(types, ::testing::UnorderedElementsAre(30, 0, 0, 5, 5));
  EXPECT_THAT(part.texts(), ElementsAre("A"));
  // The run has five corners and one arc centre. One corner is the begin of the segment, which
  // leaves five rows.
  EXPECT_THAT(part.outer().segments.at(0).rows, SizeIs(5));
  // The rectangle gives 60, the gable above it 5 and the half disc 4.5 pi; the hole takes away pi.
  EXPECT_NEAR(part.netArea(), 65 + 4.5 * pi - pi, 1e-3);
}

// The first two tolerances belong to the outer contour and the last two to the hole. Mixing them
// up would let the hole stray by 0.1 instead of 0.005.
TEST_F(OutlineProcessing, CompressionKeepsEachContourWithinItsOwnTolerance) {
  const Vertices outer = polygon(0, 0, 10, 720);
  const Vertices hole = polygon(1, 1, 4, 720);
  // Measures from the drawn vertices to the compressed path, so that a vertex left out still
  // counts.
  const auto deviation = [](const Vertices& drawn, const tvs::Shape& shape) {
    const PointList path = pathOf(shape);
    double widest = 0;
    for (const auto& v : drawn)
      widest = std::max(widest, distanceFromPath({static_cast<float>(v.x), static_cast<float>(v.y)}, path));
    return widest;
  };
  for (const float arcTolerance : {0.0F, 0.03F}) {
    const tvs::Part part = convert(Dxf().polyline(outer).polyline(hole), [&] {
      CMDL.compressArcs = 1;
      CMDL.compressionTolerances = {arcTolerance, 0.1F, 0, 0.005F};
    });
    // A tolerance of 0 for arcs must give none, and 0.03 must give at least one.
    EXPECT_EQ(arcCount(part.outer()) > 0, arcTolerance > 0);
    EXPECT_THAT(pathOf(part.outer()), SizeIs(::testing::Lt(60)));
    EXPECT_THAT(pathOf(part.shapes[0]), SizeIs(::testing::Lt(200)));
    EXPECT_LT(deviation(outer, part.outer()), 0.1 * 1.2);  // the two rounds add up
    EXPECT_LT(deviation(hole, part.shapes[0]), 0.005 * 1.2);
    EXPECT_EQ(part.outer().widestGap(), 0);
    // The polygon itself falls short of the full circle by about 0.004, which the 0.01 allows for.
    EXPECT_NEAR(part.outer().area, -100 * pi, 0.01);  // as it was measured before
  }
}

TEST_F(OutlineProcessing, ArcsBecomeChordsBeforeCompressionWhenAsked) {
  const tvs::Part part = convert(Dxf().circle(0, 0, 5).circle(0, 0, 2), [] {
    CMDL.compressArcs = 1;
    CMDL.blockNameOrder = ChordOptions::arcSegments;
    CMDL.compressionTolerances = {0, 0.01F, 0, 0.01F};
  });
  EXPECT_EQ(arcCount(part.outer()) + arcCount(part.shapes[0]), 0);
  // The area is 25 pi - 4 pi. The circumferences add up to 14 pi, and the error may be a band of
  // 0.012 along them.
  EXPECT_NEAR(part.netArea(), 21 * pi, 14 * pi * 0.012);
}

TEST_F(OutlineProcessing, LayersIn3dHaveNoArcsAndTheirChordsKeepTheHeight) {
  // Group 30 is the z coordinate in DXF, here added to the circle.
  const tvs::Part part =
      convert(Dxf().circle(0, 0, 5).group(30, 2.0), [] { CMDL.threeDMode = CMDL.layerMode = 1; });
  EXPECT_EQ(arcCount(part.outer()), 0);
  EXPECT_NEAR(part.outer().areaOfSegments(), -25 * pi, 10 * pi * 0.001);
  EXPECT_EQ(part.outer().segments.at(0).rows.at(0).z, 2);
}

TEST_F(OutlineProcessing, BothRoundsOfCompressionCanLeaveTheirOriginals) {
  const tvs::Part part = convert(Dxf().colour(3).polyline(polygon(0, 0, 10, 720)),
                                 [] { CMDL.compressArcs = CMDL.duplicateBeforeCompress = 1; });
  std::vector<std::pair<int, int>> kindsAndColours;
  for (const tvs::Segment& segment : part.segments())
    kindsAndColours.emplace_back(segment.lineKind, segment.colour);
  EXPECT_EQ(kindsAndColours, (std::vector<std::pair<int, int>>{{6, 3}, {6, 4}, {6, 4}, {0, 5}}));
  ASSERT_THAT(part.shapes, SizeIs(3));
  // The first copy still has all 720 vertices, one of them as the begin of its segment.
  EXPECT_THAT(part.shapes[0].segments[0].rows, SizeIs(719));
  EXPECT_EQ(part.outer().area, part.shapes[0].area);
  EXPECT_EQ(part.outer().loopEnd, 2);
}

TEST_F(OutlineProcessing, FilletsAreTangentAndSizedByTheirContour) {
  const Dxf lines = Dxf().colour(3).rectangle(0, 0, 10, 6).rectangle(2, 2, 2, 2);
  const Dxf polylines =
      Dxf().polyline({{0, 0}, {10, 0}, {10, 6}, {0, 6}}).polyline({{2, 2}, {4, 2}, {4, 4}, {2, 4}});
  // At a right angle the fillet's radius equals its tangent length, so each one cuts off r * r *
  // (1 - pi / 4). Only three of the four corners are rounded. For the tolerance 0.2 the radius is
  // 0.2414 and the sum 0.0375.
  const auto cutOff = [](double tolerance) {
    return 3 * std::pow(tangentLength * tolerance, 2) * (1 - pi / 4);
  };
  // Lines are rounded with 1 or 3 and polylines with 2; the two limits may come in either order.
  for (const tvs::Part& part : {smoothed(lines, 1), smoothed(lines, 3, 170, 10), smoothed(polylines, 2)}) {
    EXPECT_EQ(sharpCorners(part.outer()), 1);  // where the loop closes
    EXPECT_EQ(sharpCorners(part.shapes[0]), 1);
    EXPECT_NEAR(part.outer().areaOfSegments(), cutOff(0.2) - 60, 1e-4);
    EXPECT_NEAR(part.shapes[0].areaOfSegments(), 4 - cutOff(0.1), 1e-4);
  }
  EXPECT_THAT(smoothed(lines, 1).segments(), ::testing::Each(Field(&tvs::Segment::colour, 3)));
  // No fillets appear when the feature does not match the kind of contour, when the first limit is
  // 0, or when the right angle lies outside 10 to 80 degrees.
  for (const tvs::Part& part :
       {smoothed(lines, 2), smoothed(polylines, 1), smoothed(lines, 1, 0, 170), smoothed(lines, 1, 10, 80)})
    EXPECT_EQ(arcCount(part.outer()), 0);
}

TEST_F(OutlineProcessing, FilletsBesideArcsAreTangent) {
  // Lines, hollow arcs and bulging arcs meet in every order.
  const Vertices outline{{0, 0},      {10, 0, 0.2}, {10, 6, -0.2}, {5, 8, -0.2},
                         {0, 6, 0.2}, {-4, 3, 0.2}, {-2, 1}};
  // The lower limit is 3 because the arc reaches (-2, 1) at about -22.4 degrees and the line
  // leaves at -26.6. That turn of 4.2 degrees would be left sharp with a limit of 10.
  const tvs::Part part =
      smoothed(Dxf().polyline(outline).polyline({{2, 1}, {6, 1, 0.3}, {6, 4}, {2, 4}}), 2, 3);
  EXPECT_EQ(sharpCorners(part.outer()), 1);
  EXPECT_EQ(sharpCorners(part.shapes[0]), 1);

  const tvs::Shape sector =
      smoothed(Dxf().colour(3).line(0, 0, 5, 0).arc(0, 0, 5, 0, 90).line(0, 5, 0, 0), 1).outer();
  EXPECT_EQ(sharpCorners(sector), 1);
  for (const tvs::Segment& segment : sector.segments) {
    // The drawn arc is centred on the origin and the fillet between the two lines lies close to
    // it. Only a fillet that touches the drawn arc has its centre farther out than 4, and it gets
    // colour 15 instead of that of the lines.
    const bool isBesideArc = segment.isArc() && std::hypot(segment.centre.x, segment.centre.y) > 4;
    EXPECT_EQ(segment.colour, isBesideArc ? 15 : 3);
  }
}

TEST_F(OutlineProcessing, AFilletTakesNoMoreThanItsFlanksCanGive) {
  // The corner is at the origin, between `from` and `to`. With the tolerance 1 a right angle would
  // ask for a tangent length of 1.207.
  const auto fillet = [](Point from, Point to, Rounding rounding = {1, 10, 170}) {
    return smoth2({from, {}}, {}, {to, {}}, rounding);
  };
  // The incoming flank may be used up whole, here 0.5.
  EXPECT_THAT(fillet({-0.5F, 0}, {0, 9}).value().centre, IsCloseTo(-0.5, 0.5));
  // Of the outgoing flank only half is taken, 0.25 of 0.5, which leaves the rest for the next
  // corner.
  EXPECT_THAT(fillet({-9, 0}, {0, -0.5F}).value().centre, IsCloseTo(-0.25, -0.25));
  EXPECT_FALSE(fillet({-9, 0}, {9, 0}, {1, 10, 0}));  // no turn
  EXPECT_FALSE(fillet({0, -9}, {0, 1e-6F}));          // no direction
}

TEST_F(OutlineProcessing, AStepThatDoesNotFitIsLeftUndone) {
  struct Case {
    int teeth;
    Adjust adjust;
    const char* routine;
    std::size_t shapes;
  };
  // A fillet turns one row into three, so 12002 vertices would grow to about 36000 rows. In the
  // second case 16002 rows fit twice but not three times.
  const Case cases[] = {{12000,
                         [] {
                           CMDL.smoothingLimits = {10, 170};
                           CMDL.smoothingFeatures = 2;
                         },
                         "SMOOTH", 1},
                        // The copy of the first round fits, and the second round's is left out.
                        {16000,
                         [] {
                           CMDL.compressArcs = CMDL.duplicateBeforeCompress = 1;
                           CMDL.compressionTolerances = {0, 0.001F, 0, 0.001F};
                         },
                         "CMPSPL", 2}};
  for (const Case& c : cases) {
    Vertices comb{{0, -5}};
    // The zigzag is 0.1 high, far more than the tolerance of 0.001, so compression can drop none
    // of its vertices.
    for (int n = 0; n < c.teeth; ++n) comb.push_back({0.1 * n, 0.1 * (n % 2)});
    comb.push_back({comb.back().x, -5});
    const Outcome outcome = import("DXF", "plate.dxf", Dxf().vertexPolyline(comb), [&] {
      CMDL.compressOnImport = 0;
      c.adjust();
    });
    EXPECT_TRUE(outcome.warned);
    EXPECT_THAT(outcome.log,
                HasSubstr(join("WARNING: PART DATA LIMITS HAVE BEEN EXCEEDED IN ", c.routine, "\n")));
    const tvs::Part part = tvs::onlyPart("plate.TVS");
    ASSERT_THAT(part.shapes, SizeIs(c.shapes));
    // The path returns to its first vertex, hence one row more than the comb has. A step done
    // halfway would change this number.
    for (const tvs::Shape& shape : part.shapes) EXPECT_THAT(pathOf(shape), SizeIs(comb.size() + 1));
  }
}

TEST_F(OutlineProcessing, APolylineThatShrinksToAPointKeepsNoRows) {
  newPart.clear();
  newPart.addShape();
  newPart.addPolyline({{{0, 0}}, {{1e-4F, 0}}, {{0, 1e-4F}}, {{0, 0}}}, {});
  newPart.addPolyline({{{0, 0}}, {{1, 0}}, {{2, 0}}, {{2, 2}}}, {});
  // The first polyline stays within 0.01 of a point. In the second, (1, 0) lies on a straight line
  // and goes, while the begin and the end are not rows at all.
  cmpspl({0.01F, 0.01F, 0}, {});
  EXPECT_THAT(splnew.rows(1), IsEmpty());
  EXPECT_THAT(splnew.rows(2), isPath({{{2, 0}}}));
}

TEST_F(OutlineProcessing, AnAutomaticLabelDoesNotTakeTheTolerancesOfTheOuterContour) {
  const Outcome outcome = import("DXF", "job.dxf", Dxf().rectangle(0, 0, 40, 20).rectangle(1, 1, 2, 2), [] {
    CMDL.automateMode = CMDL.allToSplines = CMDL.compressArcs = 1;
    CMDL.inputKind = -1;
    CMDL.compressionTolerances = {0, 0.2F, 0, 0.1F};
    CMDL.smoothingLimits = {10, 170};
    CMDL.smoothingFeatures = 3;
  });
  EXPECT_EQ(outcome.status, 0) << outcome;
  int checked = 0;
  for (const std::string& name : files()) {
    if (!name.ends_with(".TVS")) continue;
    const tvs::Part part = tvs::onlyPart(name);
    // The hole comes first, then the outer contour, then the label. If the label were counted as a
    // contour, the tolerances would be handed out wrongly.
    ASSERT_THAT(part.shapes, SizeIs(3));
    EXPECT_EQ(sharpCorners(part.shapes[1]), 1);
    // Row 0 is the sharp corner where the loop closes and row 1 the start of the first fillet, so
    // its centre is row 2.
    EXPECT_NEAR(arcAt(pathOf(part.shapes[0]), 2).radius(), 0.1 * tangentLength, 1e-4);
    EXPECT_NEAR(arcAt(pathOf(part.shapes[1]), 2).radius(), 0.2 * tangentLength, 1e-4);
    ++checked;
  }
  // The count also keeps the test from passing when no part file was written.
  EXPECT_EQ(checked, 2);  // one file of each pass
}

}  // namespace
}  // namespace dorvinal::testing
