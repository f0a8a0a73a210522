#include "foundation/geometry/compre.h"

#include <algorithm>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/deviation.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/intersections.h"
#include "foundation/geometry/tolerances.h"
#include "run/settings.h"

namespace dorvinal {
namespace compression {

/// Lines keep a tenth of their tolerances in reserve.
constexpr float lineShare = 0.9F;
constexpr int fewestArcRows = 4;

/// The angle of a path at a vertex: pi for straight on, less for a left turn.
float turnAt(Point before, Point vertex, Point after) {
  return arcang({before, vertex, after, Sense::Clockwise});
}

/// +1 for a right turn, -1 for a left one, 0 within half a degree of straight on.
int concav(float turn) {
  if (equalt(turn, pi, pi / 360)) return 0;
  return turn > pi ? 1 : -1;
}

/// Whether an arc is better than a line, by the rows that each covers. Long arcs are favoured.
bool arbetr(int arcRows, int lineRows) {
  if (arcRows >= lineRows) return true;
  if (arcRows <= fewestArcRows) return false;
  return arcRows == fewestArcRows + 1 ? lineRows <= arcRows + 1 : arcRows >= lineRows / 2;
}

/// How three points in a row bend, by two measures that differ in what they take for straight, which is 0.
struct Bend {
  int side;
  int sense = 0;

  Bend(Point a, Point b, Point c) : side(concav(turnAt(a, b, c))) {
    if (const auto arc = pt32ar(a, b, c)) sense = sign(arc->sense);
  }
};

struct ArcFit {
  Arc arc{};
  int rows = 0;  ///< The start included; 0 when there is no arc.
};

/// The longest arc from a start along the rows that follow it, as long as they keep bending one way.
ArcFit arccom(Point start, std::span<const Row> rest, float tolerance) {
  if (rest.size() + 1 < fewestArcRows) return {};
  Bend first(start, rest[0].at, rest[1].at);
  int latest = 0;
  ArcFit best;
  ArcTest test;
  for (std::size_t last = 2; last < rest.size(); ++last) {
    const Bend bend(rest[last - 2].at, rest[last - 1].at, rest[last].at);
    if (bend.sense != 0) latest = bend.sense;
    if (first.side * bend.side < 0 || latest != first.sense) break;

    const auto covered = rest.first(last + 1);
    const auto arc = trialArc(start, covered);
    if (!arc) break;
    if (first.sense == 0) first.sense = latest = sign(arc->sense);
    if (first.side == 0) first.side = bend.side;
    if (sign(arc->sense) != first.sense || !test.fits(*arc, covered, tolerance)) break;
    best = ArcFit{*arc, static_cast<int>(covered.size()) + 1};
  }
  return best;
}

/// Where an element starts or ends: a row of the input, or a corner made between two of them.
struct Vertex {
  Row row;
  int follower;  ///< The first input row after it.
  bool isCorner = false;
};

/// The line that is being grown from the anchor.
struct GrowingLine {
  Vertex end;
  LineTest fromAnchor, fromEnd;
  CornerTest corners;
};

/// Lets a line fit and an arc fit compete for each element of a path.
class Compressor {
 public:
  Compressor(std::span<const Row> rows, const CompressionTolerances& tolerances)
      : rows_(rows.begin(), rows.end()),
        leftTolerance_(lineShare * tolerances.lineTolA),
        rightTolerance_(lineShare * tolerances.lineTolB),
        arcTolerance_(tolerances.arcTol) {
    points_.reserve(rows.size());
    for (const Row& row : rows) points_.push_back(seen(row.at));
  }

  PointList compress() {
    int cursor = 0;
    if (rows_.count() > 1 && rows_.front().isCentre()) output_.push_back(rows_[cursor++]);
    anchor_ = vertexAt(cursor);
    while (cursor + 1 < rows_.count()) cursor = rows_[cursor + 1].isCentre() ? keepArc(cursor) : fit(cursor);
    output_.push_back({anchor_.row.at});
    return std::move(output_);
  }

 private:
  /// What the line fit found. It has no end when it came back to the anchor.
  struct LineFit {
    std::optional<Vertex> end;
    int next;  ///< The first row that the following element has to look at.
  };

  /// A point as distances see it.
  Point seen(Point point) const { return spatial_ ? point : point.withZ(0); }
  Point seen(const Vertex& vertex) const { return seen(vertex.row.at); }
  Vertex vertexAt(int row) const { return {rows_[row], row + 1}; }
  static float offLine(Point point, Point from, Point to) {
    return mhit3d(from, point, to, tolern.coincidence);
  }

  /// Writes the anchor, and makes the end of its element the next one.
  void addp(const Vertex& end);

  // These two decide the element at the cursor, the last row dealt with, and give the new cursor.

  int keepArc(int cursor) {
    anchor_.row.code = 0;
    addp(vertexAt(cursor + 2));
    output_.push_back(rows_[cursor + 1]);
    return cursor + 2;
  }

  int fit(int cursor) {
    if (runEnd_ <= cursor) findRunEnd(cursor);
    const auto rest = std::span(rows_).subspan(cursor + 1, runEnd_ - cursor);
    const ArcFit fitted = spatial_ ? ArcFit{} : arccom(anchor_.row.at, rest, arcTolerance_);
    const LineFit line = lincom(cursor + 1);

    if (arbetr(fitted.rows, line.next - cursor + 1)) {
      const int end = cursor + fitted.rows - 1;
      addp(vertexAt(end));
      output_.push_back(Row::centre(fitted.arc.centre, fitted.arc.sense));
      return end;
    }
    if (line.end) addp(*line.end);
    return std::max(line.next - 1, cursor + 1);
  }

