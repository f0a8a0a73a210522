#pragma once

#include "readers/common/polyline_builder.h"

namespace dorvinal::apt {

/// Flattens a path and moves it sideways by half the width, to the right for a positive one.
void fixshp(PointList& path, float width);

/// The path that the tool is cutting. Moves with the tool up do not belong to it, but for the last one
/// before the plunge and the first one after the cut.
class ToolPath {
 public:
  /// Sets the height beyond which, on either side of the sheet, the tool is up.
  void setClearance(float height) { clearance_ = height; }

  /// True when the tool is up, and stays up on its way to the point: the path so far is complete.
  bool endsBefore(Point point) const;
  /// Appends a straight move.
  void add(Point point);
  /// Appends an arc; its start counts only when the path has no other.
  void add(const Arc& arc);

  /// Loads and empties the path; false when there was nothing to load.
  bool close(Attributes attributes);
  /// Empties the path.
  void discard() { path_.clear(); }
  /// The number of rows so far.
  int count() const { return path_.count(); }

 private:
  bool isUp(Point point) const { return std::abs(point.z) > clearance_; }

  PolylineBuilder path_;
  float clearance_ = 1.8F;
};

}  // namespace dorvinal::apt
