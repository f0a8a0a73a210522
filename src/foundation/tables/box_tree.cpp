#include "foundation/tables/box_tree.h"

#include <utility>

namespace dorvinal {
namespace {

constexpr int leafSize = 8;
constexpr float infinity = std::numeric_limits<float>::infinity();

/// Boxes of absurd coordinates may hold NaN, which has no place in an order.
constexpr float comparable(float value) { return value == value ? value : infinity; }

}  // namespace

BoxTree::BoxTree(List<Item> items) : items_(std::move(items)) {
  if (empty()) return;
  nodes_.reserve(4 * items_.size() / leafSize + 1);
  nodes_.push_back(nodeOver(0, items_.count()));
  for (int node = 0; node < nodes_.count(); ++node) split(node);
}

BoxTree::Node BoxTree::nodeOver(int begin, int end) const {
  Node node{
      {-infinity, -infinity, infinity, infinity}, items_[begin].number, items_[begin].number, begin, end, 0};
  for (int at = begin; at < end; ++at) {
    const Item& item = items_[at];
    node.box = node.box.united(item.box);
    node.lowest = std::min(node.lowest, item.number);
    node.highest = std::max(node.highest, item.number);
  }
  return node;
}

void BoxTree::split(int node) {
  const Node whole = nodes_[node];
  if (whole.end - whole.begin <= leafSize) return;

  const auto first = items_.begin() + whole.begin;
  const auto last = items_.begin() + whole.end;
  // The spread of the centres picks the axis: one long item would make the node's own box misleading.
  Box centres{-infinity, -infinity, infinity, infinity};
  for (auto item = first; item != last; ++item) centres = centres.united(Box::around(item->box.centre()));
  const auto halveBy = [&](auto key) {
    std::nth_element(first, first + (last - first) / 2, last, [key](const Item& a, const Item& b) {
      return comparable(key(a.box)) < comparable(key(b.box));
    });
  };
  if (centres.width() >= centres.height()) {
    halveBy([](const Box& box) { return box.xmin + box.xmax; });
  } else {
    halveBy([](const Box& box) { return box.ymin + box.ymax; });
  }

  const int middle = whole.begin + (whole.end - whole.begin) / 2;
  nodes_[node].halves = nodes_.count();
  nodes_.push_back(nodeOver(whole.begin, middle));
  nodes_.push_back(nodeOver(middle, whole.end));
}

std::optional<int> BoxTree::nearest(Point point) const {
  if (empty()) return std::nullopt;
  using Rank = std::pair<float, int>;
  const auto rank = [point](const Box& box, int number) {
    return Rank{comparable(squaredLength(gap(box, point))), number};
  };
  const auto bound = [&](const Node& node) { return rank(node.box, node.lowest); };
  Rank best{infinity, nodes_.front().lowest};
  walk([&](const Node& node) { return bound(node) < best; }, bound,
       [&](const Item& item) { best = std::min(best, rank(item.box, item.number)); });
  return best.second;
}

}  // namespace dorvinal
