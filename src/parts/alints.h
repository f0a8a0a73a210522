#pragma once

#include <span>

#include "base/box.h"
#include "base/point_list.h"

// Where upright scan lines run through the material of a part. A crossing list holds the ascending y values
// at which a line meets the contours; each pair of them is a stretch of material, and an unpaired last one is
// ignored.

namespace dorvinal {

/// A closed contour whose arcs each stay within one quadrant.
struct ScanContour {
  PointList rows;
  Box box;
};

/// A free stretch of a scan line. It starts as no gap at all.
struct Gap {
  float low = 0, high = -1;

  float length() const { return high - low; }
};

/// A shape of `newPart` as a point list, closed by a line if it is open.
PointList lodcon(int shape);
/// The box of a box's four corners, turned by the angle of a unit vector.
Box newmxn(const Box& box, Point turn);

/// Sorts crossings into ascending order.
void ssort(std::span<float> crossings);
/// The crossing list of one contour with the line at x. An odd one is reported.
List<float> vrints(const PointList& contour, float x);
/// The crossing list of all contours with the line at x.
List<float> alints(float x, std::span<const ScanContour> contours);

/// A gap that two crossing lists share: the first that is as long as `wanted`, else the longest. A positive
/// length searches from the high end, a negative one from the low end, and 0 asks for the longest.
Gap grtvec(std::span<const float> first, std::span<const float> second, float wanted);
/// The gap of the first two lists, narrowed by each further one in turn.
Gap agrtvec(std::span<const List<float>> lists, float wanted);

}  // namespace dorvinal
