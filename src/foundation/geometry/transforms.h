#pragma once

#include <span>

#include "base/point.h"

namespace dorvinal {

/// A 3 by 3 matrix, held as its columns: the images of the three axes. It starts as the identity. Applied to
/// points with z = 1 it is a transform of the plane whose shift is the third column.
struct Matrix {
  Point xAxis{1, 0, 0}, yAxis{0, 1, 0}, zAxis{0, 0, 1};

  static constexpr Matrix byColumns(std::span<const float, 9> m) {
    return {{m[0], m[1], m[2]}, {m[3], m[4], m[5]}, {m[6], m[7], m[8]}};
  }
  /// The turn about the origin that takes the x axis to a unit vector.
  static constexpr Matrix turn(Point unit) { return {{unit.x, unit.y}, leftNormal(unit)}; }
};

/// The matrix applied to a point.
constexpr Point mmult(const Matrix& matrix, Point point) {
  return matrix.xAxis * point.x + matrix.yAxis * point.y + matrix.zAxis * point.z;
}

/// The transform x' = a x + c y + e, y' = b x + d y + f of the plane. It starts as the identity.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

/// The transform applied to a point, which keeps its z.
constexpr Point fixbot(const Affine& t, Point point) {
  return {t.a * point.x + t.c * point.y + t.e, t.b * point.x + t.d * point.y + t.f, point.z};
}

}  // namespace dorvinal
