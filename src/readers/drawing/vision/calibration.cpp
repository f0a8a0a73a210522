/*
 * Maps points of a camera image to the table, using one box and the quadrilateral that shows it.
 * `vworld` fills a `Calibration` from a file: `rctsrt` puts the corners in order and `hasArea`
 * refuses flat results before anything is stored. `bmaprl` then finds x and y by two calls of
 * `binsrl`, the second with x and y exchanged. Each call widens its own copy of the cell around
 * the point, then halves it down to a value.
 */
#include "readers/drawing/vision/calibration.h"

#include <utility>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/boxes.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/tokens.h"
#include "readers/common/reader_frame.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

constexpr int lineWidth = 128;
constexpr int cornerCount = 4;

/// A count and, up to `most`, that many points, each the average of two readings.
List<Point> readPoints(LineSource& lines, int most) {
  List<Point> points;
  const int count = lines.next() ? std::min(inttok(lines.line(), ',', 1), most) : 0;
  while (points.count() < count && lines.next()) {
    const Fields fields(lines.line());
    points.push_back(midpoint({fields.real(1), fields.real(2)}, {fields.real(3), fields.real(4)}));
  }
  return points;
}

Box boxOf(std::span<const Point> points) {
  Box box = Box::around(points.front());
  for (const Point point : points) linmxn(box, point);
  return box;
}

// `scale` divides by two of these image extents, and the steps in `MovingSide` need sides with
// length. A NaN extent fails the comparison too.
bool hasArea(const Calibration& calibration) {
  const auto& [lowerLeft, upperLeft, upperRight, lowerRight] = calibration.image;
  const std::array extents{calibration.world.width(),  calibration.world.height(),
                           lowerRight.x - lowerLeft.x, upperRight.x - upperLeft.x,
                           upperLeft.y - lowerLeft.y,  upperRight.y - lowerRight.y};
  return std::ranges::all_of(extents, [](float extent) { return extent > tolern.coincidence; });
}

constexpr Point transposed(Point point) { return {point.y, point.x}; }

// Exchanging x and y mirrors the cell, so two corners trade names to keep their places: a lower
// right at (12, 0) becomes the upper left at (0, 12).
constexpr Quadrilateral transposed(const Quadrilateral& cell) {
  return {transposed(cell.lowerLeft), transposed(cell.lowerRight), transposed(cell.upperRight),
          transposed(cell.upperLeft)};
}

/// A side of a quadrilateral that can be moved out, each end by its own step.
struct MovingSide {
  // These refer to corners of the caller's cell, so `moveOut` changes that cell although it is
  // const.
  Point &first, &second;
  Point firstStep, secondStep;

  /// Moves until the sought point lies beyond neither end, and calls `onStep` for each move. False when that
  /// takes too long.
  template <class Beyond, class OnStep>
  bool moveOut(Beyond liesBeyond, OnStep onStep) const {
    // Stops a side whose step is zero or leads away from the point, which would otherwise loop
    // without end.
    constexpr int mostSteps = 100000;

    for (int steps = 0; liesBeyond(first) || liesBeyond(second); ++steps) {
      if (steps == mostSteps) return false;
      first += firstStep;
      second += secondStep;
      onStep();
    }
    return true;
  }
};

/// Repeats the quadrilateral downwards and upwards until it spans the height.
bool spanHeight(Quadrilateral& cell, float y) {
  // Both steps are taken before a side moves, so a move is one original height. With the top at
  // 12, the bottom at 0 and y = 30, the top goes to 24 and then 36.
  const Point left = cell.upperLeft - cell.lowerLeft;
  const Point right = cell.upperRight - cell.lowerRight;
  const MovingSide bottom{cell.lowerLeft, cell.lowerRight, -left, -right};
  const MovingSide top{cell.upperLeft, cell.upperRight, left, right};
  return bottom.moveOut([y](Point end) { return y < end.y; }, [] {}) &&
         top.moveOut([y](Point end) { return y > end.y; }, [] {});
}

/// The world values for which the left and the right side stand.
struct Interval {
  float low, high;
};

/// Repeats the quadrilateral to the left and to the right until it spans x.
std::optional<Interval> spanWidth(Quadrilateral& cell, float x, float range) {
  const Point top = cell.upperRight - cell.upperLeft;
  const Point bottom = cell.lowerRight - cell.lowerLeft;
  const MovingSide left{cell.upperLeft, cell.lowerLeft, -top, -bottom};
  const MovingSide right{cell.upperRight, cell.lowerRight, top, bottom};
  // A move shifts the side's value by one range: for a cell from 0 to 12, range 12 and x = -5, the
  // left side moves once to -12 and the interval becomes -12 to 12.
  Interval values{0, range};
  const bool spans = left.moveOut([x](Point end) { return x < end.x; }, [&] { values.low -= range; }) &&
                     right.moveOut([x](Point end) { return x > end.x; }, [&] { values.high += range; });
  return spans ? std::optional(values) : std::nullopt;
}

