#pragma once

#include <optional>

#include "base/point.h"

// The search for a free place in `newPart`: a straight band that lies inside the outer contour and clear of
// every hole. Angles are in degrees.

namespace dorvinal {

/// Where a text can stand.
struct TextPlace {
  Point origin;  ///< Without room, the one that centres the text on the part.
  float room;    ///< The length of the free band; next to 0 when there is none.
};

/// Looks for a band in a text's direction, as wide as its character width and `lengthFactor` times as long as
/// its height. Where none is that long, it gives the longest.
TextPlace modtxt(int text, float lengthFactor);

/// A square band for a mark.
struct MarkRequest {
  float size;  ///< Its sign chooses the end of the part: positive for the one that `angle` points to.
  float angle;
};

/// Where a mark can stand.
struct MarkPlace {
  Point at;          ///< On the edge of the band.
  Point withinBand;  ///< The point next to it that has half the size of free band on every side.
  float distance;    ///< From the spot of the part at which the mark is wanted.
};

/// Looks for the place of a mark, which also keeps clear of punched and marked shapes.
std::optional<MarkPlace> modtxt(MarkRequest request);

/// True when a rectangular mark, its width along the angle, crosses no contour and lies in material.
bool liesInMaterial(Point centre, float width, float length, float angle);

/// The profile that marks the side which the part-mark table names.
inline constexpr int listedSideMarkKind = -1001;
/// The profile that marks the right side of every part.
inline constexpr int fixedSideMarkKind = -1002;

/// True for the profiles whose one mark goes to the middle of a side; those of a tool go to a corner.
bool marksMiddleOfSide();

}  // namespace dorvinal
