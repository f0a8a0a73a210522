#pragma once

#include "base/codes.h"

// The classes of entities, which decide their section of the store. An entity whose colour or style is
// unset has none. In layer mode everything is lead-in work.

namespace dorvinal {

/// The style of line work that is shown but not cut.
inline constexpr int uncutStyle = 15;
/// The colour of that line work.
inline constexpr int uncutColour = 15;

/// Lead-in work: what a shape can begin with.
bool leadin(Attributes attributes);
/// Lead-out work.
bool leadot(Attributes attributes);
/// The path of a tool.
bool contor(Attributes attributes);
/// A rapid move: a line, a polyline or an arc that is not closed.
bool rapid(Attributes attributes, Geometry type, bool closed);
/// What is carried along but never chained.
bool extras(Attributes attributes);
/// A contour or a lead-in proper; never in layer mode.
bool leadi(Attributes attributes);
/// The line kind of a path that orders the shapes.
constexpr bool srting(int lineKind) { return lineKind == LineKind::sortingPath; }

}  // namespace dorvinal
