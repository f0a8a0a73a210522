#include "readers/cad/dxf/curves.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "base/numbers.h"
#include "foundation/geometry/arcs.h"
#include "foundation/geometry/chords.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "readers/common/polyline_builder.h"
#include "readers/common/swept_arc.h"
#include "run/messages.h"
#include "run/run_log.h"
#include "run/settings.h"
#include "store/drawing_tables.h"
#include "store/loaders.h"

namespace dorvinal::dxf {
namespace {

constexpr int closedFlag = 1;
constexpr int splineFrameFlag = 16;
constexpr int droppedLayer = -1;
constexpr int fewestRowsToCompress = 4;

bool isClosed(const Groups& polyline) { return (polyline.flags & closedFlag) != 0; }

/// The rows between a polyline's ends, compressed. An arc in last place needs the end behind its centre.
PointList compressed(PointList rows, Point end) {
  if (!rows.empty() && rows.back().isCentre()) rows.push_back({end});
  const float forArcs = CMDL.compressionTolerances[CompressionSlot::outerArcs];
  const float forLines = CMDL.compressionTolerances[CompressionSlot::outerLines];
  return compre(rows, {forLines, forLines, forArcs});
}

/// Compresses the rows that `ldspl` has stored, and turns them over when they were drawn on the back.
void reviseRows(const Entity& entity, const Groups& polyline) {
  if (CMDL.compressOnImport == 0 && !polyline.isFlipped()) return;
  PointList rows = spline.rows(entity.item);
  if (CMDL.compressOnImport != 0 && rows.count() >= fewestRowsToCompress) {
    rows = compressed(std::move(rows), entity.end);
  }
  if (polyline.isFlipped()) {
    for (Row& row : rows) row = {polyline.fromFront(row.at), toShort(-row.code)};
  }
  replaceLastPolyline(rows);
}

void finishPolyline(Entity entity, const Groups& polyline) {
  if (entity.type == Geometry::Polyline) reviseRows(entity, polyline);
  // Part output finds the width of a wide line in the height of its ends.
  if (CMDL.wideLineMode != 0) {
    entity.begin.z = entity.end.z = std::max({polyline.size, polyline.value41, polyline.value43});
  }
  entity.begin = polyline.fromFront(entity.begin);
  entity.end = polyline.fromFront(entity.end);
  entity.attributes = polyline.attributes;
  if (entity.type == Geometry::Line && CMDL.dropZeroLength != 0 && coincide(entity.begin, entity.end)) {
    entity.attributes.layer = droppedLayer;
  }
  loadse(entity);
}

/// An ellipse by its parameter t: (a cos t, b sin t) along its own axes.
class Ellipse {
 public:
  explicit Ellipse(const Groups& groups)
      : centre_{groups.first.x, groups.first.y},
        major_(std::hypot(double{groups.second.x}, double{groups.second.y})),
        minor_(groups.size * major_),
        direction_(std::atan2(double{groups.second.y}, double{groups.second.x})),
        sign_(groups.extrusionZ) {}

  bool hasSize() const { return major_ > 0; }
  Point at(double t) const { return placed(major_ * std::cos(t), minor_ * std::sin(t)); }

  /// Adds points at equal steps along the major axis, for a piece that stays on one side of it.
  void sample(double from, double to, bool withEnd, PolylineBuilder& polyline) const {
    constexpr double chordTolerance = 0.01;
    constexpr int mostPoints = 200;
    const double firstX = major_ * std::cos(from);
    const double lastX = major_ * std::cos(to);
    const double side = std::sin((from + to) / 2) < 0 ? -1 : 1;
    const int steps = std::max(elipht(major_, minor_, firstX, lastX, chordTolerance, mostPoints) - 1, 1);
    for (int step = 0; step < steps; ++step)
      polyline.add(above(firstX + step * (lastX - firstX) / steps, side));
    if (withEnd) polyline.add(above(lastX, side));
  }

 private:
  Point above(double x, double side) const {
    return placed(x, side * minor_ * std::sqrt(std::max(major_ * major_ - x * x, 0.0)) / major_);
  }

  Point placed(double x, double y) const {
    const PreciseVector point = trans({x, y}, direction_, centre_, sign_);
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
  }

