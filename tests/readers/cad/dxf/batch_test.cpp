/*
 * Runs complete DXF imports through the batch and judges them by the part files and the log. Most
 * tests draw the same shape, `link`, whose area is known from a formula, and compare it with the
 * net area of the imported part. Wrong scaling, a lost arc or a missing hole changes that area,
 * and the boxes show where the part came to lie.
 */
#include "support/batch.h"

#include <numbers>

#include "support/dxf.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

constexpr double circleArea(double radius) { return std::numbers::pi * radius * radius; }

class DxfBatch : public Batch {
 protected:
  /// 6 by 2, its right end a half circle, with a round hole, a round-ended notch in its top and a label.
  static Dxf link() {
    // The pieces join end to end around the outline. The bulge of -1 is a clockwise half circle,
    // and since the top edge runs from right to left it dips into the part.
    Dxf drawing = Dxf().line(0, 2, 0, 0).line(0, 0, 5, 0).arc(5, 1, 1, 270, 90);
    drawing.polyline({{5, 2}, {3, 2, -1}, {2, 2}, {0, 2}}, Dxf::Open);
    return drawing.circle(5, 1, 0.25).text(0.5, 0.5, "LINK");
  }
  // A 5 by 2 rectangle and the half circle of radius 1 at its end, less the notch of radius 0.5
  // and the hole of radius 0.25.
  static constexpr double linkArea = 10 + circleArea(1) / 2 - circleArea(0.5) / 2 - circleArea(0.25);
};

TEST_F(DxfBatch, TheSampleBracketBecomesOnePart) {
  const Outcome outcome =
      import("DXF", "bracket.dxf", read(DORVINAL_SAMPLES "/bracket.dxf"), [] { CMDL.metricUnits = 1; });
  ASSERT_TRUE(outcome.clean()) << outcome;

  // What rounding a square corner with this radius takes away: the square less a quarter circle.
  // An inside corner gains the same amount.
  const auto corner = [](double radius) { return radius * radius - circleArea(radius) / 4; };
  const double outline = 160 * 45 + 55 * 65 - 5 * corner(8) + corner(15);
  // The last two terms are one slot, a 35 by 11 rectangle with a half circle of radius 5.5 at
  // either end. With the four round holes that makes five.
  const double holes = circleArea(11) + 3 * circleArea(4.5) + 35 * 11 + circleArea(5.5);
  const tvs::Part part = tvs::onlyPart("bracket.TVS");
  EXPECT_THAT(part.outer().box, BoxNear(0, 0, 160, 110));
  EXPECT_EQ(part.holes().size(), 5U);
  EXPECT_NEAR(part.netArea(), outline - holes, 0.05);
  EXPECT_THAT(part.texts(), ElementsAre("BR-2040"));
}

TEST_F(DxfBatch, EachInsertOfABlockBecomesAPart) {
  // The second insert doubles the link to 12 by 4 and turns it to the left of x = 20, hence the
  // box from 16 to 20 and four times the area. The third mirrors it, so it reaches from 40 back to
  // 34.
  Dxf drawing = Dxf().block("LINK", link()).insert("LINK", 0, 0).insert("LINK", 20, 0, 90, 2, 2);
  const Outcome outcome = import("DXF", "links.dxf", drawing.insert("LINK", 40, 0, 0, -1, 1));
  ASSERT_EQ(outcome.status, 0) << outcome;

  std::vector<tvs::Part> parts = tvs::workpieces("links.TVS");
  // Sorted from left to right, so the checks do not depend on the order of the parts in the file.
  std::ranges::sort(parts, {}, [](const tvs::Part& part) { return part.outer().box.xmin; });
  ASSERT_EQ(parts.size(), 3U);
  EXPECT_THAT(parts[0].outer().box, BoxNear(0, 0, 6, 2));
  EXPECT_THAT(parts[1].outer().box, BoxNear(16, 0, 20, 12));
  EXPECT_THAT(parts[2].outer().box, BoxNear(34, 0, 40, 2));
  EXPECT_NEAR(parts[0].netArea(), linkArea, 1e-3);
  EXPECT_NEAR(parts[1].netArea(), 4 * linkArea, 1e-3);
  EXPECT_NEAR(parts[2].netArea(), linkArea, 1e-3);
}

