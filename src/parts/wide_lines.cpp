#include "parts/wide_lines.h"

#include <algorithm>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/offshp.h"
#include "foundation/geometry/tolerances.h"
#include "partmodel/marks.h"
#include "partmodel/part_file.h"
#include "run/settings.h"
#include "shapes/measures.h"

namespace dorvinal {
namespace {

/// A shape of one closed polyline.
struct Ring {
  PointList path;  ///< With both its ends.
  PartShapeMeasures measures;
};

/// Builds a part in `thirdPart` whose shapes are one segment each.
class WidePart {
 public:
  WidePart(std::string_view name, Attributes attributes) : attributes_{attributes.layer, attributes.colour} {
    thirdPart.clear();
    sortin2.partName = name;
  }

  void add(Ring ring) const {
    flatten(ring.path);
    beginShape(ring.measures);
    thirdPart.addPolyline(ring.path, attributes_);
  }

  void addCircle(const Circle& circle, Point start, Sense sense) const {
    const auto [centre, radius] = circle;
    beginShape({radius * radius * pi, twoPi * radius, Box::around(centre).grown(radius), centre});
    thirdPart.addArc({start.withZ(0), centre.withZ(0), start.withZ(0), sense}, attributes_);
  }

 private:
  static void beginShape(const PartShapeMeasures& measures) {
    thirdPart.addShape();
    const int shape = sortin2.shapeCount;
    sortin2.setLoop(shape, shape, shape + 1);
    sortin2.setMeasures(shape, measures);
  }

  Attributes attributes_;
};

/// The outline of a stroke with two ends, closed by a line back to its start.
Ring band(PointList path, Point centre) {
  path.push_back(path.front());
  const Measures measures = calshp(path);
  return {std::move(path), {std::abs(measures.area), measures.perimeter, measures.box, centre}};
}

/// One side of a closed stroke.
Ring side(PointList path) {
  const Measures measures = calshp(path);
  path.back() = path.front();
  return {std::move(path), {measures.area, measures.perimeter, measures.box, measures.centre}};
}

PointList reversed(PointList path) {
  reversePath(path);
  return path;
}

/// Moves a path to the left edge of its stroke; false after an undercut, and when there is no width.
bool moveToLeftEdge(PointList& path, float width, bool closed) {
  if (width >= 0.1F * tolern.coincidence) return offsetQuietly(path, -width, closed);
  CMDL.offsetFailed = 1;
  return false;
}

/// The left edge of a stroke, or the path itself when it has no sound one.
PointList leftEdgeOrPath(const PointList& path, float width, bool closed) {
  PointList edge = path;
  return moveToLeftEdge(edge, width, closed) ? edge : path;
}

Ring openStroke(const PointList& path, float width) {
  PointList outline = path;
  moveToLeftEdge(outline, width, false);
  outline.append(leftEdgeOrPath(reversed(path), width, false));
  return band(outline, calshp(outline).centre);
}

/// The hole that a closed stroke leaves, counter-clockwise; nothing when the stroke fills it.
std::optional<Ring> holeOfStroke(PointList path, float width) {
  const Measures measures = calshp(path);
  if (measures.area > tolern.coincidence) reversePath(path);
  // Opposite sides that have passed each other may still give a ring, without an undercut.
  if (width >= std::min(measures.box.width(), measures.box.height())) return {};
  if (!moveToLeftEdge(path, width, true)) return {};
  Ring hole = side(std::move(path));
  if (hole.measures.area > tolern.coincidence) return {};
  return hole;
}

List<Ring> closedStroke(PointList path, float width) {
  path.back() = path.front();
  const int last = path.count() - 2;
  if (last > 1 && path[last].isCentre())
    path[last].at = fixarc(path[last - 1].at, path[last].at, path.back().at);

  List<Ring> rings;
  if (auto hole = holeOfStroke(path, width)) rings.push_back(std::move(*hole));
  reversePath(path);
  if (calshp(path).area < tolern.coincidence) reversePath(path);
  rings.push_back(side(leftEdgeOrPath(path, width, true)));
  return rings;
}

}  // namespace

void outrct(OutputFile& file, const Line& line, float width, Attributes attributes) {
  const auto [start, end] = line;
  const Point toLeft = width / 2 * rightNormal(gtunvc(end, start).unit);
  const PointList corners{{start + toLeft}, {end + toLeft}, {end - toLeft}, {start - toLeft}};
  WidePart("LINE", attributes).add(band(corners, midpoint(start, end)));
  wrtpar2(file);
}

void outrnd(OutputFile& file, const Arc& arc, float width, Attributes attributes) {
  const auto [start, centre, end, sense] = arc;
  const float half = width / 2;
  const float radius = distance(centre, end);
  const Point outAtStart = half * gtunvc(centre, start).unit;
  const Point outAtEnd = half * gtunvc(centre, end).unit;
  const bool coversCentre = radius - half <= tolern.coincidence;

  const WidePart part("LINE", attributes);
  if (coincide(start, end)) {
    if (!coversCentre) part.addCircle({centre, radius - half}, start - outAtStart, Sense::CounterClockwise);
    part.addCircle({centre, radius + half}, start + outAtStart, Sense::Clockwise);
  } else {
    PointList outline{{start + outAtStart}, Row::centre(centre, sense), {end + outAtEnd}};
    if (coversCentre) {
      outline.push_back({centre});
    } else {
      outline.append(PointList{{end - outAtEnd}, Row::centre(centre, opposite(sense)), {start - outAtStart}});
    }
    part.add(band(outline, centre));
  }
  wrtpar2(file);
}

void outspl(OutputFile& file, PointList path, float width, Attributes attributes) {
  flatten(path);
  List<Ring> rings = coincide(path.front().at, path.back().at) ? closedStroke(path, width)
                                                               : List<Ring>{openStroke(path, width)};
  int rows = 0;
  for (Ring& ring : rings) {
    // Stored files have the begin of these polylines once more as their first row.
    ring.path.insert(ring.path.begin(), Row{ring.path.front()});
    rows += ring.path.count() - 2;
  }
  if (rows > Polylines::rowCapacity) return reportPartLimits("OUTSPL");

  const WidePart part("SPLINE", attributes);
  for (Ring& ring : rings) part.add(std::move(ring));
  wrtpar2(file);
}

}  // namespace dorvinal
