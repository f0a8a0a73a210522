/*
 * Turns paths and vertices with bulges into polyline entities, and measures or simplifies paths.
 * `bulgePath` gives a bulge its own centre row, which `setblg` turns into a true centre;
 * `entityFor` then keeps the two ends in the entity and stores the rows between them in `spline`.
 * Whoever works on stored rows, as `afxarc` does, must therefore be handed the ends separately.
 */
#include "store/polylines.h"

#include <cmath>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/tolerances.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/drawing_tables.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

std::optional<int> addRows(std::span<const Row> rows, std::string_view routine) {
  // Pending rows lie behind the last polyline, just where the new rows go.
  discardPendingRows();
  // The last row stays free for `lodspl`.
  const bool fits = spline.rowCount() + std::ssize(rows) < Polylines::rowCapacity;
  const std::optional<int> number = fits ? spline.add(rows) : std::nullopt;
  if (!number) warn(join(routine, ": POLYLINE DATA LIMITS HAVE BEEN EXCEEDED"));
  return number;
}

/// The entity for a path that is not empty.
std::optional<Entity> entityFor(std::span<const Row> path, std::string_view routine) {
  // A path of five rows stores three. A single row gives a line whose begin and end are the same.
  Entity entity{path.front().at, path.back().at, Geometry::Line, 0, {}};
  if (path.size() <= 2) return entity;
  const std::optional<int> number = addRows(path.subspan(1, path.size() - 2), routine);
  if (!number) return std::nullopt;
  entity.type = Geometry::Polyline;
  entity.item = *number;
  return entity;
}

/// The middle of an arc that two lines through that point can stand for.
std::optional<Point> flatMiddle(const Arc& arc) {
  constexpr float largestSweep = pi / 18;
  // Part files have always been made with these unequal limits.
  constexpr float clockwiseHeight = 2.5F;
  constexpr float counterClockwiseHeight = 10;

  const float tolerance = tolern.coincidence;
  if (!(arcang(arc) < largestSweep && squaredLength(arc.start - arc.end) > tolerance)) return std::nullopt;
  const Point middle = midarc(arc);
  // An arc strays farthest from its chord at its middle, so each half is judged at its own middle.
  // With tolerance t, a height of 5t passes for a counter-clockwise arc (limit 10t) but not for a
  // clockwise one (2.5t).
  const Point quarter = midarc({arc.start, arc.centre, middle, arc.sense});
  const float height = mhit3d(arc.start.withZ(0), quarter, middle, tolerance);
  const float limit = (arc.sense == Sense::Clockwise ? clockwiseHeight : counterClockwiseHeight) * tolerance;
  return height < limit ? std::optional(middle) : std::nullopt;
}

}  // namespace

std::optional<int> loadRows(std::span<const Row> rows) { return addRows(rows, "LDSPL"); }

void loadPolyline(std::span<const Row> path, Attributes attributes) {
  if (path.empty()) return;
  if (std::optional<Entity> entity = entityFor(path, "LDSPL")) {
    entity->attributes = attributes;
    loadse(*entity);
  }
}

PointList bulgePath(std::span<const BulgeVertex> vertices, bool closed) {
  constexpr float smallestBulge = 0.0001F;

  if (vertices.empty()) return {Row{}, Row{}};
  PointList path;
  path.reserve(2 * vertices.size() + 1);
  for (const auto& [at, bulge] : vertices) {
    path.push_back({at});
    if (std::abs(bulge) >= smallestBulge) {
      path.push_back(Row::centre({bulge}, bulge < 0 ? Sense::Clockwise : Sense::CounterClockwise));
    }
  }
  // A centre needs a vertex on both sides, so the last bulge of an open path is dropped; a single
  // vertex is then repeated to give two ends.
  if (!closed && path.back().isCentre()) path.pop_back();
  if (closed || path.count() == 1) path.push_back({vertices.front().at});
  setblg(path);
  return path;
}

std::optional<Entity> ldspl(std::span<const BulgeVertex> vertices, bool closed, std::string_view routine) {
  return entityFor(bulgePath(vertices, closed), routine);
}

std::optional<Entity> ldspl(bool closed) {
  if (polycm.count < polycm.expectedCount) warn("LDSPL: MISSING POINTS ON POLYLINE");
  List<BulgeVertex> vertices;
  for (int k = 1; k <= polycm.count; ++k) {
    vertices.push_back({{polycm.x[k], polycm.y[k], polycm.elevation}, polycm.bulge[k]});
  }
  return ldspl(vertices, closed);
}

void setblg(PointList& path) {
  const float tolerance = tolern.coincidence * CMDL.scaleFactor * 0.1F;
  for (int k = 1; k + 1 < path.count(); ++k) {
    Row& row = path[k];
    if (!row.isCentre()) continue;
    const Point from = path[k - 1].at;
    const Point to = path[k + 1].at;
    const Point middle = midpoint(from, to);
    const float bulge = row.at.x;
    // Here the centre row becomes a plain vertex, so the path keeps its number of rows.
    if (coincide(from, to, tolerance) && std::abs(bulge) < 1) {
      row = {middle};
    } else {
      row.at = blgarc(from, to, bulge).withZ(middle.z);
    }
  }
}

// Adds up the trapezoids under the lines, taking an arc as two lines through its centre, and then
// the arc's sector. The sum does not close the path, so the last row must repeat the first.
float sgarea(const PointList& path) {
  float area = 0;
  for (int k = 1; k < path.count(); ++k) {
    const Row& before = path[k - 1];
    const Point outgoing = path[k].at - before.at;
    area += (path[k].at.y + before.at.y) / 2 * outgoing.x;
    if (k < 2 || path[k].code != 0 || !before.isCentre()) continue;

    const Point incoming = before.at - path[k - 2].at;
    float sweep =
        before.sense() == Sense::Clockwise ? angvec(incoming, outgoing) : angvec(outgoing, incoming);
    // The ends of a full circle coincide and give a sweep near 0, which must count as a whole
    // turn: radius 1 yields 1 * 2 pi / 2 = pi, signed by the code.
    if (sweep < tolern.coincidence) sweep = twoPi;
    area += squaredLength(outgoing) * sweep * static_cast<float>(before.code) / 2;
  }
  return area;
}

Point midarc(const Arc& arc) {
  constexpr float closedChord = 0.001F;

  const Point chord = arc.end - arc.start;
  const float chordLength = length(chord);
  // Without a chord there is no direction to take and no length to divide by, so the point
  // opposite the start serves: start (5, 0) about (0, 0) gives (-5, 0).
  if (chordLength <= closedChord) return (2 * arc.centre - arc.start).withZ(0);
  const float radius =
      std::sqrt((squaredLength(arc.start - arc.centre) + squaredLength(arc.end - arc.centre)) / 2);
  const Point normal = (sign(arc.sense) > 0 ? leftNormal(chord) : rightNormal(chord)) / chordLength;
  return (arc.centre + radius * normal).withZ(0);
}

void afxarc(int polyline, Point begin, Point end) {
  const int first = spline.firstRow(polyline);
  const int last = spline.endRow(polyline) - 1;
  for (int number = first; number <= last; ++number) {
    const Row row = spline.row(number);
    if (!row.isCentre()) continue;
    const Point from = number == first ? begin : spline.row(number - 1).at;
    const Point to = number == last ? end : spline.row(number + 1).at;
    if (const auto middle = flatMiddle({from, row.at, to, row.sense()})) {
      // The middle takes over the centre's row, so no other row moves.
      spline.setRow(number, {middle->withZ(row.at.z)});
    }
  }
}

}  // namespace dorvinal
