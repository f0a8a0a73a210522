/*
 * Feeds rdbnf a small ply table built by report() and checks the outline, hole, label and messages
 * that come of it. The reading tests look at the stored entities right after the read, while the
 * batch test goes on to the part file written from them. Shortened forms of the same text cover a
 * ply without a name and a file that stops in eight different places.
 */
#include "readers/cutting/rdbnf.h"

#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

/// One ply of 4 by 2 with a triangular hole. The last line has no line end.
std::string report(std::string_view dash = "DASH", std::string_view model = "A100") {
  // The third number of a point groups the points: 0 for the outline, 1 for the hole, and 99 ends
  // the table. The label lines stand at fixed distances behind the second FLAT PATTERN:, with the
  // label start at 3,1 and its end at 3,2.
  return join("\n *  DASH: ", dash, "\n\n\n\n\n   MODEL: ", model,
              "\n * WARNING * thin\n FLAT PATTERN:\n**********\n START OF PLY TABLE\n9 9 0\n"
              " FLAT PATTERN:\n  DASH-3 LEFT SKIN\n\n START 3 1\n\n END 3 2\n\n\n"
              "0 0 0\n4 0 0\n4 2 0\n0 2 0\n0 0 0\n1 0.5 1\n2 0.5 1\n1 1.5 1\n1 0.5 99");
}

using PlyTableReading = Reading;

TEST_F(PlyTableReading, AutomateModeMovesTheLabelToTheOrigin) {
  CMDL.automateMode = 1;
  ASSERT_EQ(readWith(rdbnf, "BNF", report("OTHER") + "\n7 7 0\n   MODEL: A100\n   MODEL: B2\n"), Status::Ok);
  // The shift by -3,-1 brings the label start 3,1 to 0,0 and the corner 4,2 to 1,1. The last point
  // of a contour is stored twice. Since OTHER does not match DASH-3, the name keeps that part,
  // which the batch test with DASH loses.
  EXPECT_THAT(geometry(), UnorderedElementsAre("polyline -3,-1 1,-1 1,1 -3,1 -3,-1 -3,-1",
                                               "text 0,0 A100DASH-3 LEFT SKIN 1",
                                               "polyline -2,-0.5 -1,-0.5 -2,0.5 -2,-0.5 -2,-0.5"));
  for (const Entity& entity : entities()) EXPECT_EQ(entity.end.z, 1);
  EXPECT_EQ(messages(),
            " RDBNF: found MODEL: A100\n RDBNF: found different MODEL: B2 with original MODEL: A100\n"
            " RDBNF: found   1 of   1 plies.\n");
}

TEST_F(PlyTableReading, APlyWithoutANameKeepsItsOutline) {
  ASSERT_EQ(readWith(rdbnf, "BNF", "\n\n\n\n\n\n FLAT PATTERN:\n\n\n\n\n\n\n\n0 0 0\n1 0 0\n1 1 99\n"),
            Status::Ok);
  EXPECT_THAT(geometry(), UnorderedElementsAre("polyline 0,0 1,0 1,1 1,1", "text 0,0  1"));
}

TEST_F(PlyTableReading, SaysWhereAFileWasCutOff) {
  CMDL.diagnosticLevel = -1;
  const std::string whole = report();
  const std::pair<std::string_view, std::string_view> cases[] = {
      {" *  DASH", "TEXT AT LINE      1"},   {"**********", "PATTERN DATA AT     9"},
      {"9 9", "TEXT AT LINE     11"},        {" START 3", "LABEL START AT    15"},
      {" END", "LABEL END AT    17"},        {"2 0.5", "GEOMETRY AT    26"},
      {"  DASH-3", "PATTERN DATA AT    13"}, {"\n\n0 0 0", "PATTERN DATA AT    18"}};
  // The number in a message counts the complete lines before the cut: cutting in front of "2 0.5"
  // leaves 26 of them.
  for (const auto& [firstLost, message] : cases) {
    EXPECT_EQ(readWith(rdbnf, "BNF", whole.substr(0, whole.find(firstLost))), Status::BadInput);
    EXPECT_THAT(messages(),
                ::testing::EndsWith(join("RDBNF: UNEXPECTED EOF FOUND WHEN READING ", message, '\n')));
  }
  EXPECT_THAT(messages(), HasSubstr("* WARNING * thin"));
}

using PlyTableBatch = Batch;

TEST_F(PlyTableBatch, APlyBecomesALabelledPart) {
  const Outcome outcome = import("BNF", "skin.bnf", report());
  ASSERT_TRUE(outcome.clean()) << outcome;
  const tvs::Part part = tvs::onlyPart("skin.TVS");
  // The outline of 4 by 2 less the triangle of 1 by 1 gives 8 - 0.5. The label points from 3,1 up
  // to 3,2, hence the 90 degrees below.
  EXPECT_NEAR(part.netArea(), 7.5, 1e-4);
  EXPECT_THAT(part.texts(), ElementsAre("A100 LEFT SKIN 1"));
  EXPECT_NEAR(part.labels().at(0).angle, 90, 1e-3);
}

}  // namespace
}  // namespace dorvinal::testing
