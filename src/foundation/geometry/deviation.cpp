#include "foundation/geometry/deviation.h"

#include <algorithm>
#include <limits>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/tolerances.h"

namespace dorvinal::compression {
namespace {

/// The share of a tolerance that a bound may use; the rest covers the rounding of the scan.
constexpr double safeShare = 1 - 1e-6;

}  // namespace

bool LineTest::anyh(const List<Point>& points, int end, float tolerance) {
  const auto line = PreciseVector::between(start_, points[end]);
  const bool hasDirection = line.length() >= tolern.coincidence;
  if (hasDirection && surelyFits(points, end, tolerance)) return false;

  for (int row = first_; row < end; ++row) {
    if (mhit3d(start_, points[row], points[end], tolern.coincidence) > tolerance) return true;
  }
  if (hasDirection) {
    scanned_ = line;
    measured_ = first_;
    sineRoom_ = std::numeric_limits<double>::infinity();
  }
  return false;
}

// Turning a line about its start moves it, at a row, by at most the row's distance times the sine.
bool LineTest::surelyFits(const List<Point>& points, int end, float tolerance) {
  if (!scanned_) return false;
  const double span = scanned_->length();
  for (; measured_ < end; ++measured_) {
    const auto row = PreciseVector::between(start_, points[measured_]);
    const double room = safeShare * tolerance - row.cross(*scanned_).length() / span;
    if (const double reach = row.length(); reach > 0) sineRoom_ = std::min(sineRoom_, room / reach);
  }
  const auto line = PreciseVector::between(start_, points[end]);
  return line.cross(*scanned_).length() / (line.length() * span) <= sineRoom_;
}

// A corner's distance from any line changes by no more than the corner moves.
bool CornerTest::anyht(const List<Point>& points, int end, Point corner, float deviation, float tolerance) {
  const auto measure = [&](Point from) {
    const Point pieceEnd = points[measured_];
    farthest_ = std::max(farthest_, mhit3d(points[measured_ - 1], from, pieceEnd, tolern.coincidence));
    ++measured_;
  };
  if (deviation > tolerance) return true;
  if (scanned_) {
    while (measured_ <= end) measure(*scanned_);
    const double moved = PreciseVector::between(*scanned_, corner).length();
    if (moved + farthest_ + deviation <= safeShare * tolerance) return false;
  }

  scanned_ = corner;
  measured_ = first_;
  farthest_ = 0;
  while (measured_ <= end) {
    measure(corner);
    if (farthest_ + deviation > tolerance) return true;
  }
  return false;
}

bool ArcTest::fits(const Arc& arc, std::span<const Row> rest, float tolerance) {
  if (measures_) {
    measures_->extend(arc.start, rest);
    if (measures_->surelyFit(arc, tolerance)) return true;
  }
  const auto toCentre = PreciseVector::inPlane(arc.start, arc.centre);
  const double radius = toCentre.length();
  measures_.reset();
  if (radius > 0) measures_ = Measures{arc.centre, {toCentre.x / radius, toCentre.y / radius}};
  return followsCircle(arc, rest, tolerance);
}

void ArcTest::Measures::extend(Point start, std::span<const Row> rest) {
  const auto toCentre = PreciseVector::inPlane(start, centre);
  for (; count < rest.size(); ++count) {
    const auto row = PreciseVector::inPlane(start, rest[count].at);
    const auto chord = PreciseVector::inPlane(count == 0 ? start : rest[count - 1].at, rest[count].at);
    power = std::max(power, std::abs(row.dot(row) - 2 * row.dot(toCentre)));
    squaredChord = std::max(squaredChord, chord.dot(chord));
    alongAxis = std::max(alongAxis, std::abs(row.dot(axis)));
    acrossAxis = std::max(acrossAxis, std::abs(row.cross(axis).z));
  }
}

// Between two circles through the start, the power of a row differs by twice the product of the row's offset
// from the start and the move of the centre. The foot on a chord has less power than the chord's ends by at
// most a quarter of the squared chord or, where it counts although just beyond an end, that gap squared.
bool ArcTest::Measures::surelyFit(const Arc& arc, float tolerance) const {
  constexpr double floatRounding = std::numeric_limits<float>::epsilon();
  const double radius = PreciseVector::inPlane(arc.start, arc.centre).length();
  const double rounding = floatRounding * (8 * radius + std::abs(arc.centre.x) + std::abs(arc.centre.y));
  const double room = std::min(safeShare * tolerance - rounding, radius);

  const auto move = PreciseVector::inPlane(centre, arc.centre);
  const double drift = 2 * (alongAxis * std::abs(move.dot(axis)) + acrossAxis * std::abs(move.cross(axis).z));
  const double gap = tolern.coincidence + rounding;
  const double dip = std::max(squaredChord / 4, 2 * gap * gap);
  return power + drift + dip <= room * (2 * radius - room);
}

}  // namespace dorvinal::compression
