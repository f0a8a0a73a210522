/*
 * Checks how points pass through the views of a drawing. Views are added to a shared table under
 * an id, and transv and trview look them up there. For UG drawings transv also shifts points by
 * their current block.
 */
#include "store/views.h"

#include "store/blocks.h"
#include "support/batch.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

class ViewTable : public InDirectory {};

constexpr ViewMatrix quarterTurn{{0, -1, 0, 1, 0, 0, 0, 0, 1}};

TEST_F(ViewTable, AppliesOnlyTheViewsOfThisFile) {
  addView(3, quarterTurn, {10, 20, 0});
  addView(7, quarterTurn);
  EXPECT_THAT(transv(3, {1, 0}), PointNear(10, 21));
  EXPECT_THAT(trview(7, {1, 0}), PointNear(0, 1));

  // A view that an earlier file left behind the count is not applied, even where the search would insert.
  clearViews();
  addView(3, {{2, 0, 0, 2, 0, 0, 0, 0, 1}});
  addView(3, identityMatrix);
  addView(7, quarterTurn);
  // Both entries for 3 are stored, so a count of 2 cuts off view 7.
  views.count = 2;
  for (const int id : {7, 2, 0, -3}) EXPECT_THAT(transv(id, {1, 0}), PointNear(1, 0)) << id;
  EXPECT_THAT(trview(7, {1, 0}), PointNear(1, 0));
  EXPECT_THAT(trview(3, {0, 1}), PointNear(-2, 2)) << "a singular view gives the undivided determinants";
}

TEST_F(ViewTable, SpreadsTheGroupsOfAUgDrawing) {
  CMDL.inputTypeCode = "UG";
  blocks.currentBlock = 2;
  EXPECT_THAT(transv(0, {5, 5}), PointNear(-2695, -2875));
  // The count stops at 32767 instead of wrapping, and the base stays at the first point, (5, 5).
  for (int k = 0; k < 70000; ++k) transv(0, {6, 5});
  EXPECT_THAT(blocks.base(2), PointNear(5, 5));
  EXPECT_EQ(blocks.pointCount[2], 32767);

  blocks.currentBlock = 21;
  EXPECT_THAT(transv(0, {}), PointNear(-3000, -2640));
  CMDL.inputTypeCode = "ug";
  EXPECT_THAT(transv(0, {}), PointNear(0, 0));
}

}  // namespace
}  // namespace dorvinal::testing
