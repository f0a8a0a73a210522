/*
 * Finds where a rod and a bar cross from the faces drawn in `thirdPart`. `rotsec` turns that part
 * and sorts its upright and level lines by colour into two sets of coordinates, from which
 * `adrsrc` keeps near duplicates out. `centreLine` then picks the closest pair of each set.
 */
#include "parttext/gratings/rotsec.h"

#include "foundation/geometry/tolerances.h"
#include "parttext/gratings/turning.h"
#include "run/messages.h"

namespace dorvinal {
namespace {

constexpr int crossRodColour = 3;
constexpr int bearingBarColour = 253;

/// The two faces that lie closest together are those of one bar; of equal pairs the first counts.
float centreLine(const std::set<float>& faces, float fallback, std::string_view whenMissing) {
  constexpr float widestBar = 9999999;
  float smallestGap = widestBar;
  std::optional<float> centre, previous;
  for (const float face : faces) {
    // A later pair must be closer by more than the tolerance, so rounding cannot displace the
    // first. Faces at 0, 0.25, 4 and 4.25 give 0.125.
    if (previous && face - *previous + tolern.coincidence < smallestGap) {
      smallestGap = face - *previous;
      centre = (*previous + face) / 2;
    }
    previous = face;
  }
  if (!centre) warn(whenMissing);
  return centre.value_or(fallback);
}

}  // namespace

Point rotsec(const Matrix& matrix) {
  std::set<float> rodFaces, barFaces;
  Box extents = gratings::partExtents();
  if (sortin2.shapeCount > 0) {
    gratings::turnPart(thirdPart, matrix);
    extents = sortin2.box[sortin2.shapeCount];
    for (int number = 1; number <= sortin2.segmentCount(); ++number) {
      const Entity line = sortin2.segment(number);
      const bool isVertical = equalt(line.begin.x, line.end.x);
      // Equal answers mean a slanted line or one without length, and neither is a face.
      if (line.type != Geometry::Line || isVertical == equalt(line.begin.y, line.end.y)) continue;
      const int colour = line.attributes.colour;
      if (isVertical && colour == crossRodColour) adrsrc(line.begin.x, rodFaces, tolern.coincidence);
      if (!isVertical && colour == bearingBarColour) adrsrc(line.begin.y, barFaces, tolern.coincidence);
    }
  }
  return {centreLine(rodFaces, extents.xmax, "WARNING NO CROSS ROD FOUND"),
          centreLine(barFaces, extents.ymax, "WARNING NO BARRING BAR FOUND")};
}

void adrsrc(float value, std::set<float>& values, float tolerance) {
  // In a sorted set only the values on either side can be the closest. A face entered twice would
  // otherwise look like the narrowest bar.
  const auto above = values.upper_bound(value);
  if (above != values.begin() && equalt(*std::prev(above), value, tolerance)) return;
  if (above != values.end() && equalt(*above, value, tolerance)) return;
  values.insert(above, value);
}

}  // namespace dorvinal
