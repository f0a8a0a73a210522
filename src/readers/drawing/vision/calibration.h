#pragma once

#include <array>
#include <optional>

#include "base/box.h"

// Where the points of a camera image lie on the table. The camera sees a box of the table as a
// quadrilateral; beyond its sides the quadrilateral is taken to repeat.

namespace dorvinal {

/// The corners of a quadrilateral.
struct Quadrilateral {
  Point lowerLeft, upperLeft, upperRight, lowerRight;
};

/// A box of the table and its image. It starts as the identity.
struct Calibration {
  static constexpr float fieldSize = 12;

  Box world{fieldSize, fieldSize, 0, 0};
  Quadrilateral image{{0, 0}, {0, fieldSize}, {fieldSize, fieldSize}, {fieldSize, 0}};

  /// World units per image unit, along the axis that has more.
  float scale() const;
};

/// Reads the file `CMDL.calibrationFile` into a calibration, which keeps the values that the file does not
/// reach. A file that is missing or leaves no area is reported and changes nothing.
void vworld(Calibration& calibration);

/// The quadrilateral of four corners given in any order.
Quadrilateral rctsrt(std::array<Point, 4> corners);

/// The point of the table that an image point shows, with its z; nothing when it lies too far outside.
std::optional<Point> bmaprl(const Calibration& calibration, Point point);

/// The place of a point between the left side of a quadrilateral, which stands for `base`, and its right
/// side, which stands for `range` more; nothing when it lies too far outside.
std::optional<float> binsrl(Quadrilateral cell, Point point, float range, float base);

/// The distance of a point from the line through a segment, positive to its left; the distance from its
/// start when it has no length.
float perlen(const Line& line, Point point);

}  // namespace dorvinal
