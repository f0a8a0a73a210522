#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/list.h"
#include "base/point.h"

namespace dorvinal::store {

/// A growing hash of entries by the grid cells of both their ends. It proposes every entry whose ends lie
/// near the given ones, and some others.
class EndGrid {
 public:
  /// Empties the grid. The cells must be wider than twice the tolerance of any search.
  void reset(double cellSize) {
    cellSize_ = cellSize;
    cellsPerUnit_ = 1 / cellSize;
    heads_.assign(fewestBuckets, none);
    nodes_.clear();
  }

  double cellSize() const { return cellSize_; }

  void add(int entry, Point begin, Point end) {
    nodes_.push_back({entry, hashOf(cellOf(begin.x), cellOf(begin.y), cellOf(end.x), cellOf(end.y))});
    if (nodes_.size() * bucketsPerEntry <= heads_.size()) return link(nodes_.count() - 1);
    heads_.assign(growth * heads_.size(), none);
    for (int node = 0; node < nodes_.count(); ++node) link(node);
  }

  /// Hands `visit` the entries that may run from `begin` to `end` or back, in no order and perhaps twice.
  template <class Visit>
  void forEachNear(Point begin, Point end, float tolerance, Visit&& visit) const {
    const Cells x1 = cellsNear(begin.x, tolerance), y1 = cellsNear(begin.y, tolerance);
    const Cells x2 = cellsNear(end.x, tolerance), y2 = cellsNear(end.y, tolerance);
    visitCells(x1, y1, x2, y2, visit);
    if (begin != end) visitCells(x2, y2, x1, y1, visit);
  }

 private:
  using Cell = std::int64_t;
  struct Cells {
    Cell first, last;
  };
  struct Node {
    int entry;
    std::uint32_t hash;
    int next = none;
  };

  // Most searches find nothing, and an empty bucket tells so soonest. The counts are powers of two.
  static constexpr std::size_t fewestBuckets = 128, bucketsPerEntry = 4, growth = 4;
  static constexpr int none = -1;

  /// Cells are centred on the multiples of their size, so that 0 lies at no border.
  Cell cellOf(double coordinate) const {
    constexpr double farthest = 1e18;
    const double place = coordinate * cellsPerUnit_;
    if (std::isnan(place)) return 0;
    return static_cast<Cell>(std::clamp(place + std::copysign(0.5, place), -farthest, farthest));
  }

  Cells cellsNear(double coordinate, double tolerance) const {
    constexpr double roundingMargin = 1.01;
    const Cell first = cellOf(coordinate - tolerance * roundingMargin);
    return {first, std::min(cellOf(coordinate + tolerance * roundingMargin), first + 1)};
  }

  static std::uint64_t mixed(std::uint64_t hash, Cell cell) {
    constexpr std::uint64_t goldenRatio = 0x9E3779B97F4A7C15;
    return ((hash ^ (hash >> 32)) + static_cast<std::uint64_t>(cell)) * goldenRatio;
  }

  static std::uint32_t hashOf(Cell a, Cell b, Cell c, Cell d) {
    return static_cast<std::uint32_t>(mixed(mixed(mixed(mixed(0, a), b), c), d) >> 32);
  }

  int bucketOf(std::uint32_t hash) const { return static_cast<int>(hash & (heads_.size() - 1)); }

  void link(int node) { nodes_[node].next = std::exchange(heads_[bucketOf(nodes_[node].hash)], node); }

  template <class Visit>
  void visitCells(Cells x1, Cells y1, Cells x2, Cells y2, Visit& visit) const {
    for (Cell a = x1.first; a <= x1.last; ++a) {
      for (Cell b = y1.first; b <= y1.last; ++b) {
        for (Cell c = x2.first; c <= x2.last; ++c) {
          for (Cell d = y2.first; d <= y2.last; ++d) visitEntries(hashOf(a, b, c, d), visit);
        }
      }
    }
  }

  template <class Visit>
  void visitEntries(std::uint32_t hash, Visit& visit) const {
    for (int node = heads_[bucketOf(hash)]; node != none; node = nodes_[node].next) {
      if (nodes_[node].hash == hash) visit(nodes_[node].entry);
    }
  }

  double cellSize_ = 0, cellsPerUnit_ = 0;
  List<int> heads_;
  List<Node> nodes_;
};

}  // namespace dorvinal::store