  PreciseVector centre_;
  double major_, minor_, direction_;
  float sign_;
};

float withinOneTurn(float angle) {
  if (angle >= 0 && angle <= twoPi) return angle;
  const float rest = std::fmod(angle, twoPi);
  return rest < 0 ? rest + twoPi : rest;
}

/// The parameters at which the pieces of an ellipse begin and end: its own two, and between them the tips
/// of the major axis that it passes.
List<double> pieceBounds(double start, double sweep) {
  constexpr int mostTips = 2;
  constexpr double roundingOfParameters = 1e-5;
  const double direction = sweep < 0 ? -1 : 1;
  List<double> bounds{start};
  // One that runs backwards meets the multiples of pi from 2 down to -2, any other those from 0 up to 4.
  for (int step = 0; step <= 4 && bounds.count() <= mostTips; ++step) {
    const double tip = (sweep < 0 ? 2 - step : step) * std::numbers::pi;
    const double margin = step % 2 != 0 ? tolern.coincidence : roundingOfParameters;
    const double travelled = (tip - start) * direction;
    if (travelled > margin && travelled < std::abs(sweep) - margin) bounds.push_back(tip);
  }
  bounds.push_back(start + sweep);
  return bounds;
}

}  // namespace

void loadCircularArc(const Groups& arc) {
  SweptArc swept = SweptArc::between({arc.first, arc.size}, arc.angle1, arc.angle2);
  if (arc.isFlipped()) {
    swept = {arc.fromFront(swept.end), arc.fromFront(swept.centre), arc.fromFront(swept.start), swept.sweep};
  }
  swept.centre = fixarc(swept.start, swept.centre, swept.end);
  loadSweptArc(swept, arc.attributes);
}

void loadLightPolyline(const Groups& polyline) {
  if (polyline.tooManyVertices) return warn("LDSPL: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED");
  auto entity = ldspl(isClosed(polyline));
  if (!entity) return;
  if (polycm.count == 0) entity->begin = entity->end = polyline.first;
  finishPolyline(*entity, polyline);
}

bool ldspld(const Groups& polyline, GroupReader& groups) {
  // Too many for the store, with or without the two ends; there is no need to keep more.
  constexpr int mostVertices = Polylines::rowCapacity + 3;
  List<BulgeVertex> vertices;
  Groups vertex;
  while (true) {
    const auto name = groups.skipTo({"VERTEX", "SEQEND"});
    const bool isEnd = name == "SEQEND";
    if (!name || !groups.redinf(vertex)) return false;
    if (isEnd) break;
    if ((vertex.flags & splineFrameFlag) == 0 && vertices.count() < mostVertices) {
      vertices.push_back({vertex.first, vertex.value42});
    }
  }
  if (vertices.empty()) vertices.push_back({polyline.first});
  if (const auto entity = ldspl(vertices, isClosed(polyline), "LDSPLD")) finishPolyline(*entity, polyline);
  return true;
}

void loadEllipse(const Groups& ellipse) {
  if (ellipse.second.z > tolern.coincidence) {
    writeToRunLog(join("NON-ZERO Z COMPONENT ", relstr(ellipse.second.z)));
  }
  const Ellipse curve(ellipse);
  if (!curve.hasSize()) return;

  // The sweep keeps its sign: an end parameter below the start runs clockwise.
  const float start = withinOneTurn(ellipse.value41);
  const List<double> bounds = pieceBounds(start, ellipse.value42 - ellipse.value41);
  PolylineBuilder polyline;
  for (int piece = 1; piece < bounds.count(); ++piece) {
    curve.sample(bounds[piece - 1], bounds[piece], piece + 1 == bounds.count(), polyline);
  }

  const Point end = curve.at(withinOneTurn(ellipse.value42)).withZ(ellipse.first.z);
  const int number = spline.polyCount + 1;
  polyline.loadBetween(curve.at(start).withZ(ellipse.first.z), end, ellipse.attributes);
  // Unlike a polyline it is compressed in the store's units, provided that the store has kept it.
  if (CMDL.compressOnImport != 0 && spline.polyCount == number) {
    replaceLastPolyline(compressed(spline.rows(number), end));
  }
}

PreciseVector trans(PreciseVector point, double angle, PreciseVector offset, float sign) {
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  const double y = sign < 0 ? -point.y : point.y;
  return {cosine * point.x - sine * y + offset.x, sine * point.x + cosine * y + offset.y};
}

}  // namespace dorvinal::dxf
