/*
 * Runs the suction cup format from two data files up to the part file. SUCTIONS.DAT describes the
 * types and SUCTION.DAT the cups on the table; "table" names the result.
 */
#include <numbers>

#include "support/batch.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

using CupBatch = Batch;

TEST_F(CupBatch, DrawsEachCupWithItsLabelBelow) {
  // Sizes are diameters in millimetres: 50.8 makes a radius of 1 inch and 127 one of 2.5, so the
  // ring covers pi * (6.25 - 1). The cup of type UNKNOWN comes out with the same radius as PLAIN.
  write("SUCTIONS.DAT", "PLAIN,50.8,50.8,0\nRING,127,50.8,0\n");
  write("SUCTION.DAT", "3,12,RING,-254,-254,2,6\n1,1,UNKNOWN,0,0,0,1\n");
  const Outcome outcome = run("CUP", "", {"table"});
  ASSERT_EQ(outcome.status, 0) << outcome;

  std::vector<tvs::Part> cups = tvs::workpieces("table.TVS");
  std::ranges::sort(cups, {}, &tvs::Part::netArea);
  ASSERT_EQ(cups.size(), 2U);
  EXPECT_THAT(cups[0].outer().box, BoxNear(-1, -1, 1, 1));
  EXPECT_NEAR(cups[1].netArea(), std::numbers::pi * (6.25 - 1), 1e-3);
  EXPECT_EQ(cups[1].outer().segments.at(0).colour, 6);

  std::vector<tvs::Label> labels = tvs::allLabels("table.TVS");
  std::ranges::sort(labels, {}, &tvs::Label::text);
  EXPECT_EQ(labels.at(1).text, "3-12");
  EXPECT_THAT(labels.at(1).at, PointNear(8, 6.5));
  EXPECT_NEAR(labels.at(0).height, 1, 1e-5);
}

TEST_F(CupBatch, CupsWithoutTypesOnlyWarn) {
  write("SUCTIONS.DAT", "");
  write("SUCTION.DAT", "1,1,RING,0,0,0,1\n");
  const Outcome outcome = run("CUP", "", {"table"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.log, HasSubstr("RDCUP: NO CUP TYPES FOUND"));
}

}  // namespace
}  // namespace dorvinal::testing
