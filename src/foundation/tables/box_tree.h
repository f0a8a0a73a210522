#pragma once

#include <algorithm>
#include <limits>
#include <optional>

#include "base/box.h"
#include "base/list.h"

namespace dorvinal {

/// A fixed set of numbered boxes or points, arranged for searching. The tree only narrows a search down:
/// the caller's own test decides, and the item numbers break ties.
///
/// A search is steered by `reaches(box)`. It is asked about the boxes of the items and about boxes around
/// groups of them, so it must hold for every box around one for which it holds.
class BoxTree {
 public:
  /// A box and the number by which the caller knows it.
  struct Item {
    Box box;
    int number;
  };

  BoxTree() = default;
  explicit BoxTree(List<Item> items);

  bool empty() const { return items_.empty(); }

  /// Reaches the boxes that overlap or touch `area`.
  static auto overlapping(const Box& area) {
    return [area](const Box& box) {
      return box.xmin <= area.xmax && area.xmin <= box.xmax && box.ymin <= area.ymax && area.ymin <= box.ymax;
    };
  }

  /// Reaches the boxes within a tolerance of a point, in x and in y. For items that are points it rounds
  /// exactly as `coincide` does.
  static auto within(Point point, float tolerance) {
    return [point, tolerance](const Box& box) {
      return box.xmin - point.x <= tolerance && point.x - box.xmax <= tolerance &&
             box.ymin - point.y <= tolerance && point.y - box.ymax <= tolerance;
    };
  }

  /// The step in x and y, both positive or 0, from a point to the nearest point of a box.
  static constexpr Point gap(const Box& box, Point point) {
    return {std::max({box.xmin - point.x, point.x - box.xmax, 0.0F}),
            std::max({box.ymin - point.y, point.y - box.ymax, 0.0F})};
  }

  /// Calls `visit(number)` for every item that is reached, in no particular order.
  template <class Reaches, class Visit>
  void forEach(Reaches reaches, Visit visit) const {
    walk([&](const Node& node) { return reaches(node.box); }, [](const Node&) { return 0; },
         [&](const Item& item) {
           if (reaches(item.box)) visit(item.number);
         });
  }

  /// The lowest number among the items that are reached and for which `accepts(number)` holds.
  template <class Reaches, class Accepts>
  std::optional<int> lowest(Reaches reaches, Accepts accepts) const {
    return extreme<+1>(reaches, accepts);
  }
  template <class Reaches>
  std::optional<int> lowest(Reaches reaches) const {
    return lowest(reaches, [](int) { return true; });
  }

  /// The highest such number.
  template <class Reaches, class Accepts>
  std::optional<int> highest(Reaches reaches, Accepts accepts) const {
    return extreme<-1>(reaches, accepts);
  }
  template <class Reaches>
  std::optional<int> highest(Reaches reaches) const {
    return highest(reaches, [](int) { return true; });
  }

  /// The item at the smallest squared distance from a point; the lowest number among equals.
  std::optional<int> nearest(Point point) const;

 private:
  /// A run of the items. Its two halves, if it has any, are the nodes `halves` and `halves` + 1.
  struct Node {
    Box box;
    int lowest, highest;
    int begin, end;
    int halves;
  };

  /// No half has more than three quarters of the items, so no tree is deeper than this.
  static constexpr int maxDepth = 80;

  int halve(int begin, int end);
  void enclose(Node& node) const;

  /// Visits the items of the nodes that are `worthwhile`; of two halves, that of lower `priority` first.
  template <class Worthwhile, class Priority, class Visit>
  void walk(Worthwhile worthwhile, Priority priority, Visit visit) const {
    if (empty()) return;
    if (nodes_.empty()) {
      // A small tree is its items alone: their own tests find what a test of the box around them would.
      for (const Item& item : items_) visit(item);
      return;
    }
    Table<int, maxDepth + 1> waiting;
    int count = 1;
    waiting[1] = 0;
    while (count > 0) {
      const Node& node = nodes_[waiting[count--]];
      if (!worthwhile(node)) continue;
      if (node.halves == 0) {
        for (int at = node.begin; at < node.end; ++at) visit(items_[at]);
        continue;
      }
      const int first = priority(nodes_[node.halves + 1]) < priority(nodes_[node.halves]) ? 1 : 0;
      waiting[++count] = node.halves + 1 - first;
      waiting[++count] = node.halves + first;
    }
  }

  /// The accepted number that is lowest when multiplied by `Sign`.
  template <int Sign, class Reaches, class Accepts>
  std::optional<int> extreme(Reaches reaches, Accepts accepts) const {
    int best = std::numeric_limits<int>::max();
    const auto bound = [](const Node& node) { return Sign > 0 ? node.lowest : -node.highest; };
    walk([&](const Node& node) { return bound(node) < best && reaches(node.box); }, bound,
         [&](const Item& item) {
           if (Sign * item.number < best && reaches(item.box) && accepts(item.number))
             best = Sign * item.number;
         });
    if (best == std::numeric_limits<int>::max()) return std::nullopt;
    return Sign * best;
  }

  List<Item> items_;
  List<Node> nodes_;  ///< None for items so few that they fit in one node and are all numbers.
};

}  // namespace dorvinal
