#pragma once

#include "base/codes.h"
#include "base/point_list.h"
#include "platform/output_file.h"

namespace dorvinal {

// Each of these writes, as a part of its own, the outline of a segment that is drawn with a width. Unlike
// ordinary parts, these have a clockwise outer contour, except the band of a counter-clockwise arc.

/// The rectangle around a line.
void outrct(OutputFile& file, const Line& line, float width, Attributes attributes);
/// The band around an arc; two circles for a full one.
void outrnd(OutputFile& file, const Arc& arc, float width, Attributes attributes);
/// The band around a polyline, given with both its ends; two rings for a closed one.
void outspl(OutputFile& file, PointList path, float width, Attributes attributes);

}  // namespace dorvinal
