#pragma once

#include "base/point_list.h"
#include "foundation/font/stroke_font.h"
#include "output/writer.h"

// Texts drawn with the stroke font.

namespace dorvinal::output {

/// A text as one polyline with its two ends; empty when its characters have no points.
PointList txt2sp(const Note& note, StrokeFont& font);

/// The pieces of a path that are drawn without lifting the pen; single points are left out.
List<PointList> splitAtPenLifts(const PointList& path);

/// The lines that a plotter draws for a text. The arcs of a font are not among them.
List<Line> strokesOf(const Note& note, StrokeFont& font);

}  // namespace dorvinal::output
