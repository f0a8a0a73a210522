#pragma once

#include <cmath>
#include <cstdint>

#include "base/point.h"

namespace dorvinal {

/// The engine's five tolerances: absolute lengths in drawing units, for inches or for millimetres.
struct Tolerances {
  float coincidence;  ///< Two coordinates this close are equal.
  float closingGap;   ///< The largest gap at which an outline still counts as closed.
  float chainStart;   ///< Where the searches of chaining and closure begin.
  float sagitta;      ///< The base of the division of arcs into chords.
  float markSize;     ///< The size of the marks at the open ends of an outline.
};

/// Pi for hosts, and the few values that routines far apart share.
struct Constants {
  double piD, halfPiD, twoPiD;
  float pi, halfPi, twoPi;
  std::int32_t lastSegmentValue;  ///< What the export's segment writer wrote last; -1 for nothing.
  float chordFactor;              ///< Scales the sagitta of `excrin` and `excrot`; their callers set it.
  float chainLimit;               ///< How far chaining looks for the next entity.
  std::int32_t joinCorners;       ///< A reader asks `lodspl` to join the next two pieces at their corner.
  std::int32_t cornerPending;     ///< That request is armed.
  float cornerX, cornerY;         ///< Where the piece before that corner starts.
};

extern "C" Tolerances tolern;
extern "C" Constants constants asm("const");

/// Sets the constants, and the tolerances for the units of `CMDL.metricUnits`.
void iconst();

/// A length of `count` thousandths of an inch in the drawing's units, each the size of `tolern.chainStart`.
inline float thousandths(float count) { return count * tolern.chainStart; }

/// Equality within a tolerance; false for NaN.
inline bool equalt(float a, float b, float tolerance = tolern.coincidence) {
  return tolerance >= std::abs(a - b);
}

/// Equal in x and in y, each by itself.
inline bool coincide(Point a, Point b, float tolerance = tolern.coincidence) {
  return equalt(a.x, b.x, tolerance) && equalt(a.y, b.y, tolerance);
}

/// Equal in z as well.
inline bool coincide3d(Point a, Point b, float tolerance = tolern.coincidence) {
  return coincide(a, b, tolerance) && equalt(a.z, b.z, tolerance);
}

/// True when x lies strictly inside the range from a to b, in either order, widened by the tolerance.
inline bool btwn(float x, float a, float b) {
  const float low = b > a ? a : b;
  const float high = b > a ? b : a;
  return x - low > -tolern.coincidence && high - x > -tolern.coincidence;
}

}  // namespace dorvinal
