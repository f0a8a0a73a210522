#include <random>

#include "import/depths.h"
#include "run/options.h"
#include "shapes/chaining.h"
#include "shapes/closure.h"
#include "shapes/conlis.h"
#include "support/batch.h"
#include "support/plain_import.h"

namespace dorvinal::testing {
namespace {

/// Fills the compacted store with entities on a coarse grid, so that ends, distances and boxes tie often.
class RandomDrawing {
 public:
  explicit RandomDrawing(unsigned seed) : random_(seed), grid_(pick({4, 8, 16})) {
    storeItems.clear();
    lnwork.lineWorkCount = lnwork.leadInCount = lnwork.leadOutCount = 0;
    const bool hasOneClass = seed % 3 == 0;
    fill(lnwork.lineWorkCount, hasOneClass ? 0 : below(8), {70, 101, 2});
    fill(lnwork.leadInCount, 5 + below(45), {0, 0, 0, 1, 3, 5, 8, 9});
    add({{-9, -9}, {-8, -9}}, 0);
    ++lnwork.leadInCount;
    fill(lnwork.leadOutCount, hasOneClass ? 0 : below(4), {7});

    extra.count = below(20);
    for (int end = 1; end <= 2 * extra.count; ++end) {
      const Point at = point();
      extra.x[end] = at.x, extra.y[end] = at.y, extra.blockId[slotOf(end)] = toShort(below(3));
    }

    CMDL.leadInMode = below(2) == 0 ? -1 : below(16);
    CMDL.optionWord = bitOf(Option::Quiet);
    for (const Option which :
         {Option::ChainPoints, Option::ChainWithinKind, Option::ChainOnlyContours, Option::StopAtClosure,
          Option::ChainWithinBlock, Option::NestWithinBlock, Option::ChainWithinColour}) {
      if (below(5) == 0) addOption(which);
    }
  }

 private:
  int below(int limit) { return static_cast<int>(random_() % limit); }
  template <class T>
  T pick(std::initializer_list<T> values) {
    return values.begin()[below(static_cast<int>(values.size()))];
  }
  Point shaken(Point at) {
    const auto shift = [&] { return below(6) != 0 ? 0 : pick({0.0004F, -0.001F, 0.003F, -0.02F, 0.04F}); };
    return at + Point{shift(), shift()};
  }
  Point corner() { return {static_cast<float>(below(grid_)), static_cast<float>(below(grid_))}; }
  Point point() { return shaken(corner()); }

  void fill(std::int32_t& count, int figures, std::initializer_list<int> kinds) {
    const int before = slots_;
    for (int figure = 0; figure < figures; ++figure) {
      colour_ = below(2), block_ = below(2);
      addFigure(pick(kinds));
    }
    count = slots_ - before;
  }

  void addFigure(int kind) {
    const Point at = corner();
    const float size = pick({0.25F, 1.0F, 2.0F, 5.0F});
    switch (below(8)) {
      case 0: return add({shaken(at), shaken(at)}, kind);
      case 1: return add({at, at, Geometry::Text}, kind);
      case 2: {
        const Point seam = at + Point{size, 0};
        return add({seam, seam, Geometry::ClockwiseArc, circul.add(at).value()}, kind);
      }
      case 3: {
        const Point half{size, 0};
        add({at - half, shaken(at + half), Geometry::ClockwiseArc, circul.add(at).value()}, kind);
        return add({at - half, at + half}, kind);
      }
      case 4: return addComb(at - Point{0.5F, 0.5F}, size, kind);
      case 5: {
        const Point corners[] = {at, at + Point{size, 0}, at + Point{size, size}, at + Point{0, size}, at};
        for (int side = 0; side < 4; ++side) add({shaken(corners[side]), corners[side + 1]}, kind);
        return;
      }
      default: return add({shaken(at), point()}, kind);
    }
  }

  /// A closed polyline of enough rows to be indexed.
  void addComb(Point at, float size, int kind) {
    PointList rows;
    for (int tooth = 0; tooth <= 40; ++tooth) {
      rows.push_back({at + Point{static_cast<float>(tooth) / 8, tooth % 4 < 2 ? size : 2 * size}});
    }
    rows.push_back({at + Point{5, 0}});
    add({at, shaken(at), Geometry::Polyline, spline.add(rows).value()}, kind);
  }

  void add(const Entity& entity, int kind) {
    const int slot = ++slots_;
    lnwork.setPoint(beginOf(slot), entity.begin);
    lnwork.setPoint(endOf(slot), entity.end);
    lnwork.geometryType[slot] = entity.type;
    lnwork.itemIndex[slot] = toShort(entity.item);
    adlnwk.lineKind[slot] = toShort(kind);
    adlnwk.colour[slot] = toShort(colour_);
    adlnwk.blockId[slot] = toShort(block_);
  }

  std::mt19937 random_;
  int grid_;
  int slots_ = 0, colour_ = 0, block_ = 0;
};

template <class Values>
std::vector<int> integers(const Values& values, std::vector<int> head = {}) {
  head.insert(head.end(), values.begin(), values.end());
  return head;
}

class RandomDrawings : public InDirectory {};

TEST_F(RandomDrawings, GiveTheSameShapesWithTheIndexesAsWithPlainLoops) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    const RandomDrawing drawing(seed);

    const std::vector<Point> seams = plain::seams();
    brkcir();
    for (int slot = 1; slot <= lnwork.slotCount(); ++slot) {
      ASSERT_EQ(lnwork.point(beginOf(slot)), seams[slot - 1]) << "slot " << slot;
    }

    SortTables tables;
    chainShapes(tables);
    std::vector<std::vector<int>> chains;
    for (int shape = 1; shape <= conlis.shapeCount; ++shape)
      chains.push_back(integers(conlis.entries(shape)));
    ASSERT_EQ(chains, plain::chains());

    closeShapes();
    for (int shape = conlis.singleCount + 1; shape <= conlis.shapeCount; ++shape) {
      ASSERT_THAT(plain::loop(shape), ::testing::Pair(conlis.loopFirst[shape], conlis.loopEnd[shape]));
    }

    depths();
    const plain::Nesting nesting = plain::nesting();
    ASSERT_EQ(integers(conlis.father.first(conlis.shapeCount), {0}), nesting.fathers);
    ASSERT_EQ(integers(extra.father.first(extra.count), {0}), nesting.extraFathers);
    ASSERT_EQ(integers(conlis.order.first(conlis.shapeCount)), nesting.order);
  }
}

}  // namespace
}  // namespace dorvinal::testing
