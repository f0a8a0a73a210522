#include "readers/cad/iges/bspline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/geometry/precise.h"
#include "foundation/geometry/tolerances.h"
#include "readers/cad/iges/curve_points.h"
#include "readers/cad/iges/curves.h"

namespace dorvinal::iges {
namespace {

/// Knots have no unit, so the tolerance for lengths serves only while it is small against every span.
double slackFor(const List<float>& knots) {
  constexpr double shareOfTolerance = 0.1;
  constexpr double shareOfSpan = 0.0001;

  double slack = shareOfTolerance * tolern.coincidence;
  for (int knot = 1; knot < knots.count(); ++knot) {
    const double span = double{knots[knot]} - knots[knot - 1];
    if (span > 0) slack = std::min(slack, shareOfSpan * span);
  }
  return slack;
}

List<float> readReals(Parameters& parameters, int count) {
  List<float> reals(static_cast<std::size_t>(count));
  for (float& value : reals) value = parameters.real();
  return reals;
}

std::optional<BSpline> readBSpline(Parameters& parameters) {
  const std::optional<int> lastIndex = parameters.count(0, splineCapacity - 2);
  if (!lastIndex) return std::nullopt;
  const int pointCount = *lastIndex + 1;
  const std::optional<int> degree = parameters.count(0, splineCapacity - pointCount - 1);
  if (!degree) return std::nullopt;
  parameters.skip(4);  // planar, closed, polynomial, periodic

  List<float> knots = readReals(parameters, pointCount + *degree + 1);
  List<float> weights = readReals(parameters, pointCount);
  List<Point> controlPoints(weights.size());
  for (Point& point : controlPoints) point = parameters.xyz();
  return BSpline(*degree, std::move(knots), std::move(weights), std::move(controlPoints));
}

/// Appends the points of a knot span without its end. An end that cannot be evaluated is tried once more
/// at another parameter.
void addSpan(CurvePoints& points, const CurvePoints::Curve& curve, float from, float to) {
  auto start = points.sample(curve, from);
  if (!start) start = points.sample(curve, (to + from) / 2);
  if (!start) return;
  points.add(start->at);

  auto end = points.sample(curve, to);
  if (!end) end = points.sample(curve, to + tolern.coincidence);
  if (end) points.addBetween(curve, *start, *end, CurvePoints::splineFit);
}

}  // namespace

BSpline::BSpline(int degree, List<float> knots, List<float> weights, List<Point> controlPoints)
    : degree_(degree),
      knots_(std::move(knots)),
      weights_(std::move(weights)),
      controlPoints_(std::move(controlPoints)),
      ascends_(std::ranges::is_sorted(knots_)),
      slack_(slackFor(knots_)),
      basis_(knots_.size()) {}

std::optional<Point> BSpline::rbspln(float u) {
  constexpr double hundredth = 0.01;

  const auto isAt = [&](double knot) { return std::abs(u - knot) <= hundredth * slack_; };
  if (isAt(knots_.front())) return controlPoints_.front();
  if (isAt(knots_.back())) return controlPoints_.back();

  PreciseVector sum;
  double total = 0;
  const Band band = bbasis(u);
  for (int index = band.first; index <= band.last; ++index) {
    const double share = weights_[index] * basis_[index];
    const Point point = controlPoints_[index];
    sum = {sum.x + share * point.x, sum.y + share * point.y, sum.z + share * point.z};
    total += share;
  }
  if (total < hundredth * tolern.coincidence) return std::nullopt;
  return Point{static_cast<float>(sum.x / total), static_cast<float>(sum.y / total),
               static_cast<float>(sum.z / total)};
}

/// The knot spans that may hold a parameter.
BSpline::Band BSpline::spansAround(double u) const {
  const int lastSpan = knots_.count() - 2;
  if (!ascends_) return {0, lastSpan};
  const auto lastKnotUpTo = [this](double limit) {
    return static_cast<int>(std::upper_bound(knots_.begin(), knots_.end(), limit) - knots_.begin()) - 1;
  };
  return {std::max(lastKnotUpTo(u - slack_), 0), std::min(lastKnotUpTo(u + slack_), lastSpan)};
}

/// A coefficient of the recurrence; 0 when either of its differences is lost in the slack.
double BSpline::ratio(double part, double whole) const {
  return part > slack_ && whole > slack_ ? part / whole : 0;
}

/// Leaves in `basis_` the basis functions at a parameter, raised degree by degree with the recurrence of Cox
/// and de Boor. At a knot the spans on both sides count, so the functions need not add up to 1.
BSpline::Band BSpline::bbasis(double u) {
  const auto knot = [this](int index) { return double{knots_[index]}; };

  Band band = spansAround(u);
  if (band.first > band.last) return band;
  for (int j = band.first; j <= band.last; ++j) {
    basis_[j] = knot(j) <= u + slack_ && u - slack_ < knot(j + 1) ? 1 : 0;
  }
  basis_[band.last + 1] = 0;

  for (int m = 1; m <= degree_; ++m) {
    if (band.first > 0) basis_[--band.first] = 0;
    band.last = std::min(band.last, knots_.count() - 2 - m);
    for (int j = band.first; j <= band.last; ++j) {
      basis_[j] = ratio(u - knot(j), knot(j + m) - knot(j)) * basis_[j] +
                  ratio(knot(j + m + 1) - u, knot(j + m + 1) - knot(j + 1)) * basis_[j + 1];
    }
  }
  return band;
}

void loadBSpline(Parameters& parameters) {
  std::optional<BSpline> bspline = readBSpline(parameters);
  if (!bspline) return;
  const float first = parameters.real();
  const float last = parameters.real();
  const auto clipped = [&](float knot) { return knot < first ? first : std::min(knot, last); };
  const CurvePoints::Curve curve = [&](float u) { return bspline->rbspln(u); };

  CurvePoints points(parameters.entry());
  const Point begin = points.placed(curve(first).value_or(bspline->controlPoints().front()));
  const Point end = points.placed(curve(last).value_or(bspline->controlPoints().back()));
  points.addEnd(begin);
  const List<float>& knots = bspline->knots();
  for (int knot = 1; knot < knots.count(); ++knot) {
    const float from = clipped(knots[knot - 1]);
    const float to = clipped(knots[knot]);
    // The point of an empty span is the start of the next one.
    if (from != to) addSpan(points, curve, from, to);
  }
  if (const auto closing = points.sample(curve, clipped(knots.back()))) points.add(closing->at);
  points.addEnd(end);
  points.load(begin, end);
}

}  // namespace dorvinal::iges
