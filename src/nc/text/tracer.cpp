#include "nc/text/tracer.h"

#include <utility>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/tolerances.h"
#include "nc/text/nccom.h"

namespace dorvinal::textnc {
namespace {

Point toolPosition() { return nccom.position() + nccom.shift(); }

/// A line in arc motion that gives no centre moves straight. In group B that is any line with a height.
bool curves() { return nccom.movesOnArc() && !coincide(nccom.centre(), nccom.last()); }

/// These routers write next to no move as an arc, and do not mean a full circle by it.
bool isStrayArc() {
  return (nccom.dialectTalmor || nccom.dialectThermal || nccom.dialectAcramat) &&
         coincide(nccom.position(), nccom.last(), 10 * tolern.coincidence);
}

}  // namespace

Tracer::Tracer(const Setup& setup, ToolChanger& tools, Sides& sides)
    : setup_(setup), tools_(tools), sides_(sides), loader_(setup, tools, sides) {
  path_.start() = toolPosition();
}

void Tracer::follow() {
  const bool breaksPath = std::exchange(nccom.toolChangeFlag, 0) || nccom.previousTool != nccom.activeTool;
  if (breaksPath) return finishPath();

  const bool movesInPlane = !coincide(nccom.position(), nccom.last());
  if (!movesInPlane && !curves() && equalt(nccom.z, nccom.lastZ)) return;

  const bool wasDown = isDown(nccom.lastZ);
  if (!isDown(nccom.z)) return wasDown ? rise(movesInPlane) : plunge();
  // A knife is lowered at the end of its move; any other tool cuts on its way down.
  return wasDown || (movesInPlane && !nccom.dialectGfm) ? cut(movesInPlane) : plunge();
}

void Tracer::finish() {
  const bool down = isDown(nccom.z);
  nccom.setLast(nccom.position());
  nccom.z = 0;
  tools_.readLine();
  if (down) {
    rise(false);
  } else if (!path_.isBare()) {
    finishPath();
  }
  loader_.finish();
}

bool Tracer::isDown(float z) const { return z + nccom.shiftZ < setup_.cutHeight - tolern.coincidence; }

void Tracer::rise(bool movesInPlane) {
  if (movesInPlane) {
    if (nccom.cycleCode != GCode::drillCycle) addMove();
  } else if (nccom.dialectByst && !equalt(nccom.z, nccom.lastZ)) {
    path_.rows.push_back({toolPosition()});
  }
  finishPath();
}

void Tracer::cut(bool movesInPlane) {
  // Only a straight motion plunges: the torch controls put a line with a height into arc motion, and that
  // line then cuts from the start point, although it draws no arc.
  const bool straight = nccom.motionMode == Motion::rapid || nccom.motionMode == Motion::line;
  if (path_.isBare() && !movesInPlane && straight && nccom.z < nccom.lastZ) return plunge();
  // In a drill cycle each position is a hole, which is made when the tool leaves it.
  if (nccom.cycleCode == GCode::drillCycle) return finishPath();
  addMove();
}

/// A move that cuts nothing takes the place of the position before it.
void Tracer::plunge() {
  if (path_.isBare()) return startPath();
  path_.rows.back().at = toolPosition();
}

void Tracer::addMove() {
  const Point end = toolPosition();
  if (curves() && !isStrayArc()) return addArc(end);
  path_.rows.push_back({end});
}

/// A full circle is stored as two halves.
void Tracer::addArc(Point end) {
  const Point from = path_.rows.back().at;
  const Row centre = Row::centre(nccom.centre() + nccom.shift(), nccom.arcSense());
  if (coincide(from, end)) {
    const Direction across = gtunvc(from, centre.at);
    path_.rows.push_back(centre);
    path_.rows.push_back({extpnt(centre.at, across.length, across.unit).withZ(end.z)});
  }
  path_.rows.push_back(centre);
  path_.rows.push_back({end});
}

void Tracer::finishPath() {
  loader_.load(path_);
  startPath();
}

void Tracer::startPath() {
  tools_.startPath();
  path_.rows.assign(1, Row{toolPosition()});
  path_.side = sides_.current();
  path_.hitAngle = nccom.hitAngle;
}

}  // namespace dorvinal::textnc
