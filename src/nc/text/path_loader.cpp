/*
 * Turns each finished tool path into drawing geometry, guided by its number of rows, the switches
 * in nccom and the tool in use. load() treats a path as a single position, a segment or a longer
 * path, which shape() cleans, offsets and classes before loadPath() draws it. The positions of a
 * press collect in hits_ instead. finish() draws them in the style of the last loaded path, so it
 * has to follow the last load().
 */
#include "nc/text/path_loader.h"

#include <algorithm>
#include <utility>

#include "base/numbers.h"
#include "foundation/geometry/offshp.h"
#include "foundation/geometry/path_cleaning.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/tokens.h"
#include "nc/text/hits.h"
#include "nc/text/nccom.h"
#include "run/messages.h"
#include "run/options.h"
#include "setup/dflint.h"
#include "shapes/measures.h"
#include "store/coment.h"
#include "store/loaders.h"

namespace dorvinal::textnc {
namespace {

constexpr int contourKind = LineKind::secondContour;
constexpr int openKind = LineKind::punch;
constexpr int gfmHoleKind = 15;

bool closesWithin(const PointList& rows, float gap) { return coincide(rows.front().at, rows.back().at, gap); }
bool isClosed(const PointList& rows) { return closesWithin(rows, tolern.coincidence); }

/// True for the tools of a press that leave a line when they move; a punch only strikes.
bool drawsLines(const Tool& tool) {
  return isAnyOf(tool.typeWord, {"TORCH", "LASER", "BEADING", "MARKER", "WHEEL", "GAS", "PLASMA", "SCRIBE"});
}

bool isTorch(const Tool& tool) { return tool.typeWord == "TORCH"; }

/// Some machines tell their sides apart by colour as well. The pen can be any T word.
int markedPen(int pen, int mark) { return truncated(static_cast<double>(pen) + mark); }

void reportOpenTorchPath() {
  if (!option(Option::Quiet)) note("RDTXT:WARNING: OPENED TORCH PATH");
}

/// Cuts lead-in and lead-out away, if the run asks for it.
void clean(PointList& rows) {
  if (CMDL.geometryBit1 != 0) remled(rows);
}

/// A SKALAR comment such as (RECESS=pen,height) says how a path is cut. Gives the pen.
int applySkalarComment(std::string_view key, PointList& rows) {
  const std::string_view comment = getcom(key);
  // (RECESS=3,0.5) gives pen 3 and sets z to 0.5 in every row, whatever heights the program gave.
  const float height = reltok(comment, ',', 2);
  for (Row& row : rows) row.at.z = height;
  return inttok(comment, ',', 1);
}

Attributes shapeSkalarPath(PointList& rows, int side) {
  constexpr float closingGap = 0.5F;
  if (closesWithin(rows, closingGap)) return {contourKind, applySkalarComment("CONTOUR", rows), side};
  return {openKind, applySkalarComment("RECESS", rows), side};
}

/// A HEIAN path leads in with its first move and out with its last two.
void trimLeads(PointList& rows) {
  // Six rows P0 to P5 give last = 3 and leave P1, P1, P2, P3, as the start is overwritten, not
  // erased. Paths of fewer than five rows, or with a centre where a cut would fall, stay whole.
  const int last = rows.count() - 3;
  if (last < 2 || rows[1].isCentre() || rows[last].isCentre()) return;
  rows[0] = rows[1];
  rows.resize(last + 1);
}

/// The defaults of an earlier run must not widen this one's parts.
float kerfWidth() { return needsNestingDefaults() ? defalt.currentKerf() : 0; }

}  // namespace

void PathLoader::load(CutPath& path) {
  const bool startsDown = path.start().z < setup_.cutHeight + tolern.coincidence;
  sides_.place(path.rows, path.side, setup_);

  const bool isSegment = path.rows.count() == 2;
  // A punch does not cut while it moves, so its two-row path counts as one position, the start.
  // Nothing is struck if that start lay above the cutting height.
  if (path.isBare() || (isSegment && nccom.isPress() && !drawsLines(pressTool()))) {
    if (startsDown) strike(path);
  } else if (isSegment && isClosed(path.rows)) {
    // strike() reads only the first row, so that row takes the higher of the two heights.
    path.start().z = std::max(path.start().z, path.rows.back().at.z);
    strike(path);
  } else if (isSegment) {
    loadSegment(path);
  } else {
    const Attributes attributes = shape(path.rows, static_cast<int>(path.side));
    loadPath(path.rows, attributes);
  }
}

void PathLoader::finish() const { loadHits(lastStyle_); }

Tool PathLoader::pressTool() const { return toldat.tool(tools_.current()); }

void PathLoader::loadPath(const PointList& rows, Attributes attributes) {
  loadPolyline(rows, attributes);
  lastStyle_ = attributes.style;
}

// Single positions

void PathLoader::strike(const CutPath& path) {
  const Point at = path.rows.front().at;
  if (nccom.isPress()) {
    punch({at, tools_.current(), path.hitAngle});
  } else {
    drill(at, static_cast<int>(path.side));
  }
}

void PathLoader::punch(Hit hit) {
  // A SCRIBE tool writes the text of comment L here and records no hit, so finish() has nothing to
  // draw for it.
  if (const Tool tool = toldat.tool(hit.tool); nccom.dialectFarley && tool.typeWord == "SCRIBE") {
    const TextStyle style{.height = 0.5F, .charWidth = 0.25F, .angle = nccom.hitAngle};
    return loadText(hit.at, hit.at, getcom("L"), style, {LineKind::contour, tool.hitPen(), 1});
  }
  // The flag serves one hit: exchange clears it, and the && keeps other dialects from touching it.
  // Tool 12 is then recorded as -12.
  if (nccom.dialectTc260 && std::exchange(nccom.nextHitCovered, 0)) hit.tool = -hit.tool;
  hits_.add(hit);
}

void PathLoader::drill(Point at, int style) const {
  Attributes attributes{LineKind::marking, tools_.pen(), style};
  float radius = tools_.radius();
  if (setup_.skalar) {
    // (DRILL=4,0.5,0.25) gives pen 4, height 0.5 and radius 0.125, as the third field is a
    // diameter.
    const Fields comment(getcom("DRILL"));
    attributes.colour = comment.integer(1);
    at.z = comment.real(2);
    radius = comment.real(3) / 2;
  }
  if (radius <= tolern.coincidence) return loadLine(at, at, attributes);

  // These routers are parked at the origin below their cutting height.
  if (nccom.isStationRouter() && coincide(at, {})) return;
  if (nccom.dialectGfm) attributes.layer = gfmHoleKind;
  // An arc that starts and ends at the same point is a full circle: centre (2,3) with radius 0.5
  // starts at (2,3.5).
  const Point top{at.x, at.y + radius, at.z};
  loadArc({top, at, top, Sense::Clockwise}, attributes);
}

// Single segments

void PathLoader::loadSegment(CutPath& path) {
  const int side = static_cast<int>(path.side);
  Attributes attributes{contourKind, tools_.pen(), side};
  if (setup_.skalar) {
    attributes.colour = applySkalarComment("RECESS", path.rows);
    // A segment taken as a registration mark is not loaded, and lastStyle_ stays as it was.
    if (sides_.takeRegistrationMark({path.start(), path.rows.back().at}, path.side)) return;
  }
  if (nccom.dialectThermwood || nccom.dialectGfm) {
    // The pen moves by the same amount as the style: pen 3 with side 1 gives pen 5 and style 2.
    attributes = {openKind, markedPen(tools_.pen(), side + 1), side + 1};
  } else if (nccom.isPress()) {
    const bool torch = isTorch(pressTool());
    if (torch) reportOpenTorchPath();
    attributes = {openKind, attributes.colour, torch ? side : side + 1};
  }
  loadPath(path.rows, attributes);
}

// Longer paths. Each of these functions cleans and offsets the rows as its machines need, and classes them.

Attributes PathLoader::shape(PointList& rows, int side) {
  if (setup_.skalar) return shapeSkalarPath(rows, side);
  if (!nccom.isPress() && !tools_.isDefault()) return {openKind, tools_.pen(), side + 1};
  if (nccom.dialectHeian) trimLeads(rows);
  if (nccom.isPress()) return shapePressPath(rows, side);

  Attributes attributes = shapeCutPath(rows, side);
  // With side 1 a contour gets the tool's pen plus 2 and open work the pen plus 1. The styles run
  // the other way, 1 for the contour and 2 for open work.
  if (nccom.dialectThermwood)
    attributes.colour = markedPen(attributes.colour, attributes.layer == contourKind ? side + 1 : side);
  return attributes;
}

Attributes PathLoader::shapePressPath(PointList& rows, int side) {
  if (!isTorch(pressTool())) return {openKind, tools_.pen(), side + 1};

  // Kept before clean() can cut the lead-in, and the pierce point with it, out of the rows.
  const Point pierce = rows.front().at;
  clean(rows);
  // The empty test has to stand first, because isClosed() reads the first and last rows.
  if (rows.empty() || !isClosed(rows)) {
    reportOpenTorchPath();
    return {openKind, tools_.pen(), side};
  }
  if (CMDL.geometryBit1 != 0) hits_.rempun(pierce, tools_.current());
  return {contourKind, tools_.pen(), side};
}

Attributes PathLoader::shapeCutPath(PointList& rows, int side) const {
  constexpr float smallestInRadii = 5;
  constexpr float routerClosingGap = 0.25F;
  const Attributes open{openKind, tools_.pen(), side + 1};
  const float diameter = 2 * tools_.radius();

  const Box box = extentsOf(rows);
  const float smallest = smallestInRadii * tools_.radius();
  // With radius 0.25 both sides of the box must exceed 1.25, so a path of 1.25 by 4 counts as
  // small. Small paths, and those met while previousTool is 0, are neither cleaned nor offset.
  if (!(box.width() > smallest && box.height() > smallest) || nccom.previousTool == 0)
    return nccom.dialectThermwood ? open : Attributes{contourKind, tools_.pen(), side + 1};

  if ((nccom.dialectGroupA && !nccom.dialectGfm) || nccom.dialectGroupB || nccom.dialectByst ||
      nccom.dialectHeian) {
    clean(rows);
    if (nccom.controlFamily == 1 && !nccom.dialectLtec) {
      if (const float kerf = kerfWidth(); kerf != 0) offset(rows, kerf, false);
      clean(rows);
    }
  } else if (nccom.dialectThermwood || nccom.dialectGfm) {
    // THERMWOOD is a station router too, so this branch must come before the one for those
    // routers. A gap above 0.25 leaves the path open and its rows untouched.
    if (!closesWithin(rows, routerClosingGap)) return open;
    clean(rows);
    if (nccom.dialectThermwood) offset(rows, -diameter, true);
  } else if (nccom.isStationRouter()) {
    return open;
  } else {
    offset(rows, -diameter, true);
  }
  return {contourKind, tools_.pen(), side};
}

void PathLoader::offset(PointList& rows, float width, bool closed) const {
  if (setup_.offsetsKerf) offshp(rows, width, closed);
}

}  // namespace dorvinal::textnc
