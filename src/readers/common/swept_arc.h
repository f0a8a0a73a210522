#pragma once

#include "base/codes.h"

// Arcs as drawings give them: by centre, radius and angles in radians.

namespace dorvinal {

/// The point of a circle at an angle, at the height of its centre.
Point pointAt(const Circle& circle, float angle);

/// An arc that runs counter-clockwise from `start` to `end`. Where the ends coincide, the sweep tells a
/// full circle from no arc at all.
struct SweptArc {
  Point start, centre, end;
  float sweep;  ///< Never negative.

  /// From one angle to another; one turn is added to an end angle below the start.
  static SweptArc between(const Circle& circle, float from, float to);

  /// True when too little is swept to make an arc.
  bool isDegenerate() const;
};

/// Loads the arc clockwise from its end to its start; a degenerate one as a line from start to end.
void loadSweptArc(const SweptArc& arc, Attributes attributes);

}  // namespace dorvinal
