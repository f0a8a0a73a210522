#pragma once

#include "base/codes.h"
#include "base/point_list.h"
#include "foundation/geometry/compre.h"

namespace dorvinal {

/// Collects the rows of a polyline and loads them. The rows are its own until then, so other entities may
/// be loaded meanwhile, and a polyline that the store drops leaves nothing behind. One that is too long for
/// the store is reported and not loaded at all. Each way of loading leaves the builder empty.
///
/// A reader that joins corners needs the store's pending rows, and uses `lodspl` instead.
class PolylineBuilder {
 public:
  /// Appends a row unless it repeats the last one.
  void add(const Row& row);
  /// Appends a vertex unless it repeats the last row.
  void add(Point vertex) { add(Row{vertex}); }
  /// Appends an arc that starts at the last vertex.
  void addArc(Point centre, Sense sense, Point end);

  bool empty() const { return rows_.empty(); }
  int count() const { return rows_.count(); }
  /// The rows so far, which the reader may also edit.
  PointList& rows() { return rows_; }
  const PointList& rows() const { return rows_; }
  void clear();
  /// Compresses rows that include the two ends of their path, and keeps those that then lie between them.
  /// Rows that are too many stay as they are, to be refused.
  void compressBetweenEnds(const CompressionTolerances& tolerances);
  /// True when rows have been lost. A reader must not shorten such a path, or the store would take it.
  bool overflowed() const;

  /// Loads a polyline from `begin` through the rows, the last of which is its end. A single row gives a
  /// line, and none gives nothing.
  void loadFrom(Point begin, Attributes attributes);
  /// Loads a polyline that has all the rows between its ends; a line when there are none.
  void loadBetween(Point begin, Point end, Attributes attributes);
  /// The same for a path that stays a polyline even when cleaning has left it no rows.
  void loadAsPolyline(Point begin, Point end, Attributes attributes);
  /// Like `loadFrom`, after compressing the path from `begin` on. It stays a polyline.
  void loadCompressedFrom(Point begin, const CompressionTolerances& tolerances, Attributes attributes);

 private:
  PointList rows_;
};

/// The tolerances with which the point runs of curves and cutter paths are compressed as they are read.
/// `scale` turns the run's units into those of the file.
CompressionTolerances importTolerances(float scale = 1);

/// Gives the store's last polyline other rows. It keeps its own when the new ones do not fit.
void replaceLastPolyline(const PointList& rows);

}  // namespace dorvinal
