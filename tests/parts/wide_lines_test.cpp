/*
 * Imports small drawings with wide line mode on and checks the outlines that lines, arcs, circles
 * and polylines become. A test builds a stroke, convert() imports it, and the result is read back
 * from wide.TVS, so an import has to run before a load. Expected areas, perimeters and boxes
 * follow from the centre line and the width.
 */
#include "base/point.h"
#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

using ::testing::SizeIs;

class WideLines : public Batch {
 protected:
  static Outcome convert(const Dxf& drawing) {
    return import("DXF", "wide.dxf", drawing, [] {
      CMDL.wideLineMode = 1;
      CMDL.compressOnImport = 0;
    });
  }
  /// The one part that a stroke gives.
  static tvs::Part outlineOf(const Dxf& stroke) {
    const Outcome outcome = convert(stroke);
    EXPECT_EQ(outcome.status, 0) << outcome;
    return tvs::onlyPart("wide.TVS");
  }
  /// A stroke that need not close.
  static Dxf marking() { return Dxf().layer(5).colour(3); }
  static Dxf wide(double width, const std::vector<Dxf::Vertex>& vertices, Dxf::Closure closure = Dxf::Open) {
    return marking().polyline(vertices, closure).group(43, width);
  }
};

// Half the width goes to each side of the centre line. The arc of radius 40 lies between radii 25
// and 55, so its area is (3025 - 625) * pi / 4 = 600 * pi. With radius 5 the inner edge would be
// at -10, so the outline is a quarter disc of radius 20 instead.
TEST_F(WideLines, AStrokeWithEndsBecomesOneMeasuredOutline) {
  struct Case {
    Dxf stroke;
    const char* name;
    double area, perimeter;
    tvs::Bounds box;
  };
  // Lines and arcs have no width of their own, so they are 30 wide.
  const std::vector<Case> cases{
      {marking().line(0, 0, 100, 0), "LINE", 3000, 260, {0, -15, 100, 15}},
      {marking().arc(0, 0, 40, 0, 90), "LINE", 600 * pi, 40 * pi + 60, {0, 0, 55, 55}},
      {marking().arc(0, 0, 5, 0, 90), "LINE", 100 * pi, 10 * pi + 40, {0, 0, 20, 20}},
      {wide(2, {{0, 0}, {10, 0}, {10, 5}}), "SPLINE", 30, 34, {0, -1, 11, 5}},
      {wide(1, {{-6, 0}, {0, 0, 1}, {0, 8}, {-6, 8}}),
       "SPLINE",
       12 + 4 * pi,
       26 + 8 * pi,
       {-6, -0.5, 4.5, 8.5}},
  };
  for (const Case& test : cases) {
    const tvs::Part part = outlineOf(test.stroke);
    SCOPED_TRACE(part);
    EXPECT_EQ(part.name, test.name);
    ASSERT_THAT(part.shapes, SizeIs(1));
    const tvs::Shape& shape = part.outer();
    EXPECT_EQ(shape.widestGap(), 0);
    EXPECT_NEAR(std::abs(shape.areaOfSegments()), test.area, 1e-2);
    EXPECT_NEAR(shape.area, test.area, 1e-2);
    EXPECT_NEAR(shape.perimeter, test.perimeter, 1e-2);
    EXPECT_THAT(shape.box, BoxNear(test.box.xmin, test.box.ymin, test.box.xmax, test.box.ymax));
    EXPECT_EQ(shape.segments[0].lineKind, 5);
    EXPECT_EQ(shape.segments[0].colour, 3);
    for (const tvs::Vertex& row : shape.segments[0].path()) EXPECT_EQ(row.z, 0);
  }
}

// The hole comes first with a negative area, then the outside with a positive one, whichever way
// round the stroke was drawn. The square of side 10 and width 2 gives 8 * 8 = 64 and 12 * 12 =
// 144. At width 12 the inside would be 10 - 12 < 0, so no hole is left and 22 * 22 = 484 stands
// alone.
TEST_F(WideLines, AClosedStrokeKeepsAHoleUnlessItFillsIt) {
  const std::vector<Dxf::Vertex> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<Dxf::Vertex> slot{{0, 0}, {10, 0, 1}, {10, 4}, {0, 4, 1}};
  const std::vector<std::pair<Dxf, std::vector<double>>> cases{
      {marking().circle(0, 0, 20), {-25 * pi, 1225 * pi}},
      {marking().circle(0, 0, 10), {625 * pi}},
      {wide(2, square, Dxf::Closed), {-64, 144}},
      {wide(2, {square.rbegin(), square.rend()}, Dxf::Closed), {-64, 144}},
      {wide(2, slot, Dxf::Closed), {-20 - pi, 60 + 9 * pi}},
      {wide(12, square, Dxf::Closed), {484}},
  };
  for (const auto& [stroke, areas] : cases) {
    const tvs::Part part = outlineOf(stroke);
    SCOPED_TRACE(part);
    ASSERT_THAT(part.shapes, SizeIs(areas.size()));
    for (std::size_t n = 0; n < areas.size(); ++n) {
      EXPECT_NEAR(part.shapes[n].areaOfSegments(), areas[n], 1e-2);
      EXPECT_NEAR(std::abs(part.shapes[n].area), std::abs(areas[n]), 1e-2);
    }
  }
}

TEST_F(WideLines, EverySegmentButATextIsAPartAndASecondContourMayHaveNoWidth) {
  EXPECT_TRUE(convert(Dxf().layer(1).rectangle(0, 0, 10, 6).text(1, 1, "A")).clean());
  const auto parts = tvs::load("wide.TVS");
  EXPECT_THAT(parts, SizeIs(4));
  for (const tvs::Part& part : parts) EXPECT_EQ(part.outer().area, 0);
}

TEST_F(WideLines, AnOutlineThatDoesNotFitIsLeftOut) {
  std::vector<Dxf::Vertex> zigzag;
  // y alternates between 0 and 0.05, so no three neighbours are in line and no vertex is
  // redundant.
  for (int n = 0; n < 17000; ++n) zigzag.push_back({0.1 * n, 0.05 * (n % 2)});
  const Outcome outcome = convert(Dxf().layer(1).vertexPolyline(zigzag, Dxf::Open));
  EXPECT_THAT(outcome.log, HasSubstr("WARNING: PART DATA LIMITS HAVE BEEN EXCEEDED IN OUTSPL\n"));
  EXPECT_THAT(tvs::workpieces("wide.TVS"), IsEmpty());
}

}  // namespace
}  // namespace dorvinal::testing
