#pragma once

#include <optional>

#include "readers/cad/iges/parameters.h"

namespace dorvinal::iges {

/// The most breakpoints or knots that a spline may have.
inline constexpr int splineCapacity = 10000;

/// Loads a circular arc: as an arc, as a line when it is all but straight, as chords in three dimensions.
void loadCircularArc(Parameters& parameters);
/// Loads an ellipse as a polyline. The other conics are reported and become their chords.
void loadConicArc(Parameters& parameters);
/// Loads a run of points as a polyline, unless it only serves a dimension or a hatching.
void loadCopiousData(Parameters& parameters);

/// A segment of a parametric spline: a + b u + c u^2 + d u^3, for u from 0 to `width`.
struct Cubic {
  Point a, b, c, d;
  float width = 0;

  Point at(float u) const { return a + b * u + c * (u * u) + d * (u * u * u); }
};

/// The segments of a parametric spline, at least one; nothing when it is invalid (reported).
std::optional<List<Cubic>> readParametricSpline(Parameters& parameters);
/// Loads the segments as one polyline.
void loadParametricSpline(const List<Cubic>& segments, const Entry& entry);

}  // namespace dorvinal::iges
