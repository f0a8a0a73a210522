#include "import/cad2tvs.h"

#include <algorithm>
#include <map>

#include "run/options.h"
#include "shapes/conlis.h"
#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

using ::testing::DoubleNear;
using ::testing::UnorderedElementsAre;

class Importing : public Batch {
 protected:
  static Outcome draw(const Dxf& drawing, const Adjust& adjust = {}) {
    return import("dxf", "plate.dxf", drawing, adjust);
  }
  static Adjust with(Option which) {
    return [which] { addOption(which); };
  }

  static std::vector<tvs::Part> parts() { return tvs::workpieces("plate.TVS"); }
  static std::vector<double> netAreas() {
    std::vector<double> areas;
    for (const tvs::Part& part : parts()) areas.push_back(part.netArea());
    return areas;
  }
  static auto Area(double area) { return DoubleNear(area, 1e-3); }

  static std::vector<int> fathers() {
    const auto all = conlis.father.first(conlis.shapeCount);
    return {all.begin(), all.end()};
  }

  /// A 10 by 5 plate with a hole, whose last edge stops short of the first.
  static Dxf plateWithGap(double gap) {
    return Dxf().line(0, 0, 10, 0).line(10, 0, 10, 5).line(10, 5, 0, 5).line(0, 5, 0, gap).circle(5, 2, 1);
  }
};

TEST_F(Importing, HolesIslandsAndSeparatePartsWhateverTheOrderOfDrawing) {
  std::vector<std::function<void(Dxf&)>> figures{
      [](Dxf& d) { d.line(0, 0, 20, 0).line(0, 10, 20, 10).line(0, 10, 0, 0).arc(20, 5, 5, 270, 90); },
      [](Dxf& d) { d.polyline({{2, 2}, {8, 2}, {8, 8}, {2, 8}}); },
      [](Dxf& d) { d.circle(5, 5, 2); },
      [](Dxf& d) { d.rectangle(4.5, 4.5, 1, 1); },
      [](Dxf& d) { d.polyline({{21, 4}, {23, 4, 1}, {23, 6}, {21, 6, 1}}); },
      // In the round end of the slot, outside its vertices.
      [](Dxf& d) { d.circle(23.5, 5, 0.25); },
      // Within the box of the plate, but beside its round end.
      [](Dxf& d) { d.circle(24.5, 9.5, 0.25); },
  };
  for (std::size_t turn = 0; turn < 2 * figures.size(); ++turn) {
    std::rotate(figures.begin(), figures.begin() + 1, figures.end());
    if (turn == figures.size()) std::reverse(figures.begin(), figures.end());
    Dxf drawing;
    for (const auto& figure : figures) figure(drawing);
    ASSERT_EQ(draw(drawing).status, 0);
    EXPECT_THAT(netAreas(), UnorderedElementsAre(Area(200 + 12.5 * pi - 36 - (4 + pi)), Area(4 * pi - 1),
                                                 Area(pi / 16), Area(pi / 16)));
  }
}

TEST_F(Importing, GapsCloseUpToTheToleranceOfTheUnits) {
  for (const auto& [gap, metric] : {std::pair{0.0005, 0}, {0.01, 0}, {0.03, 0}, {0.7, 1}}) {
    const Outcome outcome = draw(plateWithGap(gap), [metric = metric] { CMDL.metricUnits = metric; });
    EXPECT_TRUE(outcome.clean()) << gap << outcome;
    const tvs::Part part = tvs::onlyPart("plate.TVS");
    EXPECT_TRUE(part.outer().isClosed());
    EXPECT_LE(part.outer().widestGap(), 0.001);
    EXPECT_EQ(part.holes().size(), 1);
  }
}

TEST_F(Importing, AnOutlineThatStaysOpenIsReportedAndMarkedAndHoldsNothing) {
  const Outcome outcome = draw(plateWithGap(0.04));
  EXPECT_TRUE(outcome.warned);
  EXPECT_THAT(outcome.log, HasSubstr(" CAD2TVS: WARNING SHAPE NUMBER     1 DOES NOT CLOSE.\n"
                                     "         AT ENDPOINT      0.0000      0.0000\n"
                                     "         WILL REJECT IT FROM DEPTH CALCULATIONS\n"));
  EXPECT_THAT(fathers(), ElementsAre(0, 0));

  std::vector<tvs::Segment> marks = tvs::allSegments("plate.TVS");
  std::erase_if(marks, [](const tvs::Segment& segment) { return segment.lineKind != LineKind::extra; });
  ASSERT_EQ(marks.size(), 2);
  EXPECT_THAT(marks[0].centre, PointNear(0, 0));
  EXPECT_NEAR(marks[0].radius(), 0.33, 1e-5);
  EXPECT_THAT(marks[1].begin, PointNear(0, 0));
}

