#pragma once

#include <optional>

#include "shapes/sort_tables.h"

namespace dorvinal {

/// Chooses the lead-in endpoints at which shapes start, and so the order of the shapes: in the order of the
/// drawing for a negative mode, else row by row across the sheet.
class StartChoice {
 public:
  /// The bits of a `CMDL.leadInMode` that is not negative.
  enum Bit {
    LargestRowFirst = 1,
    FromLargerSide = 2,  ///< Within a row.
    RowsOfEqualY = 4,    ///< Else of equal x.
    Serpentine = 8,      ///< Every new row changes the side.
  };

  StartChoice(const EndpointClass& leadIn, int mode);

  /// The next free endpoint; nothing when all are used.
  std::optional<int> nxldin();

 private:
  /// The smallest and the largest rank across the rows among some free positions.
  struct RankRange {
    int smallest, largest;
  };

  bool has(Bit bit) const { return (mode_ & bit) != 0; }
  std::optional<int> highestFree();
  std::optional<int> nextInRow();
  RankRange ranksIn(SortedAxis::Window row) const;
  void forget(int position);

  static RankRange united(RankRange a, RankRange b);
  static const RankRange noRanks;

  const EndpointClass& leadIn_;
  int mode_;
  const SortedAxis& rows_;
  const SortedAxis& across_;
  int passed_ = 0;  ///< A used endpoint never becomes free, so each search goes on where the last one ended.
  bool fromLargerSide_;
  int lastRow_ = 0;        ///< The first position of the row of the last choice.
  List<RankRange> ranks_;  ///< A segment tree over the positions. Used ones leave it as they are met.
};

}  // namespace dorvinal
