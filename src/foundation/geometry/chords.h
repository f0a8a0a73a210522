#pragma once

#include "base/list.h"
#include "base/point.h"

// Arcs are divided to a sagitta of `tolern.sagitta` x `constants.chordFactor` / 10, so set that factor first.
// The vertices lie between the arc's ends, which are not among them, and take the z of its centre. Those
// beyond the caller's `room` are left out, with a warning.

namespace dorvinal {

/// Sets `constants.chordFactor` for the line tolerance of outer contours, as part output and curve readers
/// divide arcs.
void divideArcsForLineTolerance();

/// The inner vertices of equal chords inscribed in an arc.
List<Point> excrin(const Arc& arc, int room);

/// The vertices of a polygon that touches an arc from outside.
List<Point> excrot(const Arc& arc, int room);

/// The number of points, at most `maxPoints`, at which equal steps from x1 to x2 follow half an ellipse with
/// the half axes a (along x) and b within the tolerance.
int elipht(double a, double b, double x1, double x2, double tolerance, int maxPoints);

}  // namespace dorvinal
