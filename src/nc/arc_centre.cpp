/*
 * Finds arc centres from a radius or from unsigned distances, with the chord and the sense
 * choosing the side.
 */
#include "nc/arc_centre.h"

#include <cmath>

#include "foundation/geometry/tolerances.h"

namespace dorvinal {

Point centreFromRadius(Point start, Point end, float radius, Sense sense) {
  const Point chord = end - start;
  const float chordLength = std::sqrt(squaredLength(chord) + chord.z * chord.z);
  if (chordLength <= tolern.coincidence) return midpoint(start, end);

  const float half = chordLength / 2;
  // From (0, 0) to (6, 0) with radius 5, half is 3 and this is 4: counterclockwise the centre is
  // (3, 4), clockwise (3, -4).
  float toTheLeft = half > std::abs(radius) ? 0 : std::sqrt(radius * radius - half * half);
  if ((radius < 0) == (sense == Sense::CounterClockwise)) toTheLeft = -toTheLeft;
  const Point along = chord / chordLength;
  return start + along * half + leftNormal(along) * toTheLeft;
}

Point withImpliedSigns(Point distances, Point chord, Sense sense) {
  const bool clockwise = sense == Sense::Clockwise;
  return {(chord.y < 0) == clockwise ? -distances.x : distances.x,
          (chord.x < 0) == clockwise ? distances.y : -distances.y};
}

}  // namespace dorvinal
