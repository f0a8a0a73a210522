/*
 * Checks the lowest, highest and nearest item that BoxTree finds against answers known from how
 * the items were placed, then checks small trees against the same items with a box of NaN added.
 */
#include "foundation/tables/box_tree.h"

#include <gmock/gmock.h>

namespace dorvinal::testing {
namespace {

TEST(BoxTree, FindsEveryItemAmongCrowdsOutliersAndBoxesThatAreNoNumbers) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const auto place = [](int number) {
    // Every fifth item crowds onto (1, 1), where 5 is the lowest and 1000 the highest number. The
    // others lie apart, up to x = 2^99: item 7 is at (128, 7).
    return number % 5 == 0 ? Point{1, 1} : Point{std::ldexp(1.0F, number % 100), static_cast<float>(number)};
  };
  List<BoxTree::Item> items;
  for (int number = 1; number <= 1000; ++number) {
    items.push_back({Box::around(place(number)), number});
    // The negative numbers would win every search for the lowest item if a NaN box ever matched.
    if (number % 3 == 0) items.push_back({{nan, nan, nan, nan}, -number});
  }
  const BoxTree tree(items);

  for (int number = 1; number <= 1000; ++number) {
    const auto here = BoxTree::within(place(number), 0.25F);
    EXPECT_EQ(tree.lowest(here), number % 5 == 0 ? 5 : number);
    EXPECT_EQ(tree.highest(here), number % 5 == 0 ? 1000 : number);
    EXPECT_EQ(tree.nearest(place(number)), number % 5 == 0 ? 5 : number);
  }
  EXPECT_EQ(tree.lowest(BoxTree::within({-1, 0}, 0.25F)), std::nullopt);
  EXPECT_EQ(BoxTree().nearest({}), std::nullopt);
}

// A few items are searched one by one, unless a box of no numbers among them keeps the tree's node.
TEST(BoxTree, SmallTreesAnswerAsTheirNodeWould) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const Point far{3e38F, -3e38F};  // Its squared distance from every item overflows.
  for (const int count : {1, 2, 8}) {
    List<BoxTree::Item> items;
    // Numbers are inserted from high to low, so the first item stored is not the lowest.
    for (int number = count; number >= 1; --number)
      items.push_back({Box::around({1, number % 3 + 0.5F}), number});
    List<BoxTree::Item> withNan = items;
    withNan.push_back({{nan, nan, nan, nan}, 100});
    const BoxTree plain(items);
    const BoxTree noded(withNan);
    for (const Point point : {Point{1, 0.5F}, Point{1, 2.5F}, Point{0, 0}, far}) {
      const auto here = BoxTree::within(point, 0.25F);
      EXPECT_EQ(plain.lowest(here), noded.lowest(here)) << count;
      EXPECT_EQ(plain.highest(here), noded.highest(here)) << count;
      EXPECT_EQ(plain.nearest(point), noded.nearest(point)) << count;
    }
    // With all distances infinite the items tie, and the lowest number wins.
    EXPECT_EQ(plain.nearest(far), 1);
  }
}

}  // namespace
}  // namespace dorvinal::testing