TEST_F(Importing, OnlyWorkThatShouldCloseIsReportedOpen) {
  const auto reports = [](int kind, const Adjust& adjust = {}) {
    const Dxf drawing = Dxf().rectangle(0, 0, 9, 9).layer(kind).line(1, 1, 2, 2);
    return contains(draw(drawing, adjust).log, "DOES NOT CLOSE");
  };
  const Adjust tooling = [] { CMDL.autoTooling = 1; };
  EXPECT_TRUE(reports(LineKind::leadIn));
  EXPECT_FALSE(reports(LineKind::marking));
  EXPECT_FALSE(reports(LineKind::contour, with(Option::Quiet)));
  EXPECT_FALSE(reports(LineKind::leadIn, tooling));
  EXPECT_TRUE(reports(LineKind::secondContour, tooling));
}

TEST_F(Importing, AnEdgeShorterThanTheToleranceIsNoLoopByItself) {
  const auto plate = [](double gap) {
    return Dxf()
        .line(0, 0, 10, 0)
        .line(10, 0, 10, 0.003)
        .line(10, 0.003, 10, 5)
        .line(10, 5, 0, 5)
        .line(0, 5, 0, gap)
        .circle(5, 2, 1);
  };
  EXPECT_TRUE(draw(plate(0.02)).clean());
  EXPECT_NEAR(tvs::onlyPart("plate.TVS").netArea(), 50 - pi, 0.11);
  EXPECT_THAT(draw(plate(1)).log, HasSubstr("DOES NOT CLOSE"));
}

TEST_F(Importing, LeadsJoinACircleAwayFromItsSeamAndStayOutsideTheLoop) {
  Dxf drawing;
  drawing.layer(LineKind::toolPath).circle(0, 0, 2);
  drawing.layer(LineKind::secondContour).line(0, 3, 0, 2).layer(LineKind::leadOut).line(1, 3, 0, 2);
  drawing.layer(LineKind::toolPath).rectangle(10, 10, 1, 1);  // No lead-in reaches it.
  EXPECT_TRUE(draw(drawing).clean());
  ASSERT_EQ(conlis.shapeCount, 1);
  ASSERT_EQ(conlis.entries(1).size(), 3);
  EXPECT_THAT(entryPoint(conlis.firstEntry(1)), PointNear(0, 3));
  EXPECT_THAT(exitPoint(conlis.lastEntry(1)), PointNear(1, 3));
  EXPECT_EQ(conlis.loopFirst[1], 2);
  EXPECT_EQ(conlis.loopEnd[1], 3);
}

TEST_F(Importing, AnOutlineThatBeginsWithALeadInIsNotAttachedToItsOwnHole) {
  Dxf drawing;
  drawing.layer(LineKind::leadIn).line(-1, -1, 0, 0).layer(0).rectangle(0, 0, 4, 4).circle(2, 2, 1.9);
  for (const Adjust& adjust : {Adjust{}, with(Option::ChainWithinBlock)}) {
    EXPECT_EQ(draw(drawing, adjust).status, 0);
    ASSERT_EQ(firstKind(1), LineKind::leadIn);
    EXPECT_THAT(fathers(), ElementsAre(0, 1));
    EXPECT_EQ(parts().size(), 1);
  }
}

TEST_F(Importing, TextsGoToThePartWhoseMaterialTheyLieOnOrNear) {
  Dxf drawing;
  drawing.rectangle(0, 0, 10, 10).rectangle(2, 2, 6, 6).rectangle(4, 4, 2, 2).rectangle(30, 0, 5, 5);
  drawing.layer(LineKind::label).text(1, 1, "PLATE").text(3, 3, "HOLE").text(5, 5, "ISLAND");
  drawing.text(28, 9, "STRAY").text(-3, 5, "LEFT");
  const auto textsByPart = [] {
    std::map<double, std::vector<std::string>> texts;
    for (const tvs::Part& part : parts()) texts[part.outer().box.xmin] = part.texts();
    return texts;
  };
  ASSERT_EQ(draw(drawing).status, 0);
  EXPECT_THAT(textsByPart()[0], UnorderedElementsAre("PLATE", "HOLE", "LEFT"));
  EXPECT_THAT(textsByPart()[4], ElementsAre("ISLAND"));
  EXPECT_THAT(textsByPart()[30], ElementsAre("STRAY"));

  ASSERT_EQ(draw(drawing, with(Option::ChainWithinBlock)).status, 0);
  EXPECT_THAT(textsByPart()[0], UnorderedElementsAre("PLATE", "HOLE"));
  EXPECT_THAT(textsByPart()[30], IsEmpty());
}