  void findRunEnd(int cursor) {
    runEnd_ = cursor + 1;
    while (runEnd_ + 1 < rows_.count() && !rows_[runEnd_ + 1].isCentre()) ++runEnd_;
    huddle_.reset();
  }

  /// The longest line from the anchor that begins with the piece to row `next`.
  LineFit lincom(int next);

  /// True when a row coincides with all that follow it in the run. Each row of such a huddle asks this in
  /// turn, so the extent of the huddle is remembered.
  bool restCoincidesWith(int first) {
    const Point point = points_[first];
    if (huddle_ && coincide3d(point, huddle_->start) && coincide3d(point, huddle_->end)) return true;

    huddle_.reset();
    Point low = point;
    Point high = point;
    for (const Point other : std::span(points_).subspan(first, runEnd_ - first + 1)) {
      if (!coincide3d(point, other)) return false;
      low = {std::min(low.x, other.x), std::min(low.y, other.y), std::min(low.z, other.z)};
      high = {std::max(high.x, other.x), std::max(high.y, other.y), std::max(high.z, other.z)};
    }
    huddle_ = Line{low, high};
    return true;
  }

  void moveEnd(GrowingLine& line, const Vertex& end) const {
    line.end = end;
    line.fromEnd = {seen(end), end.follower};
  }

  /// Lets the line cover one more row; false when it has to end before that.
  bool takeIn(GrowingLine& line, int row) {
    const Point anchor = seen(anchor_);
    const Point end = seen(line.end);
    if (coincide3d(points_[row], end)) return true;
    if (!coincide3d(end, anchor)) {
      const float turn = turnAt(anchor, end, points_[row]);
      if (turn > pi + tolern.coincidence) return turnRight(line, row, turn);
      if (offLine(end, anchor, points_[row]) > leftTolerance_) return false;
      if (line.fromAnchor.anyh(points_, row, leftTolerance_)) return false;
    }
    moveEnd(line, vertexAt(row));
    return true;
  }

  /// At a right turn the line stays outside the path, so what follows the row decides.
  bool turnRight(GrowingLine& line, int row, float turn) {
    constexpr float sharpestCorner = pi - 0.01F;
    const Point end = seen(line.end);
    if (row < runEnd_) {
      const int after = row + 1;
      if (coincide3d(points_[after], points_[row])) {
        rows_[after] = rows_[row];
        points_[after] = points_[row];
        return true;
      }
      const float nextTurn = turnAt(end, points_[row], points_[after]);
      if (nextTurn <= pi) {
        if (offLine(points_[row], end, points_[after]) > leftTolerance_) return false;
        return !line.fromEnd.anyh(points_, after, leftTolerance_);
      }
      if ((turn - pi) + (nextTurn - pi) <= sharpestCorner) return !spatial_ && makeCorner(line, row);
    }
    if (offLine(end, seen(anchor_), points_[row]) > rightTolerance_) return false;
    moveEnd(line, vertexAt(row));
    return true;
  }

  /// Replaces the piece between two right turns by the point at which its neighbours meet.
  bool makeCorner(GrowingLine& line, int row) {
    const Point end = seen(line.end);
    const Hits hits = linint({seen(anchor_), end}, {points_[row], points_[row + 1]}, Extent::Infinite);
    if (!hits || !isFinite(hits.first())) return false;
    const Point corner = hits.first();
    if (line.corners.anyht(points_, row, corner, offLine(corner, end, points_[row]), leftTolerance_))
      return false;
    moveEnd(line, {{corner.withZ(line.end.row.at.z)}, row, true});
    return true;
  }

  const bool spatial_ = CMDL.threeDMode != 0;
  PointList rows_;
  List<Point> points_;  // the rows as distances see them
  float leftTolerance_, rightTolerance_, arcTolerance_;
  Vertex anchor_{};             // the start of the element being built; it is written once that is decided
  int runEnd_ = 0;              // the last row before the next arc of the input
  std::optional<Line> huddle_;  // the diagonal of a box that holds the rest of the run
  PointList output_;
};

void Compressor::addp(const Vertex& end) {
  output_.push_back(anchor_.row);
  anchor_ = end;
}

Compressor::LineFit Compressor::lincom(int next) {
  const Point anchor = seen(anchor_);
  if (next < runEnd_ && coincide3d(anchor, points_[next]) && restCoincidesWith(next))
    return {std::nullopt, next};

  GrowingLine line{
      vertexAt(next), {anchor, anchor_.follower}, {points_[next], next + 1}, CornerTest(anchor_.follower)};
  for (int row = next + 1; row <= runEnd_; ++row) {
    if (!takeIn(line, row)) return {line.end, row};
  }
  const int resume = next == runEnd_ ? runEnd_ + 1 : runEnd_;
  if (!coincide3d(anchor, seen(line.end))) return {line.end, resume};
  return {std::nullopt, next == runEnd_ || line.end.isCorner ? resume : line.end.follower - 1};
}

}  // namespace compression

PointList compre(std::span<const Row> rows, const CompressionTolerances& tolerances) {
  while (rows.size() > 1 && rows.back().isCentre()) rows = rows.first(rows.size() - 1);
  if (rows.empty()) return {};
  return compression::Compressor(rows, tolerances).compress();
}

}  // namespace dorvinal
