#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/table.h"
#include "tooling/pt2pun.h"

// The hits of a program are collected before they are drawn, since a torch may start its cut in a punched
// hole: such a hit is covered, and gets no outline.

namespace dorvinal {

/// The hits of the program that is being read, in their order.
struct PunchHits {
  static constexpr int capacity = 75000;

  Table<float, capacity> x, y, z;
  Table<float, capacity> angle;
  Table<std::int16_t, capacity> tool;  ///< Negative for a covered hit.
  std::int32_t count;

  /// The hit of a number.
  Hit hit(int number) const { return {{x[number], y[number], z[number]}, tool[number], angle[number]}; }
};

extern "C" PunchHits cmpunc;

/// Fills `cmpunc` for one program. The tool library must not change once `rempun` has been called.
class HitRecorder {
 public:
  /// Empties `cmpunc`.
  HitRecorder() { cmpunc.count = 0; }

  /// Appends a hit. A full table warns, once, and takes no more.
  void add(const Hit& hit);
  /// Marks as covered every hit that overlaps the circle of a tool at a point.
  void rempun(Point at, int tool);

 private:
  using Cell = std::pair<std::int64_t, std::int64_t>;

  Cell cellOf(Point at) const;
  void fileNewHits();

  std::map<Cell, std::vector<int>> liveHits_;
  double cellSize_ = 0;
  int filedCount_ = 0;
  bool reportedFull_ = false;
};

// The overlap tests. A probing tool is the largest circle inside its width and length.

/// True when a hit overlaps the probing tool, by the test for the hit's type of tool.
bool punint(const Hit& hit, Point probe, int probeTool);
/// True when two circles overlap or touch.
bool rndint(const Circle& a, const Circle& b);
/// True when a circle overlaps the probing tool.
bool brdint(const Circle& circle, Point probe, int probeTool);
/// The test for an obround: its two round ends.
bool bobint(const Hit& hit, Point probe, int probeTool);
/// The test for a louver: a circle at either end of its straight side.
bool blvint(const Hit& hit, Point probe, int probeTool);
/// The test for a rectangle: only the circles of its rounded corners, so never with sharp ones.
bool brcint(const Hit& hit, Point probe, int probeTool);
/// The test for a plain box, which never counts as overlapped.
bool bbxint(const Hit& hit, Point probe, int probeTool);

}  // namespace dorvinal
