#pragma once

#include <optional>

#include "base/box.h"
#include "readers/common/polyline_builder.h"

namespace dorvinal::router {

/// How a path is turned into an outline before it is loaded.
struct Finish {
  std::optional<float> offsetWidth;  ///< For `offshp`.
  bool cutsLeads = false;
  bool closes = false;  ///< A path whose ends differ is led back to its start.
};

/// The path that the router is cutting, and what the end of the program needs to know of the earlier ones.
/// That is kept as it was programmed: the store's copy has already been scaled.
class Paths {
 public:
  /// Appends a row to the open path.
  void add(const Row& row) { open_.add(row); }
  /// Counts a move of the open path.
  void noteFeed(float feed) { feedSum_ += feed, ++moveCount_; }

  /// True when there is an open path.
  bool isOpen() const { return !open_.empty(); }
  /// The mean feed of the open path's moves.
  float meanFeed() const { return feedSum_ / static_cast<float>(moveCount_); }
  /// Loads and empties the open path. One of two rows or fewer is a line, and gets no finish.
  void close(const Finish& finish, Attributes attributes);

  /// Loads the last polyline once more, without its leads, as the outline of the part, and gives the
  /// point at which that begins. Nothing when there is no polyline.
  std::optional<Point> loadOutline(std::optional<float> height);
  /// Loads the rectangle around the vertices of all polylines, if there are any.
  void loadFrame() const;

 private:
  void commit(const PointList& path, Attributes attributes);

  PolylineBuilder open_;
  float feedSum_ = 0;
  int moveCount_ = 0;
  PointList last_;
  std::optional<Box> box_;
};

/// The attributes of what the reader adds to a program to make a part of it.
inline constexpr Attributes addedOutline{LineKind::contour, 15, 15};

}  // namespace dorvinal::router
