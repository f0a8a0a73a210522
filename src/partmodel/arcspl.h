#pragma once

#include <string_view>

#include "base/point_list.h"
#include "partmodel/part_model.h"

namespace dorvinal {

/// By polyline number, the first segment of a part that refers to it; 0 for none.
List<int> firstSegmentsOfPolylines(const PartModel& part);

/// The path with chords in place of its arcs, as fine as `constants.chordFactor` asks. Those of the arcs that
/// turn in the sense `circumscribed` lie outside the arc, all others inside.
PointList withChords(const PointList& path, Sense circumscribed);

/// The bits of the option word that chooses which arcs of a part become chords.
struct ChordOptions {
  static constexpr int arcSegments = 4;   ///< The arc segments of the shapes that nest.
  static constexpr int polylineArcs = 8;  ///< The arcs inside the polylines of contours.
  static constexpr int all = 15;
};

/// Replaces arcs of a part by chords, outside the clockwise arcs and inside the others. When they do not fit,
/// the part keeps all its arcs and a warning names the `routine`.
void arcsToChords(const PartModel& part, int options, std::string_view routine);
/// `arcsToChords` on `currentPart`.
void arcspl1(int options);

}  // namespace dorvinal
