/*
 * Checks fixpnt: the step to the left is always the distance, while side, 1, 0 or -1, multiplies
 * the step along the direction.
 */
#include "output/drawing.h"

#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

TEST(Drawing, FixpntMovesAPointToTheLeftOfADirectionAndAlongIt) {
  const struct {
    float angle;
    int side;
    Point moved;
  } cases[] = {{0, 1, {3, 4}}, {90, -1, {-1, 0}}, {180, 0, {1, 0}}};
  for (const auto& [angle, side, moved] : cases) {
    EXPECT_THAT(fixpnt(angle, {1, 2}, 2, side), PointNear(moved.x, moved.y)) << angle;
  }
}

}  // namespace
}  // namespace dorvinal::testing
