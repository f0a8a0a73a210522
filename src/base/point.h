#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace dorvinal {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float halfPi = pi / 2;
inline constexpr float twoPi = pi * 2;

constexpr float radians(float angleInDegrees) { return angleInDegrees * pi / 180; }
constexpr float degrees(float angleInRadians) { return angleInRadians * 180 / pi; }

/// A point or a vector. Sheets are flat: z is carried along, but products and lengths look at x and y.
struct Point {
  float x = 0, y = 0, z = 0;

  friend constexpr bool operator==(Point, Point) = default;
  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Point operator-(Point a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Point operator*(Point a, float k) { return {a.x * k, a.y * k, a.z * k}; }
  friend constexpr Point operator*(float k, Point a) { return a * k; }
  friend constexpr Point operator/(Point a, float k) { return {a.x / k, a.y / k, a.z / k}; }
  constexpr Point& operator+=(Point b) { return *this = *this + b; }
  constexpr Point& operator-=(Point b) { return *this = *this - b; }

  constexpr Point withZ(float height) const { return {x, y, height}; }
};

constexpr float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
constexpr float cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
constexpr float squaredLength(Point v) { return dot(v, v); }
inline float length(Point v) { return std::sqrt(squaredLength(v)); }
inline float distance(Point a, Point b) { return length(b - a); }
constexpr Point midpoint(Point a, Point b) { return (a + b) / 2; }
constexpr Point leftNormal(Point v) { return {-v.y, v.x}; }
constexpr Point rightNormal(Point v) { return {v.y, -v.x}; }
inline bool isFinite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

/// The unit vector at an angle in radians, counter-clockwise from +x.
inline Point unitVector(float angle) { return {std::cos(angle), std::sin(angle)}; }

/// The point turned about the origin by the angle of a unit vector.
constexpr Point turned(Point p, Point unit) {
  return {p.x * unit.x - p.y * unit.y, p.x * unit.y + p.y * unit.x, p.z};
}

/// The way an arc turns, with the numbers that part files store.
enum class Sense : std::int16_t { Clockwise = 1, CounterClockwise = -1 };

constexpr int sign(Sense sense) { return static_cast<int>(sense); }
constexpr Sense opposite(Sense sense) { return static_cast<Sense>(-sign(sense)); }

struct Line {
  Point start, end;
};

/// An arc whose ends coincide is a full circle.
struct Arc {
  Point start, centre, end;
  Sense sense;

  float radius() const { return distance(centre, start); }
  /// The same curve, run the other way.
  constexpr Arc reversed() const { return {end, centre, start, opposite(sense)}; }
};

struct Circle {
  Point centre;
  float radius;
};

}  // namespace dorvinal
