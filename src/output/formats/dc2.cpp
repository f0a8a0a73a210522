/*
 * Writes shapes as DC2 records: a line with the type, the point count and the attributes, then a
 * line for each point. The header gives the extent of the drawing, and select adds a record when
 * the layer changes. Lines, arcs and the pieces of a polyline all end in dc2lin or dc2arc. Their
 * prefix comes from the current look, so select must run before the shapes it applies to.
 */
#include "output/formats/dc2.h"

#include <array>

#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "output/formats/curves.h"
#include "output/formats/fields.h"

namespace dorvinal::output {
namespace {

constexpr float unitsPerLength = 100;

std::string coordinate(float value) { return relstr(value * unitsPerLength); }

}  // namespace

float dc2WidthFactor(int style) {
  constexpr Table<float, 8> factors{{11, 12, 12, 12.6666F, 13, 12, 12.3333F, 12.6666F}};
  return style >= 1 && style <= factors.capacity ? factors[style] : 1;
}

Status Dc2Writer::header(const Heading& heading) {
  const Box& box = heading.box;
  put(separated(' ', coordinate(box.xmin), coordinate(box.ymin), coordinate(box.xmax), coordinate(box.ymax),
                "0"));
  put("41 3 0 0 0 0", "100.000000 1.000000 0.100000", "1 2 0 4 0 1 0 0 0 0 3 0 0 3 1",
      "50.0 1.0 0.0 0.0 0.10");
  return Status::Ok;
}

void Dc2Writer::select(const Look& look) {
  Writer::select(look);
  // The last layer is kept in the shared constants, so shapes that follow each other on one layer
  // need just one record.
  if (look.layer != constants.lastSegmentValue) put(join("21 ", intstr(look.layer), " 0 0 0 0"));
  constants.lastSegmentValue = look.layer;
}

void Dc2Writer::line(const Line& line) { dc2lin(std::array{line.start, line.end}, prefixFor(line.start.z)); }

void Dc2Writer::arc(const Arc& arc) { dc2arc(arc, prefixFor(arc.start.z)); }

void Dc2Writer::polyline(const PointList& path) {
  // The z of the first point gives the width of the whole path, so the path must not be empty.
  const std::string prefix = prefixFor(path.front().at.z);
  List<Point> run;
  const auto endRun = [&] {
    if (!run.empty()) dc2lin(run, prefix);
    run.clear();
  };
  forEachPiece(
      path,
      [&](const Line& line) {
        if (run.empty()) run.push_back(line.start);
        run.push_back(line.end);
      },
      [&](const Arc& arc) {
        // The lines gathered so far go out before the arc, which keeps the pieces in path order.
        // Three joined lines make one record of four points.
        endRun();
        dc2arc(arc, prefix);
      });
  endRun();
}

void Dc2Writer::text(const Note& note) {
  const TextStyle& style = note.style;
  const float angle = radians(style.angle);
  const float slant = radians(style.textValue);
  const float upward = note.isTurned() ? angle + twoPi - halfPi - slant : angle + halfPi + slant;
  const Point along = static_cast<float>(note.characters.size()) * style.charWidth * unitVector(angle);
  const Point top = note.begin + style.height * unitVector(upward);

  put(join("3 4 ", prefixFor(style.charWidth / 2)));
  // Ten characters 0.1 wide and 0.2 high, unturned at angle 0 from the origin, give 0 0, 100 0, 0
  // 20 and 100 20.
  for (const Point corner : {note.begin, note.begin + along, top, top + along}) point(corner);
  put(note.characters);
}

void Dc2Writer::dc2lin(std::span<const Point> points, std::string_view prefix) {
  put(separated(' ', "1", intstr(static_cast<int>(points.size())), prefix));
  for (const Point at : points) point(at);
}

void Dc2Writer::dc2arc(const Arc& arc, std::string_view prefix) {
  const LeftArc left(arc);
  put(join("16 3 ", prefix));
  for (const Point at : {left.centre, left.start, left.end}) point(at);
}

/// What follows the type and the point count of a record. Lines carry their width as their z.
std::string Dc2Writer::prefixFor(float width) const {
  // A width of 0.11 in style 1 becomes 100 * 0.11 / 11 = 1.
  return separated(' ', relstr(unitsPerLength * width / dc2WidthFactor(look().style)), "0",
                   intstr(look().style), intstr(look().colour));
}

void Dc2Writer::point(Point at) { put(separated(' ', coordinate(at.x), coordinate(at.y))); }

}  // namespace dorvinal::output
