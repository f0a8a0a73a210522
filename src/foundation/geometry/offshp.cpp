#include "foundation/geometry/offshp.h"

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/disseg.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/path_cleaning.h"
#include "foundation/geometry/tolerances.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

/// A line or an arc of the path, with its directions of travel.
struct Piece {
  int startRow, endRow;
  std::optional<Arc> arc;
  Point startDirection, endDirection;
  float size;  ///< The length of a line, the radius of an arc.
};

/// The piece that starts at a row. One without extent takes the direction in which the path arrives.
Piece pieceAt(const PointList& path, int row, Point arriving) {
  const bool hasExtent = !coincide(path[row].at, path[row + 1].at);
  if (path[row + 1].isCentre() && row + 2 < path.count()) {
    const Arc arc = arcAt(path, row + 1);
    const Point leaving = hasExtent ? tangentAt(arc, arc.start) : arriving;
    return {row, row + 2, arc, leaving, tangentAt(arc, arc.end), distance(arc.centre, arc.end)};
  }
  const Direction way = hasExtent ? gtunvc(path[row].at, path[row + 1].at) : Direction{arriving, 0};
  return {row, row + 1, std::nullopt, way.unit, way.unit, way.length};
}

Point finalDirection(const PointList& path) {
  const int beforeLast = path.count() - 2;
  if (beforeLast > 0 && path[beforeLast].isCentre())
    return tangentAt(arcAt(path, beforeLast), path.back().at);
  return gtunvc(path[beforeLast].at, path.back().at).unit;
}

void reportUndercut(std::string_view message) {
  if (CMDL.offsetQuiet != 0) {
    CMDL.offsetFailed = 1;
  } else {
    warn(message);
  }
}

/// Builds the offset of a clean path of at least two rows.
class Offsetter {
 public:
  Offsetter(const PointList& path, float toLeft) : path_(path), toLeft_(toLeft) {}

  PointList build(bool closed) {
    const int lastRow = path_.count() - 1;
    Piece piece = pieceAt(path_, 0, finalDirection(path_));
    // A lone circle needs no joint.
    const bool joined = closed || (piece.endRow < lastRow && coincide(path_.front().at, path_.back().at));

    rows_.reserve(2 * path_.size());
    rows_.push_back(startOf(piece));
    while (piece.endRow < lastRow) {
      const Piece next = pieceAt(path_, piece.endRow, piece.endDirection);
      append(piece);
      join(piece, next);
      piece = next;
    }
    append(piece);
    if (joined) {
      join(piece, pieceAt(path_, 0, piece.endDirection));
      rows_.front().at = rows_.back().at.withZ(rows_.front().at.z);
    }
    return std::move(rows_);
  }

 private:
  // In offset distances: how far a piece may grow to make a sharp corner, and what stands for never meeting.
  static constexpr float longestExtension = 1.5F;
  static constexpr float parallelExtension = 5;

  Row shifted(int row, Point direction) const {
    return {extpnt(path_[row].at, toLeft_, leftNormal(direction)), path_[row].code};
  }
  Row startOf(const Piece& piece) const { return shifted(piece.startRow, piece.startDirection); }
  Row endOf(const Piece& piece) const { return shifted(piece.endRow, piece.endDirection); }

  static std::optional<Arc> arcBetween(const Piece& piece, Point start, Point end) {
    if (!piece.arc) return std::nullopt;
    return Arc{start, piece.arc->centre, end, piece.arc->sense};
  }

  /// Appends a piece whose start is the last row.
  void append(const Piece& piece) {
    pieceStart_ = rows_.back().at;
    if (piece.arc) rows_.push_back(path_[piece.startRow + 1]);
    rows_.push_back(endOf(piece));
  }

  /// Leads from the piece just appended to a row at which the next one can start.
  void join(const Piece& piece, const Piece& next) {
    const Row end = rows_.back();
    const Row start = startOf(next);
    const float limit = longestExtension * std::abs(toLeft_);
    const Joint joint = disseg({{end.at, piece.endDirection}, arcBetween(piece, pieceStart_, end.at)},
                               {{start.at, next.startDirection}, arcBetween(next, start.at, endOf(next).at)},
                               limit, parallelExtension * std::abs(toLeft_));

    if (piece.arc && joint.meets) {
      endArcAt(*piece.arc, piece.size, joint.direction);
    } else if (joint.extension > limit) {
      rows_.push_back(
          Row::centre(path_[piece.endRow].at, toLeft_ < 0 ? Sense::CounterClockwise : Sense::Clockwise));
      rows_.push_back(start);
    } else {
      if (piece.arc) rows_.push_back(end);
      extendStraight(piece, joint.extension);
      if (next.arc && !joint.meets) rows_.push_back(start);
    }
  }

  void extendStraight(const Piece& piece, float extension) {
    rows_.back().at = extpnt(rows_.back().at, extension, piece.endDirection);
    if (extension < -piece.size - tolern.coincidence) reportUndercut("OFFSHP: WARNING: UNDER CUT ON LINE");
  }

  /// Moves the end of the last arc to where it runs in the given direction.
  void endArcAt(const Arc& arc, float radius, Point direction) {
    const bool clockwise = arc.sense == Sense::Clockwise;
    const float growth = clockwise ? toLeft_ : -toLeft_;
    const Point outward = clockwise ? leftNormal(direction) : rightNormal(direction);
    rows_.back().at = extpnt(arc.centre, radius + growth, outward).withZ(rows_.back().at.z);
    if (-growth > radius + tolern.coincidence) reportUndercut("OFFSHP: WARNING: UNDER CUT ON ARC");
  }

  const PointList& path_;
  float toLeft_;
  PointList rows_;
  Point pieceStart_;
};

}  // namespace

void offshp(PointList& path, float width, bool closed) {
  remdup(path);
  if (path.count() <= 1 || std::abs(width) / 2 < tolern.coincidence) return;

  const PointList offset = Offsetter(path, -width / 2).build(closed);
  path.clear();
  for (const Row& row : offset) {
    if (path.empty() || !coincide3d(row.at, path.back().at)) path.push_back(row);
  }
}

bool offsetQuietly(PointList& path, float width, bool closed) {
  CMDL.offsetQuiet = 1;
  CMDL.offsetFailed = 0;
  offshp(path, width, closed);
  CMDL.offsetQuiet = 0;
  return CMDL.offsetFailed == 0;
}

void flatten(PointList& path) {
  for (Row& row : path) row.at.z = 0;
}

}  // namespace dorvinal
