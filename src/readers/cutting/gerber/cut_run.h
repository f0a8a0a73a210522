#pragma once

#include <optional>

#include "base/codes.h"
#include "base/point_list.h"

namespace dorvinal::gerber {

/// The path of the knife since it last went down.
class CutRun {
 public:
  /// Forgets the path and starts a new one.
  void startAt(Point start);
  /// Cuts on to a point, about a centre if one is given, unless the knife is within the tolerance of it.
  void cutTo(Point point, std::optional<Row> centre, float tolerance);
  /// Takes the last move back and loads it as a line of its own. The first move of a run is only forgotten.
  void takeBack(Attributes attributes);
  /// Takes the notches out of a closed run, which then starts where it ends.
  void removeNotches();
  /// Loads a run that is not empty, compressed if the settings ask for it.
  void load(Attributes attributes) const;

  Point start() const { return start_; }
  /// Where the knife is.
  Point end() const { return empty() ? start_ : rows_.back().at; }
  /// True while the knife has not moved.
  bool empty() const { return rows_.empty(); }

 private:
  Point start_;
  PointList rows_;  ///< Behind the start. The last one is always a vertex.
};

}  // namespace dorvinal::gerber