TEST_F(Importing, OptionsRestrictChainingAndNesting) {
  const Dxf overhanging = Dxf().rectangle(0, 0, 10, 10).layer(LineKind::secondContour).line(5, 5, 15, 5);
  draw(overhanging);
  EXPECT_THAT(fathers(), ElementsAre(0, 1));
  for (const Option which : {Option::NoNesting, Option::NestOnlyWholeBoxes}) {
    draw(overhanging, with(which));
    EXPECT_THAT(fathers(), ElementsAre(0, 0));
  }
  draw(overhanging, with(Option::NoChaining));
  ASSERT_EQ(conlis.shapeCount, 5);
  EXPECT_THAT(entryPoint(conlis.firstEntry(5)), PointNear(5, 5));
}

TEST_F(Importing, InThreeDimensionsEndsChainOnlyAtTheSameHeight) {
  Dxf drawing = Dxf().layer(LineKind::marking).line(0, 0, 1, 0);
  drawing.entity("LINE").at(1, 0).group(30, 2).at(1, 1, 11).group(31, 2);
  draw(drawing);
  EXPECT_EQ(conlis.shapeCount, 1);
  draw(drawing, [] { CMDL.threeDMode = 1; });
  EXPECT_EQ(conlis.shapeCount, 2);
}

TEST_F(Importing, AnOutlineOfAnInternalKindHoldsNeitherSuchWorkNorExtras) {
  Dxf drawing;
  for (const int x : {0, 30}) {
    drawing.layer(0).line(x, 0, x + 20, 0).line(x + 10, 18, x, 0);
    drawing.layer(LineKind::openPath).line(x + 20, 0, x + 10, 18);
  }
  drawing.line(8, 2, 9, 2).layer(LineKind::marking).line(8, 3, 9, 3).layer(LineKind::extra).line(8, 4, 9, 4);
  draw(drawing);
  ASSERT_EQ(firstKind(1), LineKind::openPath);
  // The line that the first triangle gives up goes, like all stray work, to the last outline.
  EXPECT_THAT(fathers(), ElementsAre(0, 0, 2, 1));
  EXPECT_EQ(extra.father[1], 0);
}

TEST_F(Importing, ADrawingWithoutOutlinesGathersUnderItsLargestShape) {
  const Dxf marks = Dxf().layer(LineKind::marking).line(0, 0, 1, 1).line(5, 0, 9, 4).line(20, 0, 22, 2);
  const Outcome outcome = draw(marks);
  EXPECT_TRUE(outcome.warned);
  EXPECT_THAT(outcome.log, HasSubstr(" WARNING:NO NESTABLE ENTITIE FOUND\n"
                                     " NOTE:    3 NON NESTABLE ENTITIE(S) FOUND AT NESTING DEPTH\n"));
  EXPECT_THAT(fathers(), ElementsAre(2, 0, 2));

  EXPECT_THAT(draw(marks, with(Option::ChainWithinColour)).log, Not(HasSubstr("NO NESTABLE")));
  EXPECT_EQ(firstKind(2), LineKind::secondContour);
  // Without nesting none is expected: the same fathers, without a word.
  EXPECT_THAT(draw(marks, with(Option::NoNesting)).log, Not(HasSubstr("NESTABLE")));
  EXPECT_THAT(fathers(), ElementsAre(2, 0, 2));

  const Dxf labels = Dxf().layer(LineKind::label).text(0, 0, "A").text(5, 5, "B").layer(6).line(0, 0, 1, 1);
  EXPECT_THAT(draw(labels).log, HasSubstr("NO NESTABLE"));
  EXPECT_THAT(fathers(), ElementsAre(0, 0));
}

TEST_F(Importing, ASortingPathOrdersTheHolesThatItVisits) {
  Dxf drawing;
  drawing.rectangle(0, 0, 20, 10).circle(5, 5, 1).circle(10, 5, 1).circle(15, 5, 1);
  drawing.layer(LineKind::sortingPath).line(1, 1, 15, 5).line(15, 5, 5, 5).line(5, 5, 10, 5.5);
  draw(drawing);
  ASSERT_EQ(conlis.shapeCount, 5);
  ASSERT_THAT(entryPoint(conlis.firstEntry(5)), PointNear(1, 1));
  EXPECT_THAT(conlis.order.first(5), ElementsAre(5, 4, 2, 3, 1));
}

