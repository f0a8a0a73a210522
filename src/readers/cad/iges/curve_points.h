#pragma once

#include <functional>
#include <optional>

#include "readers/cad/iges/entry.h"
#include "readers/common/polyline_builder.h"

namespace dorvinal::iges {

/// The points that stand in for one curve, and their way into the store as a polyline.
class CurvePoints {
 public:
  /// The point of a curve at a parameter, before its transformation; nothing where it has none.
  using Curve = std::function<std::optional<Point>(float)>;

  /// A parameter and the transformed point there.
  struct Sample {
    float parameter;
    Point at;
  };

  /// How a stretch of curve is held against its chord.
  struct Fit {
    float share;        ///< The part of the line tolerance of compression by which it may stray.
    bool mayBeSShaped;  ///< Its middle may lie on the chord although the rest does not.
  };
  /// The fits of the two kinds of curve.
  static constexpr Fit conicFit{0.0625F, false}, splineFit{0.125F, true};

  explicit CurvePoints(const Entry& entry) : entry_(entry) {}

  /// The point under the entity's transformation.
  Point placed(Point point) const;
  /// The curve at a parameter.
  std::optional<Sample> sample(const Curve& curve, float parameter) const;

  /// Appends a transformed point.
  void add(Point point) { points_.add(point); }
  /// Appends a transformed end of the curve, which only compression needs among the points.
  void addEnd(Point point);
  /// Appends the points between two samples at which bisection divides the curve.
  void addBetween(const Curve& curve, Sample from, Sample to, Fit fit);

  /// Loads the points, compressed if the run asks for it, between two transformed ends; a line for none.
  void load(Point begin, Point end);

 private:
  bool bisect(const Curve& curve, Sample from, Sample to, Fit fit, int halvings);

  const Entry& entry_;
  PolylineBuilder points_;
};

}  // namespace dorvinal::iges
