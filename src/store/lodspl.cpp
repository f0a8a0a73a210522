#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "foundation/geometry/arcs.h"
#include "foundation/geometry/intersections.h"
#include "foundation/geometry/tolerances.h"
#include "run/messages.h"
#include "store/items.h"
#include "store/polylines.h"

namespace dorvinal {
namespace {

constexpr std::string_view tableFull = "LDSPL: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED";

int pendingStart() { return spline.polyStart[spline.polyCount + 1]; }
int pendingEnd() { return spline.polyStart[spline.polyCount + 2]; }
void setPendingEnd(int row) { spline.polyStart[spline.polyCount + 2] = toShort(row); }

/// The table's last row never belongs to a polyline: in use, it shows that rows have been lost.
bool isSpoilt() { return pendingEnd() > Polylines::rowCapacity; }

/// Writes a row and makes it the last pending one.
void endWith(int number, const Row& row) {
  spline.setRow(number, row);
  setPendingEnd(number + 1);
  if (isSpoilt()) warn(tableFull);
}

bool repeatsLastRow(const Row& row) {
  if (pendingRowCount() == 0) return false;
  const Row last = spline.row(pendingEnd() - 1);
  return last.code == row.code && coincide3d(last.at, row.at);
}

/// Where two straight pieces that are not parallel cross.
std::optional<Point> crossingOf(const Line& a, const Line& b) {
  const Direction first = gtunvc(a.start, a.end);
  const Direction second = gtunvc(b.start, b.end);
  if (equalt(cross(first.unit, second.unit), 0, tolern.coincidence * first.length * second.length)) {
    return std::nullopt;
  }
  const Hits hits = linint(a, b);
  return hits ? std::optional(hits.first()) : std::nullopt;
}

/// The pending rows end with the last row of one piece, a link, and the start of the piece that `next`
/// continues. The link moves to where two lines cross, or else goes; two arcs about one centre become one.
void joinCorner(const Row& next) {
  const int start = pendingEnd() - 1;
  const int link = start - 1;
  const int pieceEnd = link - 1;
  const int beforeEnd = pieceEnd - 1;
  const Row before =
      beforeEnd >= pendingStart() ? spline.row(beforeEnd) : Row{{constants.cornerX, constants.cornerY}};

  if (before.isCentre() && next.isCentre() && coincide(before.at, next.at)) {
    endWith(beforeEnd, next);
    return;
  }
  if (!before.isCentre() && !next.isCentre()) {
    if (const auto corner =
            crossingOf({before.at, spline.row(pieceEnd).at}, {spline.row(start).at, next.at})) {
      spline.x[link] = corner->x, spline.y[link] = corner->y;
      endWith(start + 1, next);
      return;
    }
  }
  spline.setRow(link, spline.row(start));
  endWith(start, next);
}

}  // namespace

void lodspl(const Row& row) {
  constexpr int rowsOfACorner = 3;

  if (isSpoilt() || repeatsLastRow(row)) return;
  const bool joining = constants.cornerPending != 0;
  if (joining) constants.joinCorners = 0;
  constants.cornerPending = constants.joinCorners != 0 ? 1 : 0;
  if (joining && pendingRowCount() >= rowsOfACorner) {
    joinCorner(row);
  } else {
    endWith(pendingEnd(), row);
  }
}

int pendingRowCount() { return pendingEnd() - pendingStart(); }

PointList pendingRows() { return isSpoilt() ? PointList{} : spline.rows(spline.polyCount + 1); }

void discardPendingRows(int kept) {
  if (kept > 0 && isSpoilt()) return;
  setPendingEnd(pendingStart() + std::max(std::min(kept, pendingRowCount()), 0));
}

std::optional<int> commitPendingRows() {
  const bool numbersLeft = spline.polyCount < Polylines::capacity;
  const bool fits = numbersLeft && !isSpoilt();
  if (!numbersLeft && !isSpoilt()) warn(tableFull);
  if (fits) ++spline.polyCount;
  discardPendingRows();
  return fits ? std::optional(spline.polyCount) : std::nullopt;
}

}  // namespace dorvinal