/// Halves the quadrilateral until its midline runs through the point.
float bisect(Quadrilateral cell, Point point, Interval values) {
  constexpr int mostSteps = 64;

  for (int step = 1;; ++step) {
    const float middle = (values.low + values.high) / 2;
    // The line runs from top to bottom, so its left, where `perlen` is positive, is the cell's
    // right half. With sides at 0 and 12 and x = 9, the middle 6 misses by 3, the left side moves
    // to 6, and the next middle, 9, is returned.
    const Line midline{midpoint(cell.upperLeft, cell.upperRight), midpoint(cell.lowerLeft, cell.lowerRight)};
    const float miss = perlen(midline, point);
    if (equalt(miss, 0) || step == mostSteps) return middle;
    if (miss > 0) {
      cell.upperLeft = midline.start, cell.lowerLeft = midline.end, values.low = middle;
    } else {
      cell.upperRight = midline.start, cell.lowerRight = midline.end, values.high = middle;
    }
  }
}

}  // namespace

float Calibration::scale() const {
  return std::max(world.width() / (image.lowerRight.x - image.lowerLeft.x),
                  world.height() / (image.upperLeft.y - image.lowerLeft.y));
}

void vworld(Calibration& calibration) {
  const std::string_view name = CMDL.calibrationFile.trimmed();
  auto lines =
      openInputFile(name, name, {"WARNING: CANNOT OPEN CALIBRATION FILE:", LineFormat::records(lineWidth)});
  if (!lines) return;

  const List<Point> boxPoints = readPoints(*lines, std::numeric_limits<int>::max());
  const Quadrilateral& old = calibration.image;
  // The corners start as the old ones, so a file with two image points replaces the first two and
  // keeps the rest.
  std::array corners{old.lowerLeft, old.upperLeft, old.upperRight, old.lowerRight};
  std::ranges::copy(readPoints(*lines, cornerCount), corners.begin());

  const Calibration read{boxPoints.empty() ? calibration.world : boxOf(boxPoints), rctsrt(corners)};
  if (!hasArea(read)) return warn(join("WARNING: BAD CALIBRATION FILE:", name));
  calibration = read;
}

Quadrilateral rctsrt(std::array<Point, 4> corners) {
  const Point low = boxOf(corners).low();
  auto& [first, second, third, fourth] = corners;
  std::swap(first, *std::ranges::min_element(corners, {}, [low](Point p) { return squaredLength(p - low); }));

  const auto sweep = [about = first](Point from, Point to) {
    return arcang({from, about, to, Sense::Clockwise});
  };
  const auto width = [&](Point from, Point to) {
    const float angle = sweep(from, to);
    return angle > pi ? twoPi - angle : angle;
  };
  // The two neighbours of the first corner make the widest angle at it; the one left out lies opposite.
  const std::array widthWithout{width(fourth, third), width(second, fourth), width(third, second)};
  // Entry i leaves out corner i + 1, hence the 1 added here. For (0, 0), (12, 12), (0, 12), (12,
  // 0) the angles are 90, 45 and 45 degrees, so (12, 12) moves to third place.
  std::swap(third, corners.at(1 + (std::ranges::max_element(widthWithout) - widthWithout.begin())));

  // Leaves the corners clockwise: in a square the sweep from upper left to lower right is 90
  // degrees, and 270 when the two are exchanged.
  if (sweep(second, fourth) > pi) std::swap(second, fourth);
  return {first, second, third, fourth};
}

std::optional<Point> bmaprl(const Calibration& calibration, Point point) {
  const auto& [world, image] = calibration;
  const auto x = binsrl(image, point, world.width(), world.xmin);
  const auto y = binsrl(transposed(image), transposed(point), world.height(), world.ymin);
  if (!x || !y) return std::nullopt;
  return Point{*x, *y, point.z};
}

std::optional<float> binsrl(Quadrilateral cell, Point point, float range, float base) {
  // Height comes first because the width steps are the top and bottom sides of the cell as this
  // leaves it.
  if (!spanHeight(cell, point.y)) return std::nullopt;
  const std::optional<Interval> values = spanWidth(cell, point.x, range);
  if (!values) return std::nullopt;
  const float value = bisect(cell, point, *values) + base;
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

float perlen(const Line& line, Point point) {
  const float span = distance(line.start, line.end);
  if (span < tolern.coincidence) return distance(line.start, point);
  return cross(line.end - line.start, point - line.start) / span;
}

}  // namespace dorvinal
