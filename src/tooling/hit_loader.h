#pragma once

#include "base/codes.h"
#include "tooling/pt2pun.h"

namespace dorvinal {

/// Loads the outlines of one input file's hits into the entity store.
class HitLoader {
 public:
  /// How an outline of a single point is loaded.
  enum class LonePoint { AsPoint, AsEmptyPolyline };

  explicit HitLoader(LonePoint lonePoint = LonePoint::AsPoint) : lonePoint_(lonePoint) {}

  /// Loads a hit's outline as a closed polyline and gives its number of rows. One that the polyline store
  /// cannot take becomes a point at the hit, and is reported.
  int load(const Hit& hit, Attributes attributes);

  /// Says, once per file, that the polyline store is full.
  void reportFullStore();

  /// The special outlines of this file, for a caller that needs `pt2pun` or `rdspec` itself.
  SpecialOutlines& specials() { return specials_; }

 private:
  SpecialOutlines specials_;
  LonePoint lonePoint_;
  bool reportedFull_ = false;
};

}  // namespace dorvinal
