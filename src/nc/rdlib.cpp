/*
 * Lays out the tool library as a sheet of drawn tools. `rdlib` first measures all tools with
 * `largestExtent`, because the grid has one cell size, then goes through the library once, placing
 * a tool, drawing its outline and writing its label. One `HitLoader` serves the whole sheet, and
 * its specials decide how a cluster is drawn. The tools are numbered from 1, and an empty library
 * draws none.
 */
#include "nc/rdlib.h"

#include <algorithm>
#include <cmath>

#include "base/box.h"
#include "base/numbers.h"
#include "foundation/geometry/angles.h"
#include "foundation/geometry/tolerances.h"
#include "store/classes.h"
#include "store/entities.h"
#include "store/loaders.h"
#include "tooling/hit_loader.h"

namespace dorvinal {
namespace {

// The layout, in multiples of the largest tool's size.
constexpr float columnPitch = 1.1F;
constexpr float rowPitch = 1.2F;
constexpr float labelHeight = 0.09F;

constexpr int frameStyle = 2;
constexpr int labelColour = 15;

struct Extent {
  float width = 0, height = 0;
};

bool isCluster(const Tool& tool) { return tool.typeWord.view().starts_with("CLUSTER"); }
bool standsUpright(const Tool& tool) {
  return equalt(tool.angle, quarterTurn) || equalt(tool.angle, 3 * quarterTurn);
}

/// The room of a tool before it is turned. A cluster's second count goes with the width, although its holes
/// run the other way: existing sheets are laid out so.
Extent extentOf(const Tool& tool) {
  if (!isCluster(tool)) return {tool.width, tool.length};
  return {static_cast<float>(tool.clusterCount2) * tool.clusterPitch2 + tool.width,
          static_cast<float>(tool.clusterCount1) * tool.clusterPitch1 + tool.length};
}

Extent largestExtent() {
  Extent largest;
  for (int index = 1; index <= toldat.count; ++index) {
    const Tool tool = toldat.tool(index);
    Extent extent = extentOf(tool);
    if (standsUpright(tool)) std::swap(extent.width, extent.height);
    // Width and height grow separately, so the cell may match no single tool: 4 by 1 and 2 by 3
    // give 4 by 3.
    largest = {std::max(largest.width, extent.width), std::max(largest.height, extent.height)};
  }
  return largest;
}

/// Separate circles, and a frame that makes them one part.
void drawRoundHoles(const PointList& holes, const Tool& tool) {
  const int pen = tool.pen();
  // A circle is an arc that ends where it starts, about the point in its second row. Rows left
  // over that do not make up a whole circle are not drawn.
  for (int row = 0; row + rowsPerCircle <= holes.count(); row += rowsPerCircle) {
    const Point start = holes[row].at;
    loadArc({start, holes[row + 1].at, start, Sense::Clockwise}, {LineKind::contour, pen});
  }
  const Point margin{2 * tool.length, 2 * tool.length};
  const Point from = holes.front().at - margin;
  const Point to = holes[holes.count() - 2].at + margin;
  Point previous = from;
  for (const Point corner : {Point{from.x, to.y}, to, Point{to.x, from.y}, from}) {
    loadLine(previous, corner, {LineKind::contour, pen, frameStyle});
    previous = corner;
  }
}

void drawOutline(const Hit& hit, const Tool& tool, HitLoader& loader) {
  // A cluster that is found among the specials, or that yields no holes, goes to the loader like
  // any other tool.
  if (isCluster(tool) && !loader.specials().rdspec(tool.toolId, 0, hit.at, Reporting::Silent).found) {
    const PointList holes = pt2pun(hit, loader.specials());
    if (!holes.empty()) return drawRoundHoles(holes, tool);
  }
  loader.load(hit, {LineKind::contour, tool.pen()});
}

void drawLabel(const Tool& tool, Point position, float height) {
  const Extent extent = extentOf(tool);
  // An upright tool has its width along y, so the width tells how far below the centre the label
  // must start.
  const float above = tool.typeWord == "RADIUS" || standsUpright(tool) ? extent.width : extent.height;
  // Half the label's length to the left centres it: four characters of height 2 start 4 to the
  // left.
  const Point start{position.x - static_cast<float>(lens(tool.toolId)) * height / 2,
                    position.y - above / 2 - 1.5F * height};
  loadText(start, position, tool.toolId, {.height = height, .charWidth = height},
           {LineKind::annotation, labelColour});
}

}  // namespace

Status rdlib(std::string_view /*path*/) {
  initcm();
  // One more than the whole part of the root: 9 or 10 tools take 4 columns, and tool 5 then starts
  // the second row.
  const int columns = truncated(std::sqrt(toldat.count)) + 1;
  const Extent cell = largestExtent();
  HitLoader loader;
  Point position;
  for (int index = 1; index <= toldat.count; ++index) {
    const int column = (index - 1) % columns + 1;
    if (column == 1) position.y += rowPitch * cell.height;
    position.x = static_cast<float>(column) * cell.width * columnPitch;

    const Tool tool = toldat.tool(index);
    loadLine(position, position, {LineKind::sortingPath, tool.pen(), uncutStyle});
    drawOutline({position, index}, tool, loader);
    drawLabel(tool, position, labelHeight * cell.height);
  }
  ajlnar();
  return Status::Ok;
}

}  // namespace dorvinal
