/*
 * Rounds the corners of the part with fillet arcs, working on a draft that is stored back at the
 * end. Corners inside polylines come first and joints between segments second, so a joint sees the
 * end pieces as the first step left them. Both steps describe the two pieces at a corner as flanks
 * and leave the corner as it is when `smoth2` finds no fillet.
 */
#include "parts/smooth.h"

#include "foundation/geometry/tolerances.h"

namespace dorvinal {
namespace {

/// The colour of a fillet segment beside an arc.
constexpr int besideArcColour = 15;

/// The piece that leads up to a row, which may be the one still to be appended.
Flank flankBefore(const PointList& path, int row) {
  // A centre row just before `row` means an arc, which starts one row earlier: for point, centre,
  // point and row 2 the flank is row 0 with the centre of row 1.
  if (path[row - 1].isCentre()) return {path[row - 2].at, path[row - 1]};
  return {path[row - 1].at, std::nullopt};
}

/// The first piece of a path.
Flank firstFlank(const PointList& path) {
  if (path[1].isCentre()) return {path[2].at, path[1]};
  return {path[1].at, std::nullopt};
}

bool isCurve(Geometry type) { return type == Geometry::Line || type == Geometry::Polyline || isArc(type); }

/// The vertices are taken from the last to the first, which decides the sizes of fillets that share a piece.
void roundVertices(PointList& path, const Rounding& rounding) {
  // Holds the finished rest of the path in reverse. The outgoing flank is read from here, so it
  // reaches only to the start of the fillet made before, and two fillets on one piece cannot both
  // claim all of it.
  PointList backwards{path.back()};
  for (int row = path.count() - 2; row > 0; --row) {
    const Point vertex = path[row].at;
    const auto fillet = path[row].isCentre() ? std::nullopt
                                             : smoth2(flankBefore(path, row), vertex,
                                                      flankBefore(backwards, backwards.count()), rounding);
    if (fillet) {
      // End, centre, start: the final reversal puts them in the direction of the path.
      backwards.push_back({fillet->end.withZ(vertex.z)});
      backwards.push_back(Row::centre(fillet->centre.withZ(vertex.z), fillet->sense));
      backwards.push_back({fillet->start.withZ(vertex.z)});
    } else {
      backwards.push_back(path[row]);
    }
  }
  backwards.push_back(path.front());
  path.assign(backwards.rbegin(), backwards.rend());
}

void roundPolylines(Run& run, const Rounding& rounding) {
  for (DraftSegment& segment : run) {
    if (segment.type == Geometry::Polyline && !isCarriedAlong(segment.attributes.layer))
      roundVertices(segment.path, rounding);
  }
}

void roundJoints(Run& run, const Rounding& rounding) {
  Run smoothed;
  for (DraftSegment& segment : run) {
    // Shortens the segment already stored as well as this one, so it has to run before this one is
    // moved. The joint from the last segment back to the first is not visited.
    auto fillet = smoothed.empty() ? std::nullopt : smthsg(smoothed.back(), segment, rounding);
    if (fillet) smoothed.push_back(std::move(*fillet));
    smoothed.push_back(std::move(segment));
  }
  run = std::move(smoothed);
}

}  // namespace

void smooth(float outerTolerance, float otherTolerance, float firstLimit, float secondLimit, int features) {
  Draft draft = draftOfPart();
  for (DraftShape& shape : draft) {
    const Rounding rounding{shape.isOuter ? outerTolerance : otherTolerance, firstLimit, secondLimit};
    for (Run& run : shape.runs) {
      if ((features & SmoothingFeatures::withinPolylines) != 0) roundPolylines(run, rounding);
      if ((features & SmoothingFeatures::betweenSegments) != 0 && shape.isOutline) roundJoints(run, rounding);
    }
  }
  storeDraft(draft, "SMOOTH");
}

std::optional<DraftSegment> smthsg(DraftSegment& before, DraftSegment& after, const Rounding& rounding) {
  Point& end = before.path.back().at;
  Point& begin = after.path.front().at;
  if (!isCurve(before.type) || !isCurve(after.type) || !coincide(end, begin, tolern.closingGap)) return {};

  const Flank in = flankBefore(before.path, before.path.count() - 1);
  const Flank out = firstFlank(after.path);
  // The ends may lie apart by up to the closing gap, so the fillet is computed for the point
  // halfway: 10.0 and 10.2 give 10.1. Neither end is changed until a fillet has been found.
  const Point corner = midpoint(end, begin);
  const auto fillet = smoth2(in, corner, out, rounding);
  if (!fillet) return {};

  end = fillet->start.withZ(end.z);
  begin = fillet->end.withZ(begin.z);
  Attributes attributes = before.attributes;
  if (in.centre || out.centre) attributes.colour = besideArcColour;
  return DraftSegment{{{end}, Row::centre(fillet->centre.withZ(corner.z), fillet->sense), {begin}},
                      arcType(fillet->sense),
                      attributes};
}

}  // namespace dorvinal
