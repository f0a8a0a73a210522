#pragma once

#include <optional>

#include "base/point_list.h"
#include "foundation/geometry/precise.h"

// Compression grows an element row by row and asks each time whether all its rows still fit. A scan answers
// exactly, but costs the square of the element's length. So each test here remembers the element of its last
// scan and how much room the rows had left then, and scans again only when the element may have used that up.
// The answers are always those of the scan.

namespace dorvinal::compression {

/// Tests rows against ever longer lines from one start.
class LineTest {
 public:
  /// The rows from `first` on are those that follow the start.
  LineTest(Point start, int first) : start_(start), first_(first) {}

  /// True when a row before `end` lies farther than the tolerance from the line to that row.
  bool anyh(const List<Point>& points, int end, float tolerance);

 private:
  bool surelyFits(const List<Point>& points, int end, float tolerance);

  Point start_;
  int first_;
  std::optional<PreciseVector> scanned_;
  int measured_ = 0;  // the first row that `sineRoom_` does not yet cover
  double sineRoom_ = 0;
};

/// Tests corner points against the lines through ever more pieces of a run.
class CornerTest {
 public:
  /// The first piece is the one that ends at row `first`.
  explicit CornerTest(int first) : first_(first) {}

  /// True when the corner's own deviation plus its distance from the line of a piece up to row `end` exceeds
  /// the tolerance.
  bool anyht(const List<Point>& points, int end, Point corner, float deviation, float tolerance);

 private:
  int first_;
  std::optional<Point> scanned_;
  int measured_ = 0;  // the end of the first piece that `farthest_` does not yet cover
  float farthest_ = 0;
};

/// Tests ever more rows against arcs from one start.
class ArcTest {
 public:
  /// The answer of `followsCircle`.
  bool fits(const Arc& arc, std::span<const Row> rest, float tolerance);

 private:
  /// What is known of the rows against the circle of the last scan. The power of a point is its squared
  /// distance from the centre less the squared radius.
  struct Measures {
    Point centre;
    PreciseVector axis;  // the unit vector from the start to the centre
    std::size_t count = 0;
    double power = 0, squaredChord = 0, alongAxis = 0, acrossAxis = 0;  // the largest of each

    void extend(Point start, std::span<const Row> rest);
    bool surelyFit(const Arc& arc, float tolerance) const;
  };

  std::optional<Measures> measures_;
};

}  // namespace dorvinal::compression
