#pragma once

#include <optional>
#include <span>

#include "base/point_list.h"

// Every angle given here is in radians in (0, 2 pi]: no turn at all is reported as a full one.

namespace dorvinal {

/// The direction of a vector.
float sartan(Point vector);
/// The angle of a corner between the incoming and the outgoing direction: pi for straight on, less for a
/// left turn.
float angvec(Point incoming, Point outgoing);
/// The sweep of an arc in its sense.
float arcang(const Arc& arc);
/// The angle from one vector to another in a sense.
float sweepBetween(Point from, Point to, Sense sense);
/// An arc's sweep with a full turn added when it is next to nothing and the ends coincide: such an arc is a
/// circle whose end lies just past its start. This one result may exceed 2 pi.
float sweepOrCircle(float sweep, const Arc& arc);
/// Brings a value into the range from `low` to `high` periods by whole periods.
float rlrng(float value, float low, float high, float period);

enum class Side { Right = -1, Along = 0, Left = 1 };

struct Direction {
  Point unit;
  float length;
};

/// The distance of two points with the unit vector along, left or right of the way from one to the other;
/// (1, 0) when they coincide.
Direction gtunvc(Point from, Point to, Side side = Side::Along);

/// The bulge of an arc, tan(sweep / 4), positive counter-clockwise. A full circle warns and gives 0.
float arcblg(const Arc& arc);
/// The centre of the arc with the given ends and bulge.
Point blgarc(Point start, Point end, float bulge);

/// The arc from `first` through `second` to `third`; nothing when they are nearly collinear.
std::optional<Arc> pt32ar(Point first, Point second, Point third);
/// The centre moved to where it fits both ends. A large move is reported.
Point fixarc(Point start, Point centre, Point end);
/// The arc that `isarc` tries for a run of points from `start` over the rows `rest`: the one through both
/// ends and the middle, or through the thirds of a closed run. Nothing for a radius above 350, in any unit.
std::optional<Arc> trialArc(Point start, std::span<const Row> rest);
/// True when the rows that follow an arc's start, and the chords between them, lie on its circle.
bool followsCircle(const Arc& arc, std::span<const Row> rest, float tolerance);
/// The arc on which a run of points and its chords lie within the tolerance, if there is one.
std::optional<Arc> isarc(std::span<const Row> run, float tolerance);

/// Merges neighbouring arcs that share centre and sense.
void remarc(PointList& path);
/// The path with every arc split at its extreme points in x and y.
PointList quaexp(const PointList& path);
/// The same into `split`, whose room is kept from one call to the next.
void quaexp(const PointList& path, PointList& split);

}  // namespace dorvinal
