/*
 * Builds the geometry of the workloads from counts alone, so equal counts give equal drawings.
 * Small helpers lay out places on a grid and make contours out of edges, and the public functions
 * combine them. Several build on `sheet` or `outline`, so a change to either also changes the
 * drawings derived from it.
 */
#include "drawings.h"

#include <cmath>
#include <numbers>

namespace dorvinal::bench {
namespace {

// A part is 4 by 3, so this pitch leaves a gap of one inch both ways. The stray texts stand in
// that gap.
constexpr Xy partPitch{5, 4};
constexpr Xy holePitch{1, 1};

// Rounding up keeps the grid from getting taller than it is wide: 10 places take 4 columns and 3
// rows.
int columnsFor(int count) { return static_cast<int>(std::ceil(std::sqrt(count))); }

/// The places of a roughly square grid, row by row.
std::vector<Xy> grid(int count, Xy pitch, Xy origin = {}) {
  const int columns = columnsFor(count);
  std::vector<Xy> places;
  places.reserve(count);
  for (int place = 0; place < count; ++place) {
    const int row = place / columns;
    places.push_back(origin + Xy{pitch.x * (place % columns), pitch.y * row});
  }
  return places;
}

Contour circle(Xy centre, double radius) {
  // Both ends are one and the same value, because the DXF writer tells a circle from an arc by
  // exact equality.
  const Xy start = centre + Xy{radius, 0};
  return {{start, start, centre}};
}

Contour polygon(const std::vector<Xy>& corners) {
  Contour edges;
  for (std::size_t corner = 0; corner < corners.size(); ++corner)
    edges.push_back({corners[corner], corners[(corner + 1) % corners.size()]});
  return edges;
}

/// Four by three, with rounded corners. The holes come first, as a machine cuts them.
std::vector<Contour> part(Xy at) {
  const auto line = [at](Xy from, Xy to) { return Edge{at + from, at + to}; };
  const auto arc = [at](Xy from, Xy to, Xy centre) { return Edge{at + from, at + to, at + centre}; };
  return {circle(at + Xy{1, 1.5}, 0.375),
          circle(at + Xy{3, 1.5}, 0.25),
          {line({0.5, 0}, {3.5, 0}), arc({3.5, 0}, {4, 0.5}, {3.5, 0.5}),  //
           line({4, 0.5}, {4, 2.5}), arc({4, 2.5}, {3.5, 3}, {3.5, 2.5}),  //
           line({3.5, 3}, {0.5, 3}), arc({0.5, 3}, {0, 2.5}, {0.5, 2.5}),  //
           line({0, 2.5}, {0, 0.5}), arc({0, 0.5}, {0.5, 0}, {0.5, 0.5})}};
}

/// A ring around the origin, with a wave to every hundred lines.
Contour wavyRing(int lines, double radius) {
  constexpr int linesPerWave = 100;
  // A whole number of waves lets the ring meet itself without a step: 250 lines get 2 waves. Below
  // 100 lines there are none, and the radius stays constant.
  const int waves = lines / linesPerWave;
  std::vector<Xy> corners;
  for (int corner = 0; corner < lines; ++corner) {
    const double angle = 2 * std::numbers::pi * corner / lines;
    const double reach = radius + std::sin(waves * angle);
    corners.push_back({reach * std::cos(angle), reach * std::sin(angle)});
  }
  return polygon(corners);
}

void addHoles(Drawing& drawing, int holes, Xy first) {
  for (const Xy centre : grid(holes, holePitch, first)) drawing.contours.push_back(circle(centre, 0.25));
}

}  // namespace

Drawing sheet(int parts) {
  Drawing drawing;
  for (const Xy place : grid(parts, partPitch)) {
    for (const Contour& contour : part(place)) drawing.contours.push_back(contour);
  }
  return drawing;
}

Drawing perforated(int holes) {
  // Hole centres run from 1 to the number of columns, so one more leaves an inch beyond the last:
  // 14000 holes take 119 columns and a side of 120.
  const double side = columnsFor(holes) + 1;
  Drawing drawing{.contours = {polygon({{0, 0}, {side, 0}, {side, side}, {0, side}})}};
  addHoles(drawing, holes, holePitch);
  return drawing;
}

Drawing outline(int lines) {
  constexpr double lineLength = 0.1;
  // The radius follows from a circumference of 0.1 per line: 29000 lines give 2900 inches, and a
  // radius of about 461.5.
  return {.contours = {wavyRing(lines, lines * lineLength / (2 * std::numbers::pi))}};
}

Drawing openChain(int lines) {
  constexpr int missingLines = 20;
  Drawing drawing = outline(lines + missingLines);
  // Dropping the last 20 lines leaves exactly `lines` of them and an opening of about 2 inches.
  drawing.contours.front().resize(lines);
  return drawing;
}

Drawing strayTexts(int parts, int texts) {
  constexpr int textsPerPart = 10;
  Drawing drawing = sheet(parts);
  const std::vector<Xy> places = grid(parts, partPitch);
  // Ten texts share a place, so `at` throws once `texts` exceeds ten times `parts`. Text 13 goes
  // to place 1, 0.75 above its lower edge.
  for (int text = 0; text < texts; ++text)
    drawing.texts.push_back(places.at(text / textsPerPart) + Xy{4.2, 0.25 * (text % textsPerPart)});
  return drawing;
}

Drawing perforatedOutline(int lines, int holes) {
  // The side of the hole grid doubles as the radius of the ring. With 119 columns the farthest
  // hole centre is about 84 from the origin, while the ring stays at least 118 away.
  const double side = columnsFor(holes);
  Drawing drawing{.contours = {wavyRing(lines, side)}};
  addHoles(drawing, holes, {-side / 2, -side / 2});
  return drawing;
}

Drawing tripled(int parts) {
  Drawing drawing;
  for (const Contour& contour : sheet(parts).contours)
    drawing.contours.insert(drawing.contours.end(), 3, contour);
  return drawing;
}

Drawing inserted(int insertions) {
  Drawing drawing{.block = part({}), .insertions = grid(insertions, partPitch)};
  // Drops the larger hole, which `part` puts first, and keeps the other hole and the outline.
  drawing.block.erase(drawing.block.begin());
  return drawing;
}

Drawing diamonds(int endpoints) {
  constexpr int endpointsPerDiamond = 8;
  Drawing drawing;
  // Four lines have eight endpoints, so 32768 endpoints make 4096 diamonds. A remainder is
  // dropped: 3276 make 409 diamonds with 3272 endpoints.
  for (int diamond = 0; diamond < endpoints / endpointsPerDiamond; ++diamond) {
    // Each diamond is 0.2 high, which leaves 0.05 between neighbours, so they never touch.
    const double y = 0.25 * diamond;
    const Xy left{0, y}, top{1, y + 0.1}, bottom{1, y - 0.1}, right{2, y};
    drawing.contours.push_back({{left, top}, {top, right}, {left, bottom}, {bottom, right}});
  }
  return drawing;
}

}  // namespace dorvinal::bench
