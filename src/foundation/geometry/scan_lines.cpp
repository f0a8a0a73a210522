/*
 * Gathers where a contour crosses lines parallel to an axis. Each piece is intersected by `hrvrln`
 * or `hrvrqu`, and a hit passes to `updint`, which compares its direction with that of the hit
 * before. The pieces must therefore come in contour order, with `closeContour` after the last.
 */
#include "foundation/geometry/scan_lines.h"

#include "foundation/geometry/tolerances.h"

namespace dorvinal {
namespace {

bool spans(float from, float to, float at) { return (from <= at && at <= to) || (to <= at && at <= from); }

}  // namespace

std::optional<float> hrvrln(const Line& piece, ScanLine line) {
  constexpr float onLine = 0.0002F;  // in inches and millimetres alike
  const float from = line.across(piece.start);
  const float to = line.across(piece.end);
  // Ends on the line count, so neighbours both report a shared vertex. The second test also
  // prevents 0 / 0 below.
  if (!spans(from, to, line.at) || (equalt(from, line.at, onLine) && equalt(to, line.at, onLine)))
    return std::nullopt;
  return line.along(piece.start) + (line.at - from) / (to - from) * line.along(piece.end - piece.start);
}

std::optional<float> hrvrqu(const Arc& piece, ScanLine line) {
  const float from = line.across(piece.start);
  const float to = line.across(piece.end);
  if (!spans(from, to, line.at)) return std::nullopt;
  if (from == to) return line.along(piece.start);

  const float centre = line.along(piece.centre);
  const float gap = line.across(piece.centre) - line.at;
  // Radius 5 and gap 3 give 16, a crossing 4 from the centre.
  const float square = squaredLength(piece.start - piece.centre) - gap * gap;
  if (square <= 0) return centre;
  // An arc within one quadrant stays on one side of its centre, so the middle of its chord picks
  // the root.
  const bool beyondCentre = centre < line.along(midpoint(piece.start, piece.end));
  return beyondCentre ? centre + std::sqrt(square) : centre - std::sqrt(square);
}

void updint(Crossings& crossings, float from, float to, float value) {
  const bool rises = to > from;
  if (crossings.values.empty()) crossings.firstRises = rises;
  if (crossings.values.empty() || rises != crossings.lastRises) crossings.values.push_back(value);
  crossings.lastRises = rises;
}

void Crossings::add(const Line& piece) {
  if (const auto at = hrvrln(piece, line))
    updint(*this, line.across(piece.start), line.across(piece.end), *at);
}

void Crossings::add(const Arc& quadrantPiece) {
  if (const auto at = hrvrqu(quadrantPiece, line))
    updint(*this, line.across(quadrantPiece.start), line.across(quadrantPiece.end), *at);
}

void Crossings::closeContour() {
  // Recorded directions alternate, so equal ones at both ends mean an odd count: rise, fall, rise
  // keeps two values.
  if (values.count() > 1 && lastRises == firstRises) values.pop_back();
}

void upints(const Line& piece, Crossings& vertical, Crossings& horizontal) {
  vertical.add(piece);
  horizontal.add(piece);
}

void upints(const Arc& piece, Crossings& vertical, Crossings& horizontal) {
  vertical.add(piece);
  horizontal.add(piece);
}

}  // namespace dorvinal
