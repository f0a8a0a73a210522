#pragma once

#include "base/point_list.h"
#include "nc/text/dialects.h"

namespace dorvinal::textnc {

/// The side of the sheet that is being cut. Its number becomes the style of what is loaded.
enum class SheetSide { Top = 0, Bottom = 3, Any = 6 };

/// Follows the +++SIDE comments, and brings what is cut from either side into one drawing.
class Sides {
 public:
  /// Notes the side after a line of the first pass.
  void surveyLine();
  /// Notes the side after a line of the second pass.
  void readLine();
  SheetSide current() const { return current_; }

  /// Moves a path that was cut on a side from the machine's coordinates into the drawing's.
  void place(PointList& path, SheetSide side, const Setup& setup) const;

  /// In a SKALAR program for both sides, the first single segment on each side is a registration mark: the
  /// bottom's is laid over the top's. True when the segment was such a mark.
  bool takeRegistrationMark(const Line& segment, SheetSide side);

 private:
  bool bothSides() const { return topSeen_ && bottomSeen_; }

  bool topSeen_ = false, bottomSeen_ = false;
  SheetSide current_ = SheetSide::Any;
  bool changed_ = false;
  Point topMark_, topMarkDirection_;
  Affine registration_;
};

}  // namespace dorvinal::textnc