TEST_F(DxfBatch, MirrorAndScaleActOnceInABlockOrOutsideOne) {
  // The second drawing nests the link two blocks deep, with offsets of 1 and -1 that cancel, so
  // both drawings must give the same part.
  for (const Dxf& drawing :
       {link(), Dxf().block("A", link()).block("B", Dxf().insert("A", 1, 0)).insert("B", -1, 0)}) {
    const Outcome outcome = import("DXF", "link.dxf", drawing, [] {
      CMDL.mirrorX = 1;
      // The scale factor divides, so 0.5 doubles the part. The hole at (5, 1) with radius 0.25
      // goes to (-10, 2) with radius 0.5; mirroring or scaling again at a block level would move
      // it.
      CMDL.scaleFactor = CMDL.baseScale = 0.5;
      CMDL.textScale = {{1.5, 1.5}};
    });
    ASSERT_TRUE(outcome.clean()) << outcome;
    const tvs::Part part = tvs::onlyPart("link.TVS");
    EXPECT_THAT(part.outer().box, BoxNear(-12, 0, 0, 4));
    EXPECT_NEAR(part.netArea(), 4 * linkArea, 1e-3);
    ASSERT_EQ(part.holes().size(), 1U);
    EXPECT_THAT(part.holes()[0].box, BoxNear(-10.5, 1.5, -9.5, 2.5));
    const auto labels = tvs::allLabels("link.TVS");
    ASSERT_EQ(labels.size(), 1U);
    EXPECT_THAT(labels[0].at, PointNear(-1, 1));
    EXPECT_NEAR(labels[0].height, 0.75, 1e-6);
  }
}

TEST_F(DxfBatch, AnExternalBlockComesFromThePartFileOfItsDrawing) {
  // This import writes link.TVS, which the external block needs. Only the base name of the
  // reference counts: c:/jobs/link.dwg leads to link.TVS in the working directory.
  ASSERT_TRUE(import("DXF", "link.dxf", link()).clean());
  const Dxf drawing = Dxf().externalBlock("REF", "c:/jobs/link.dwg").insert("REF", 10, 0, 90);
  const Outcome found = import("DXF", "job.dxf", drawing);
  ASSERT_TRUE(found.clean()) << found;
  const tvs::Part part = tvs::onlyPart("job.TVS");
  EXPECT_THAT(part.outer().box, BoxNear(8, 0, 10, 6));
  EXPECT_NEAR(part.netArea(), linkArea, 1e-3);
  ASSERT_THAT(part.texts(), ElementsAre("LINK"));
  EXPECT_NEAR(part.labels()[0].angle, 90, 1e-3);

  write("link.TVS", read("link.TVS").substr(0, 100));
  EXPECT_THAT(import("DXF", "job.dxf", drawing).log, HasSubstr("ERROR: PART FILE IS DAMAGED: link.TVS"));
  EXPECT_THAT(import("DXF", "job.dxf", Dxf().externalBlock("REF", "gone.dwg")).log,
              HasSubstr("DXFREF: CAN NOT OPEN XREF TVS FILE:gone\n"));
}

TEST_F(DxfBatch, ABadDrawingIsReportedAndTheBatchGoesOn) {
  const std::string good = link().str();
  std::string binary;
  // 7 has no factor in common with 256, so the bytes run through all 256 values, zero bytes and
  // line ends included.
  for (int byte = 0; byte < 70000; ++byte) binary += static_cast<char>(byte * 7 % 256);
  write("empty.dxf", "");
  write("cut.dxf", good.substr(0, good.size() / 2));
  write("binary.dxf", binary);

  const std::pair<std::string, std::string> cases[] = {
      {"missing", "RDDXF:ERROR OPENING FILE missing.dxf\n"},
      {"empty", "RDDXF: UNEXPECTED EOF FOUND ON INPUT DATA     1\n"},
      {"cut", "RDDXF: UNEXPECTED EOF FOUND ON INPUT DATA"},
      {"binary", "RDDXF: UNEXPECTED EOF FOUND ON INPUT DATA"},
  };
  for (const auto& [name, message] : cases) {
    write("after-" + name + ".dxf", good);
    // The good drawing comes second in the same batch. Its full area shows that the failed file
    // left nothing behind that disturbs the next.
    const Outcome outcome = run("DXF", "", {name + ".dxf", "after-" + name + ".dxf"});
    EXPECT_NE(outcome.status, 0) << name;
    EXPECT_TRUE(outcome.warned) << name;
    EXPECT_THAT(outcome.log, HasSubstr(message));
    EXPECT_FALSE(exists(name + ".TVS"));
    EXPECT_NEAR(tvs::onlyPart("after-" + name + ".TVS").netArea(), linkArea, 1e-3);
  }
}

}  // namespace
}  // namespace dorvinal::testing
