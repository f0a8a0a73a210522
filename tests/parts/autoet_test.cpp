/*
 * Drives the etch marking of parts through whole imports and reads the marks back from the part
 * file. The fixture writes a tool library and two tables, imports a drawing under a chosen kind
 * and decodes plate.TVS, so most checks see what reached the disk. The table files stay in place
 * between calls within a test, and a later import can read what an earlier one wrote. The last
 * test instead calls the marking directly on the part that an import left in the global model.
 */
#include "parts/autoet.h"

#include "partmodel/part_model.h"
#include "support/batch.h"
#include "support/material.h"
#include "support/tools.h"

namespace dorvinal::testing {
namespace {

using ::testing::SizeIs;

class EtchMarks : public Batch {
 protected:
  static constexpr int byTool = -1000, byTable = -1001, always = -1002;

  static Dxf plate() { return Dxf().rectangle(0, 0, 20, 12); }
  // Both tables carry the same code, so the position is found whichever one a kind consults. They
  // must be on disk before the import starts.
  static Outcome mark(const Dxf& drawing, int kind, const std::string& code = "1") {
    write("TOOLMAN.DAT", toolLine("ETCH", "7-9;4", "ETCH;RECTANGLE;0.8;0.2"));
    write("PARTMARK.DAT", "plate," + code + "\n");
    write("PRTASMBY.DAT", "JOB," + code + ",plate\n");
    return import("DXF", "plate.dxf", drawing, [&] {
      CMDL.inputKind = kind;
      CMDL.etchToolName = kind == byTool ? "etch" : "5,x";
    });
  }
  static tvs::Part part() { return tvs::workpieces("plate.TVS").at(0); }
};

TEST_F(EtchMarks, ASideMarkPointsAtTheMiddleOfItsSide) {
  // Sides count clockwise from the top edge. A mark is 2.504 long, so a centre 1.252 inside the
  // edge lets it end on the edge: side 1 gives y = 12 - 1.252.
  const tvs::Xyz centres[] = {{10, 12 - 1.252}, {20 - 1.252, 6}, {10, 1.252}, {1.252, 6}};
  for (int side = 1; const tvs::Xyz& centre : centres) {
    EXPECT_TRUE(mark(plate(), byTable, std::to_string(side++) + ";X").clean());
    EXPECT_THAT(part().shapes.at(0).centre, PointNear(centre.x, centre.y, 0.07));
  }

  EXPECT_TRUE(mark(plate(), always, "none").clean());
  const tvs::Shape shape = part().shapes.at(0);
  const double x = 20 - 2.504, y = shape.centre.y;
  EXPECT_NEAR(y, 6, 0.13);
  // This begin point is the corner of the bar lying flat, while the box below is that of the bar
  // upright, so the point lies outside the box.
  EXPECT_THAT(shape.segments.at(0).begin, PointNear(x - 1.252, y - 0.1565));
  EXPECT_THAT(shape.box, BoxNear(x - 0.1565, y - 1.252, x + 0.1565, y + 1.252));
  EXPECT_NEAR(shape.area, 0.313 * 2.504, 1e-5);
  EXPECT_EQ(shape.segments[0].lineKind, 3);
  EXPECT_EQ(shape.segments[0].colour, 5);
}

TEST_F(EtchMarks, ACrossGoesInFrontOfThePartAndIslandsKeepTheirHole) {
  // The circle at (11, 6) lies inside the 6 by 4 hole and so becomes a second part. The plate
  // keeps five shapes: two bars of the cross, the hole, the other circle and the outline.
  mark(plate().polyline({{8, 4}, {14, 4}, {14, 8}, {8, 8}}).circle(11, 6, 1).circle(5, 6, 1), byTool, "3");
  const auto parts = tvs::workpieces("plate.TVS");
  ASSERT_THAT(parts, SizeIs(2));
  const auto& shapes = parts[0].shapes;
  ASSERT_THAT(shapes, SizeIs(5));
  // The library holds this tool as 0.8 wide and 0.2 long, at an angle of 90 degrees.
  const tvs::Xyz at = shapes[0].centre;
  EXPECT_THAT(shapes[0].segments.at(0).begin, PointNear(at.x + 0.1, at.y + 0.4));
  // The second bar is the first turned by 90 degrees: the offset (0.1, 0.4) becomes (-0.4, 0.1).
  EXPECT_THAT(shapes[1].segments.at(0).begin, PointNear(at.x - 0.4, at.y + 0.1));
  EXPECT_EQ(shapes[1].segments[0].colour, 7);
  EXPECT_EQ(shapes[1].segments[0].lineKind, 4);
  for (const tvs::Shape& shape : shapes)
    EXPECT_NEAR(std::abs(shape.areaOfSegments()), std::abs(shape.area), 1e-3);
  EXPECT_THAT(parts[0].outer().box, BoxNear(0, 0, 20, 12));
  // Parent numbers count from one, hence the subtraction before indexing.
  EXPECT_THAT(shapes.at(parts[1].outer().parentShape - 1).box, BoxNear(8, 4, 14, 8));
}

TEST_F(EtchMarks, EveryMarkLiesWhollyInMaterial) {
  std::vector<Plate> plates = awkwardPlates();
  // A square of 2.05 cannot hold a mark of 2.504 along either axis, so the usual upright or flat
  // bar would stick out.
  plates.push_back({{{0, 0}, {2.05, 0}, {2.05, 2.05}, {0, 2.05}}, {}});
  for (const Plate& plate : plates) {
    for (const int kind : {byTool, byTable}) {
      for (int position = 1; position <= 8; ++position) {
        const Outcome outcome = mark(plate.drawing(), kind, std::to_string(position));
        EXPECT_TRUE(outcome.clean()) << outcome;
        // Positions 1 to 4 with a tool give a cross of two bars; the other combinations give one
        // bar. Marks precede the holes and the outline in the shape list.
        const std::size_t marks = kind == byTool && position <= 4 ? 2 : 1;
        const auto shapes = part().shapes;
        ASSERT_THAT(shapes, SizeIs(marks + plate.holes.size() + 1));
        for (std::size_t n = 0; n < marks; ++n)
          EXPECT_TRUE(plate.holds(shapes[n].segments.at(0))) << kind << ' ' << position << shapes[n];
      }
    }
  }
}

TEST_F(EtchMarks, WithoutAPositionOrRoomThePartStaysUnmarked) {
  // The ring is only 0.1 wide, too narrow for a mark, so its two circles must remain the only
  // shapes.
  const Dxf ring = Dxf().circle(0, 0, 10).circle(0, 0, 9.9);
  EXPECT_THAT(mark(ring, byTool, "9").log, HasSubstr(" WARNING: NO ETCH POSITION IN ASSEMBLY TABLE:PLATE\n"));
  for (const int kind : {byTool, byTable, always}) {
    EXPECT_THAT(mark(ring, kind).log, HasSubstr(" WARNING: NO ROOM FOR ETCH MARK:PLATE\n"));
    EXPECT_THAT(part().shapes, SizeIs(2));
  }
  // The tables from the calls above still list only the plate, so this part is not found.
  EXPECT_THAT(import("DXF", "other.dxf", plate(), [] { CMDL.inputKind = byTable; }).log,
              HasSubstr(" WARNING: CANNOT FIND PART IN ASSEMBLY TABLE:OTHER\n"));
}

TEST_F(EtchMarks, AFullPartStaysAsItWas) {
  import("DXF", "plate.dxf", plate());
  // The filler leaves two free rows in the polyline store, too few for a mark. Shape and polyline
  // counts must then stay at one, with only the warning flag raised.
  splnew.add(PointList(Polylines::rowCapacity - 2));
  CMDL.inputKind = always;
  EXPECT_EQ(autoet("PLATE"), 0);
  EXPECT_EQ(sortin.shapeCount, 1);
  EXPECT_EQ(splnew.polyCount, 1);
  EXPECT_EQ(CMDL.warningFlag, 1);
}

}  // namespace
}  // namespace dorvinal::testing
