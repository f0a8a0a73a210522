/*
 * Approximates a curve by halving its parameter range until the pieces lie close enough to their
 * chords. Ends and stretches have to be added in the order of the curve before the load, which
 * then compresses the points if asked and stores them. Samples are transformed before they are
 * measured, so the tolerance holds at the size at which the curve is stored.
 */
#include "readers/cad/iges/curve_points.h"

#include "foundation/geometry/distances.h"
#include "foundation/geometry/tolerances.h"
#include "run/options.h"
#include "store/views.h"

namespace dorvinal::iges {

Point CurvePoints::placed(Point point) const { return transv(entry_.matrix, point); }

std::optional<CurvePoints::Sample> CurvePoints::sample(const Curve& curve, float parameter) const {
  const std::optional<Point> point = curve(parameter);
  if (!point) return std::nullopt;
  return Sample{parameter, placed(*point)};
}

void CurvePoints::addEnd(Point point) {
  if (CMDL.compressOnImport != 0) add(point);
}

void CurvePoints::addBetween(const Curve& curve, Sample from, Sample to, Fit fit) {
  bisect(curve, from, to, fit, 0);
}

void CurvePoints::load(Point begin, Point end) {
  constexpr int plainStyles = 6;

  if (CMDL.compressOnImport != 0) points_.compressBetweenEnds(importTolerances());
  Attributes attributes = entry_.attributes;
  if (!points_.empty() && option(Option::RestylePolylines)) {
    // Styles from 0 up land in 6 to 11: 2 becomes 8, and 8 stays 8.
    attributes.style = attributes.style % plainStyles + plainStyles;
  }
  points_.loadBetween(begin, end, attributes);
}

/// False when the rest of the stretch is to be left out.
bool CurvePoints::bisect(const Curve& curve, Sample from, Sample to, Fit fit, int halvings) {
  constexpr int mostHalvings = 16;
  if (points_.overflowed()) return false;
  if (halvings == mostHalvings) return true;

  const auto halfway = [&](Sample a, Sample b) { return sample(curve, (a.parameter + b.parameter) / 2); };
  const auto strays = [&](const std::optional<Sample>& point) {
    const float limit = fit.share * CMDL.compressionTolerances[CompressionSlot::outerLines];
    return point && mhit3d(from.at, point->at, to.at, tolern.coincidence) > limit;
  };

  const std::optional<Sample> middle = halfway(from, to);
  if (!middle) return false;
  // The middle of an S can lie on its chord, so the quarter points are tried too, but only for the
  // whole stretch.
  const bool looksCloser = fit.mayBeSShaped && halvings == 0;
  const bool divides =
      strays(middle) || (looksCloser && (strays(halfway(from, *middle)) || strays(halfway(*middle, to))));
  if (!divides) return true;

  if (!bisect(curve, from, *middle, fit, halvings + 1)) return false;
  // Adding the middle between the two halves keeps the points in the order of the parameter.
  add(middle->at);
  return bisect(curve, *middle, to, fit, halvings + 1);
}

}  // namespace dorvinal::iges
