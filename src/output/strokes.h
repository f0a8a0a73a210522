#pragma once

#include <cstdint>

#include "base/point_list.h"
#include "foundation/font/stroke_font.h"
#include "output/writer.h"

// Texts drawn with the stroke font.

namespace dorvinal::output {

/// The code of a vertex that the pen reaches without drawing, as it does the first one of a character.
inline constexpr std::int16_t penLifted = 10;

/// A text as one polyline with its two ends; empty when its characters have no points.
PointList txt2sp(const Note& note, StrokeFont& font);

/// The pieces of a path that are drawn without lifting the pen; single points are left out.
List<PointList> splitAtPenLifts(const PointList& path);

/// The lines that a plotter draws for a text. The arcs of a font are not among them.
List<Line> strokesOf(const Note& note, StrokeFont& font);

}  // namespace dorvinal::output
