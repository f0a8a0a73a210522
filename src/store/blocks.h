#pragma once

#include <cstdint>

#include "base/point.h"
#include "base/table.h"
#include "base/text.h"

namespace dorvinal {

/// The blocks of a drawing, and which of them is being defined or inserted. The groups of an IGES file
/// use `pointCount`, `baseX`, `baseY` and `currentBlock`; their member lists are the reader's own.
struct Blocks {
  static constexpr int capacity = 10000;

  Table<Text<28>, capacity> name;
  Table<float, capacity> baseX, baseY, baseZ;
  Table<std::int32_t, capacity> first, last;  ///< The block's entries, as `Extras::blockEntry` counts them.
  Table<std::int16_t, capacity> pointCount;   ///< The points of a group that `transv` has moved.
  std::int32_t count;
  std::int32_t inBlock;         ///< A definition is being read: its entities are stored as they come.
  std::int32_t currentBlock;    ///< The group whose entities are being loaded, or 0.
  std::int32_t insertId;        ///< The block that is being inserted, or 0.
  std::int32_t insertSequence;  ///< Counts the insertions of the file.
  Text<28> partBlockName;       ///< The block that the part being packed came from.

  Point base(int block) const { return {baseX[block], baseY[block], baseZ[block]}; }
  void setBase(int block, Point p) { baseX[block] = p.x, baseY[block] = p.y, baseZ[block] = p.z; }
};

extern "C" Blocks blocks;

}  // namespace dorvinal
