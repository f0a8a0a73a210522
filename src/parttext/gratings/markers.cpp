// The conventions of drawings in which a marker shows how each part lies, and notes name the materials.

#include "foundation/geometry/angles.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "parttext/gratings/match.h"
#include "parttext/gratings/rotsec.h"
#include "parttext/gratings/turning.h"
#include "readers/cutting/gratings/material_file.h"
#include "readers/cutting/gratings/rdcsv.h"
#include "run/settings.h"
#include "store/classes.h"
#include "store/gratings.h"

namespace dorvinal::gratings {
namespace {

/// The row of `xmlmat` whose note stands nearest to the part as it is drawn. In a panel list that can be the
/// note of the block below, when the panel is short, so there the block decides.
int materialRow() {
  const Point centre = partExtents().centre();
  if (CMDL.inputTypeCode.beginsWith("CSV", "csv")) return materialOfPanelAt(centre);
  const auto distanceTo = [&](int row) { return distance(centre, {xmlmat.labelX[row], xmlmat.labelY[row]}); };
  int nearest = 1;
  for (int row = 2; row <= xmlmat.count; ++row) {
    if (distanceTo(row) < distanceTo(nearest)) nearest = row;
  }
  return nearest;
}

/// The smaller of the two turns that bring the marker upright.
Matrix uprightTurn(std::optional<int> marker) {
  if (!marker) return clockwiseTurn(0);
  const Point direction = sortin.point(beginOf(*marker)) - sortin.point(endOf(*marker));
  const float angle = degrees(std::atan2(direction.y, direction.x)) - quarterTurn;
  return clockwiseTurn(radians(angle <= -quarterTurn ? angle + halfTurn : angle));
}

/// The same turn, followed by the shift that takes the part's centre to the origin.
Matrix aboutCentre(Matrix turn) {
  turn.zAxis = -mmult(turn, partExtents().centre());
  return turn;
}

/// A marker that reaches the top or the bottom of the part says that a bar runs there.
std::string sidesReachedBy(int marker) {
  const Entity segment = sortin.segment(marker);
  const auto reaches = [&](float y) { return equalt(segment.begin.y, y) || equalt(segment.end.y, y); };
  return sidesText(reaches(partExtents().ymax), reaches(partExtents().ymin));
}

std::string edgesAt(std::optional<int> marker, int material) {
  if (!marker) return std::string(unknownEdges);
  return edgeText(gagesAround(sortin.x[beginOf(*marker)], material), sidesReachedBy(*marker));
}

bool isMarkerText(int segment) {
  return sortin.lineKind[segment] == LineKind::punch && sortin.geometryType[segment] == Geometry::Text;
}

/// Draws one mesh of the grating with the two lines that automate mode has reserved at the front of the part.
void drawMesh(Point corner, int material) {
  const Point top = corner + Point{0, xmlmat.barSpacing[material]};
  const Point right = corner + Point{xmlmat.crossSpacing[material], 0};
  moveSegment(1, top, corner);
  moveSegment(2, corner, right);
  sortin.centreX[1] = corner.x;
  sortin.centreY[1] = corner.y;
  sortin.box[1] = {right.x, top.y, corner.x, corner.y};
}

/// The gaps from the top and the bottom edge to the face of the nearest bearing bar.
std::string gapsText(float barY, int material) {
  const float spacing = spacingOr(xmlmat.barSpacing[material], StandardGrating::barSpacing);
  const auto gap = [&](float reach) { return relstr(rem(reach, spacing) - xmlmat.barWidth[material] / 2); };
  return join(';', gap(partExtents().ymax - barY), ';', gap(barY - partExtents().ymin));
}

/// At these sites only line kind 0 is cut.
Match finishCentredPart(std::string_view label, int material, std::string edges) {
  for (int segment = 1; segment <= sortin.segmentCount(); ++segment) {
    std::int16_t& kind = sortin.lineKind[segment];
    if (kind == LineKind::punch || kind == LineKind::secondContour) sortin.style[segment] = uncutStyle;
    if (kind == LineKind::secondContour) kind = LineKind::annotation;
  }
  return {markOf(label), descriptionOf(material), "1", std::move(edges), std::nullopt};
}

}  // namespace

Match byMarker(std::string_view label) {
  const auto marker = findMarker(isMarker, label);
  if (marker) sortin.style[*marker] = uncutStyle;
  const int material = materialRow();
  turnPart(newPart, uprightTurn(marker));

  Match match = readLabel(label);
  match.material = materialOf(material);
  match.edges = edgesAt(marker, material) + ' ';
  return match;
}

Match centredByMarker(std::string_view label) {
  const auto marker = findMarker(isMarker, label);
  const int material = materialRow();
  turnPart(newPart, aboutCentre(uprightTurn(marker)));
  return finishCentredPart(label, material, edgesAt(marker, material));
}

Match centredByDrawnBars(std::string_view label) {
  const auto marker = findMarker(isMarkerText, label);
  const int material = materialRow();
  const Matrix turn =
      aboutCentre(clockwiseTurn(radians(marker ? txtcnw.angle[sortin.itemIndex[*marker]] : 0)));
  turnPart(newPart, turn);
  const Point crossing = rotsec(turn);
  drawMesh(crossing, material);

  constexpr int gapsWidth = 40 - lens(unknownSides);
  std::string edges = marker ? edgeText(gagesAround(crossing.x, material), sidesReachedBy(*marker))
                             : std::string(unknownEdges);
  edges += cut(gapsText(crossing.y, material), gapsWidth);
  return finishCentredPart(label, material, std::move(edges));
}

}  // namespace dorvinal::gratings
