#include "foundation/tables/box_tree.h"

#include <algorithm>
#include <utility>

namespace dorvinal {
namespace {

constexpr int leafSize = 8;
constexpr float infinity = std::numeric_limits<float>::infinity();

/// Boxes of absurd coordinates may hold NaN, which has no place in an order.
constexpr float comparable(float value) { return value == value ? value : infinity; }

/// United with any box, it gives that box; a side that is NaN leaves it alone.
constexpr Box nothing{-infinity, -infinity, infinity, infinity};

/// Moves the items whose key lies below `pivot`, or else below the median, to the front, and gives their
/// count.
template <class Key>
int divide(std::span<BoxTree::Item> items, float pivot, Key key) {
  // Without a branch, since on a shuffled drawing none could be predicted.
  std::size_t below = 0;
  for (BoxTree::Item& item : items) {
    const bool isBelow = key(item.box) < pivot;
    std::swap(item, items[below]);
    below += isBelow ? 1 : 0;
  }
  if (4 * std::min(below, items.size() - below) >= items.size()) return static_cast<int>(below);

  const int half = static_cast<int>(items.size() / 2);
  std::nth_element(items.begin(), items.begin() + half, items.end(), [key](const auto& a, const auto& b) {
    return comparable(key(a.box)) < comparable(key(b.box));
  });
  return half;
}

}  // namespace

BoxTree::BoxTree(List<Item> items) : items_(std::move(items)) {
  // Items whose boxes are not all numbers keep their node, which their own tests cannot stand in for.
  const auto holdsNumbers = [](const Item& item) { return item.box.holdsNumbers(); };
  if (empty() || (items_.count() <= leafSize && std::ranges::all_of(items_, holdsNumbers))) return;
  nodes_.reserve(items_.size() / 2 + 1);
  nodes_.push_back({.begin = 0, .end = items_.count()});
  for (int node = 0; node < nodes_.count(); ++node) {
    const Node whole = nodes_[node];
    if (whole.end - whole.begin <= leafSize) continue;
    const int middle = halve(whole.begin, whole.end);
    nodes_[node].halves = nodes_.count();
    nodes_.push_back({.begin = whole.begin, .end = middle});
    nodes_.push_back({.begin = middle, .end = whole.end});
  }
  for (int node = nodes_.count() - 1; node >= 0; --node) enclose(nodes_[node]);
}

/// Arranges a run of items in two halves side by side, and gives the start of the second.
int BoxTree::halve(int begin, int end) {
  const std::span<Item> run = std::span(items_).subspan(begin, end - begin);
  // The spread of the centres picks the cut: one long item would make the run's own box misleading.
  Box centres = nothing;
  for (const Item& item : run) centres = centres.united(Box::around(item.box.centre()));
  const Point cut = centres.centre();
  return begin + (centres.width() >= centres.height()
                      ? divide(run, cut.x, [](const Box& box) { return box.centre().x; })
                      : divide(run, cut.y, [](const Box& box) { return box.centre().y; }));
}

/// Works out a node's box and range of numbers, once those of its halves are known.
void BoxTree::enclose(Node& node) const {
  node.box = nothing;
  node.lowest = node.highest = items_[node.begin].number;
  const auto takeIn = [&node](const Box& box, int lowest, int highest) {
    node.box = node.box.united(box);
    node.lowest = std::min(node.lowest, lowest);
    node.highest = std::max(node.highest, highest);
  };
  if (node.halves == 0) {
    for (int at = node.begin; at < node.end; ++at)
      takeIn(items_[at].box, items_[at].number, items_[at].number);
    return;
  }
  for (const int half : {node.halves, node.halves + 1}) {
    takeIn(nodes_[half].box, nodes_[half].lowest, nodes_[half].highest);
  }
}

std::optional<int> BoxTree::nearest(Point point) const {
  if (empty()) return std::nullopt;
  using Rank = std::pair<float, int>;
  const auto rank = [point](const Box& box, int number) {
    return Rank{comparable(squaredLength(gap(box, point))), number};
  };
  const auto bound = [&](const Node& node) { return rank(node.box, node.lowest); };
  const int lowest =
      nodes_.empty() ? std::ranges::min(items_, {}, &Item::number).number : nodes_.front().lowest;
  Rank best{infinity, lowest};
  walk([&](const Node& node) { return bound(node) < best; }, bound,
       [&](const Item& item) { best = std::min(best, rank(item.box, item.number)); });
  return best.second;
}

}  // namespace dorvinal
