#include "parts/fillet.h"

#include <algorithm>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/disseg.h"
#include "foundation/geometry/offshp.h"
#include "foundation/geometry/tolerances.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

/// A flank as the outline runs through it.
struct Piece {
  Point start, end;
  std::optional<Arc> arc;
  Point direction;  ///< At the corner.
  float length = 0;
  float radius = 0;

  Piece(Point from, const std::optional<Row>& centre, Point to, Point corner) : start(from), end(to) {
    if (centre) {
      arc = Arc{from, centre->at, to, centre->sense()};
      direction = tangentAt(*arc, corner);
      radius = distance(arc->centre, corner);
      length = radius * arcang(*arc);
    } else {
      const Direction way = gtunvc(from, to);
      direction = way.unit;
      length = way.length;
    }
  }
};

/// The fillet between two straight flanks.
struct FilletSize {
  float toTangent, toCentre;  ///< Both from the corner.

  float radius() const { return std::sqrt(toCentre * toCentre - toTangent * toTangent); }
};

/// The size that the tolerance asks for, unless the flanks are too short for it.
std::optional<FilletSize> sizeFor(float turn, float tolerance, float room) {
  const float sine = std::sin(std::abs(turn) / 2);
  const float versine = 1 - std::cos(turn / 2);
  if (versine == 0) return {};
  const float wanted = tolerance * sine * 0.5F / versine;
  if (wanted > room) return FilletSize{room, room / sine};
  if (wanted > 0) return FilletSize{wanted, tolerance * 0.5F / versine};
  return {};
}

/// The circle that touches both pieces: its centre is where their offsets meet. Where those do not meet in
/// one point, smaller circles are tried.
std::optional<Circle> touchingCircle(const Piece& before, const Piece& after, float radius, Sense sense) {
  PointList corner{Row{before.start}};
  for (const Piece* piece : {&before, &after}) {
    if (piece->arc) corner.push_back(Row::centre(piece->arc->centre, piece->arc->sense));
    corner.push_back({piece->end});
  }
  flatten(corner);

  constexpr int tries = 4;
  for (int attempt = 0; attempt < tries; ++attempt) {
    PointList offset = corner;
    const bool isSound = offsetQuietly(offset, sense == Sense::Clockwise ? 2 * radius : -2 * radius, false);
    if (offset.count() == corner.count()) {
      if (!isSound) return {};
      return Circle{offset[before.arc ? 2 : 1].at, radius};
    }
    radius /= 2;
  }
  CMDL.offsetFailed = 1;
  return {};
}

Point tangentPoint(const Piece& piece, const Circle& fillet, Sense sense) {
  if (!piece.arc) {
    const Point outward =
        sense == Sense::Clockwise ? leftNormal(piece.direction) : rightNormal(piece.direction);
    return fillet.centre + fillet.radius * outward;
  }
  const Direction toFillet = gtunvc(piece.arc->centre, fillet.centre);
  const bool encloses = fillet.radius > piece.radius && fillet.radius > toFillet.length;
  return piece.arc->centre + (encloses ? -piece.radius : piece.radius) * toFillet.unit;
}

/// False for an arc so short that it would be taken for a full circle, and for one that goes the long way.
bool isUsable(const Arc& arc, float largestSweep) {
  const float sweep = arcang(arc);
  return sweep > 10 * tolern.coincidence && sweep <= largestSweep &&
         distance(arc.start, arc.end) >= 2 * tolern.coincidence;
}

/// Whether a piece can be cut back to new ends.
bool canShorten(const Piece& piece, Point start, Point end) {
  return !piece.arc || isUsable({start, piece.arc->centre, end, piece.arc->sense}, arcang(*piece.arc));
}

std::optional<Arc> filletBesideArc(const Piece& before, const Piece& after, float radius, Sense sense) {
  const auto circle = touchingCircle(before, after, radius, sense);
  if (!circle) return {};
  const Arc fillet{tangentPoint(before, *circle, sense), circle->centre, tangentPoint(after, *circle, sense),
                   sense};
  const bool fits = isUsable(fillet, pi) && canShorten(before, before.start, fillet.start) &&
                    canShorten(after, fillet.end, after.end);
  return fits ? std::optional(fillet) : std::nullopt;
}

}  // namespace

std::optional<Arc> smoth2(const Flank& before, Point corner, const Flank& after, const Rounding& rounding) {
  if (rounding.firstLimit < tolern.coincidence) return {};
  const Piece in(before.farEnd, before.centre, corner, corner);
  const Piece out(corner, after.centre, after.farEnd, corner);
  // A piece without length, such as one that the next fillet has used up, has no direction to follow.
  if (std::min(in.length, out.length) <= tolern.coincidence) return {};

  const float turn = angvec(in.direction, out.direction) - pi;
  if (!btwn(degrees(std::abs(turn)), rounding.firstLimit, rounding.secondLimit)) return {};
  // Half of the piece ahead is left for the corner at its other end.
  const auto size = sizeFor(turn, rounding.tolerance, std::min(in.length, out.length / 2));
  if (!size) return {};

  const Sense sense = turn > 0 ? Sense::Clockwise : Sense::CounterClockwise;
  if (in.arc || out.arc) return filletBesideArc(in, out, size->radius(), sense);
  const Point inward = out.direction - in.direction;
  return Arc{corner - size->toTangent * in.direction, corner + size->toCentre * inward / length(inward),
             corner + size->toTangent * out.direction, sense};
}

}  // namespace dorvinal