TEST_F(Importing, LayerModeGroupsByKindAndLeavesOpenEndsUnmarked) {
  Dxf drawing;
  drawing.layer(2).circle(0, 0, 1).layer(1).circle(5, 0, 1).layer(2).circle(9, 0, 1).layer(1).line(0, 7, 1,
                                                                                                   7);
  const Outcome outcome = draw(drawing, [] { CMDL.layerMode = 1; });
  EXPECT_THAT(outcome.log, HasSubstr("SHAPE NUMBER     4 DOES NOT CLOSE"));
  EXPECT_THAT(fathers(), ElementsAre(0, 0, 1, 2));
  EXPECT_THAT(conlis.order.first(4), ElementsAre(2, 4, 1, 3));
  EXPECT_EQ(lnwork.slotCount() + extra.count, 4);
}

TEST_F(Importing, IsolatedPointsAreShapesUnlessDropped) {
  const Dxf drawing = Dxf().rectangle(0, 0, 5, 5).line(1, 1, 1, 1).line(2, 2, 2, 2);
  draw(drawing);
  EXPECT_EQ(conlis.singleCount, 2);
  const std::string log = draw(drawing, [] { CMDL.dropZeroLength = 1; }).log;
  EXPECT_EQ(conlis.shapeCount, 1);
  EXPECT_THAT(log, HasSubstr("NOTE: POINTS FOUND ON SHAPE"));
  EXPECT_EQ(log.find("POINTS FOUND"), log.rfind("POINTS FOUND"));

  // A POINT or a POLYLINE of one vertex off layer 0 does not even reach the store.
  Dxf withPoint = drawing;
  withPoint.layer(1).point(3, 3).vertexPolyline({{4, 4}}, Dxf::Open);
  draw(withPoint);
  EXPECT_EQ(conlis.singleCount, 4);
  const int stored = lnwork.slotCount() + extra.count;
  draw(withPoint, [] { CMDL.dropZeroLength = 1; });
  EXPECT_EQ(lnwork.slotCount() + extra.count, stored - 2);
}

TEST_F(Importing, ShapesBeyondTheLimitAreReportedOnce) {
  const auto importShapes = [](int points, int circles) {
    Dxf drawing;
    for (int n = 0; n < points; ++n) drawing.line(n % 150, n / 150 + 0.5, n % 150, n / 150 + 0.5);
    for (int n = 0; n < circles; ++n) drawing.circle(n % 150, n / 150, 0.25);
    write("many.dxf", drawing);
    CMDL.inputTypeCode = "dxf";
    EXPECT_EQ(cad2tvs("many.dxf", "many", ImportPass::Measure), Status::Ok);
    EXPECT_EQ(conlis.shapeCount, 14999);
  };
  importShapes(7000, 7999);
  EXPECT_EQ(CMDL.warningFlag, 0);
  importShapes(15001, 2);
  EXPECT_NE(CMDL.warningFlag, 0);
  EXPECT_EQ(messages(), " CAD2TVS: WARNING EXCEEDED MAXIMUM NUMBER OF SHAPES  15000.\n");
  EXPECT_FALSE(exists("many.TVS"));
}

TEST_F(Importing, MapsOfAnEarlierRunDoNotApplyWithoutImportMapping) {
  write("LAYER.MAP", "CUT,5\n");
  write("plate.dxf", Dxf().layer("CUT").circle(0, 0, 1));
  CMDL.inputTypeCode = "dxf";
  CMDL.mapExtension = "MAP";
  for (const auto& [mode, kind] : {std::pair{3, 5}, {2, 0}}) {
    CMDL.mapMode = mode;
    ASSERT_EQ(cad2tvs("plate.dxf", "plate", ImportPass::Measure), Status::Ok);
    EXPECT_EQ(firstKind(1), kind);
  }
}

TEST_F(Importing, TypeCodesAreTakenByTheirExactSpelling) {
  write("plate.dxf", Dxf().circle(0, 0, 1));
  const auto statusFor = [](std::string_view code) {
    CMDL.inputTypeCode = code;
    return cad2tvs("plate.dxf", "plate", ImportPass::Measure);
  };
  for (const char* code : {"dxf", "DXF9", "CAT"}) EXPECT_EQ(statusFor(code), Status::Ok) << code;
  for (const char* code : {"Cat", "ugx", "PAD2"}) EXPECT_EQ(statusFor(code), Status::Failed) << code;
  EXPECT_EQ(messages(),
            " ERROR: UNKNOWN INPUT DATA TYPE:Cat\n ERROR: UNKNOWN INPUT DATA TYPE:ugx\n"
            " ERROR: PadCad not supported:PAD2\n");
  EXPECT_EQ(lnwork.slotCount(), 1);
}

}  // namespace
}  // namespace dorvinal::testing
