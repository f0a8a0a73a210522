/*
 * Builds small nested-tag drawings out of string helpers and gives them to rdsig by two routes.
 * NestXmlImport runs a whole import and reads the parts and labels back from the written TVS file.
 * NestXml calls the reader alone and looks at the entities, block numbers and messages it left in
 * the shared tables.
 */
#include "readers/drawing/rdsig.h"

#include "store/entities.h"
#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

std::string element(std::string_view name, std::string_view content) {
  return join('<', name, '>', content, "</", name, '>');
}

std::string point(std::string_view name, int x, int y) {
  return element(name, element("x", std::to_string(x)) + element("y", std::to_string(y)));
}

std::string line(int x1, int y1, int x2, int y2) {
  return element("TSNLine", point("stpnt", x1, y1) + point("endpnt", x2, y2)) + '\n';
}

/// A half circle from (10, 0) to (10, 10).
std::string arc(std::string_view ccw) {
  // With the centre (10, 5) and radius 5, -90 degrees is (10, 0) and 90 degrees is (10, 10). The
  // flag alone decides whether the bulge passes through (15, 5) or (5, 5).
  return element(
      "TSNArc", point("ctrpnt", 10, 5) + "<rad>5</rad><barc>-90</barc><earc>90</earc>" + element("ccw", ccw));
}

std::string part(const std::string& fields, const std::string& contour) {
  return element("TSNPart", fields + '\n' + element("TSNContour", contour)) + '\n';
}

std::string nest(const std::string& content) {
  return "<?xml version=\"1.0\"?>\n" + element("SigmaNEST_File", '\n' + content);
}

class NestXml : public Reading {
 protected:
  // ASSERT_EQ returns from the function it stands in, so this must be void, and a failure here
  // does not stop the calling test.
  static void load(const std::string& content) {
    ASSERT_EQ(readWith(rdsig, "sig", nest(content)), Status::Ok);
  }
};

class NestXmlImport : public Batch {};

TEST_F(NestXmlImport, GivesEachPartWithItsLabel) {
  const Outcome outcome =
      import("sig", "nest.sig",
             nest(part("<PartName>P1</PartName><Material>STEEL</Material><Thickness>.5</Thickness>\n"
                       "<grain>1</grain><TAttrBevelKnife></TAttrBevelKnife>",
                       line(0, 0, 10, 0) + arc("1") + line(10, 10, 0, 10) + line(0, 10, 0, 0)) +
                  part("<Thickness>12.7</Thickness>",
                       line(20, 0, 24, 0) + line(24, 0, 24, 3) + line(24, 3, 20, 0))));
  ASSERT_EQ(outcome.status, 0) << outcome;
  std::vector<double> areas;
  for (const tvs::Part& piece : tvs::workpieces("nest.TVS")) areas.push_back(piece.netArea());
  // The 10 by 10 square gains a half disc of radius 5, which is 12.5 pi. The triangle with legs 4
  // and 3 has the area 6.
  EXPECT_THAT(areas, UnorderedElementsAre(::testing::DoubleNear(100 + 12.5 * pi, 1e-3),
                                          ::testing::DoubleNear(6, 1e-3)));
  std::vector<std::string> texts;
  for (const tvs::Label& label : tvs::allLabels("nest.TVS")) texts.push_back(label.text);
  // A missing name or material becomes one blank, while missing grain and knife elements become 0.
  EXPECT_THAT(texts, UnorderedElementsAre("P1;STEEL;0.500;1;1", " ; ;12.700;0;0"));
}

TEST_F(NestXml, TurnsAClockwiseArcRound) {
  load(part("", "<level>4</level><col>3</col><disp>2</disp>" + arc("0")));
  EXPECT_THAT(geometry(), UnorderedElementsAre("arc 10,0 cw(10,5) 10,10", "text 10,10  ; ; ;0;0"));
  EXPECT_THAT(entities(), ::testing::Contains(::testing::Field(&Entity::attributes, Attributes{4, 3, 2})));
}

TEST_F(NestXml, LoadsOnlyTheContoursOfPartsAndNumbersTheParts) {
  load(element("TSNContour", line(0, 0, 1, 0)) + element("TSNPart", line(0, 1, 1, 1)) +
       part("", line(0, 2, 1, 2)));
  ASSERT_EQ(lnwork.slotCount(), 3);
  // The y of a line is the number of the part around it, or 0 outside a part, so the numbering can
  // be checked without knowing the slot order.
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(adlnwk.blockId[slot], entityAt(slot).begin.y);
}

TEST_F(NestXml, ReadsAnyNumberOfSiblings) {
  std::string siblings;
  for (int count = 0; count < 40000; ++count) siblings += "<a></a>\n";
  load(siblings);
  EXPECT_EQ(messages(), "");
}

TEST_F(NestXml, ATagWithAnAttributeIsNeverClosed) {
  EXPECT_EQ(readWith(rdsig, "sig", nest("<TNest id=\"1\"></TNest>\n")), Status::BadInput);
  EXPECT_THAT(messages(), HasSubstr("BAD TAG END/TNest\n"));
  EXPECT_THAT(messages(), HasSubstr("RDSIG: UNEXPECTED EOF FOUND WHEN READING HEADER AT     5\n"));
}

}  // namespace
}  // namespace dorvinal::testing
