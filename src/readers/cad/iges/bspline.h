#pragma once

#include <optional>

#include "readers/cad/iges/parameters.h"

namespace dorvinal::iges {

/// A rational B-spline curve.
class BSpline {
 public:
  /// There are as many weights as control points, at least one, and `degree` + 1 more knots.
  BSpline(int degree, List<float> knots, List<float> weights, List<Point> controlPoints);

  const List<float>& knots() const { return knots_; }
  const List<Point>& controlPoints() const { return controlPoints_; }

  /// The point at a parameter; nothing where the weighted basis functions all but vanish.
  std::optional<Point> rbspln(float u);

 private:
  /// The functions from `first` to `last` of one degree, outside which all are 0.
  struct Band {
    int first, last;
  };

  Band spansAround(double u) const;
  double ratio(double part, double whole) const;
  Band bbasis(double u);

  int degree_;
  List<float> knots_, weights_;
  List<Point> controlPoints_;
  bool ascends_;
  double slack_;  // two parameters this close are equal
  List<double> basis_;
};

/// Loads a rational B-spline curve as a polyline.
void loadBSpline(Parameters& parameters);

}  // namespace dorvinal::iges
