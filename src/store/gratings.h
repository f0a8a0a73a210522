#pragma once

#include <cstdint>
#include <optional>

#include "base/table.h"
#include "base/text.h"
#include "run/input_kind.h"

// What the readers learn about gratings, for the part matcher. Texts in `xmlmat` and `xmlpec` are numbers
// of the string pool, 0 where nobody gave one.

namespace dorvinal {

/// The grating and panel records of a drawing's extended data.
struct GratingRecords {
  static constexpr int capacity = 10000;
  /// The values of one record, in the order of its keys.
  using Slots = Table<Text<20>, 25>;
  /// What the alignment of a panel has found.
  struct Edges {
    std::int32_t topEdgeFound, bottomEdgeFound;
  };

  Table<Slots, capacity> records;
  std::int32_t count;
  Text<40> gratingType;  ///< The drawing's last grating-type note.
  Table<Edges, capacity> edges;
  Table<std::int32_t, capacity> taken;  ///< A part has been matched with the record.

  /// Appends a blank record and gives its number; nothing, and no message, when the table is full.
  std::optional<int> add();
};

/// The grating materials of a job.
struct GratingMaterials {
  static constexpr int capacity = 500;
  /// One row more, for the copy of row 1 that the quote reader leaves behind the last.
  template <class T>
  using Column = Table<T, capacity + 1>;

  Column<std::int32_t> series, surface, alloy, finish, description, quoteItemId;
  Column<float> barWidth, barHeight, barSpacing;        ///< Of the bearing bars.
  Column<float> crossWidth, crossHeight, crossSpacing;  ///< Of the cross bars.
  Column<float> labelX, labelY;                         ///< Where the text that made the row stands.
  std::int32_t count;

  /// Appends a row of zeros and gives its number; nothing, and no message, when the table is full.
  std::optional<int> add();
  /// Copies row 1 behind the last row of a table that has rows.
  void repeatFirstRow();
};

/// The pieces of a grating quote.
struct GratingPieces {
  static constexpr int capacity = 1000;
  template <class T>
  using Column = Table<T, capacity + 1>;

  Column<std::int32_t> pieceHandle;  ///< The ids of the piece's regions, separated by "|".
  Column<std::int32_t> markPrefix, markSuffix, markValue;
  Column<std::int32_t> barCount, crossCount;
  Column<std::int32_t> quoteItemReference;  ///< The `quoteItemId` of its material.
  Column<std::int32_t> quantity;
  Column<float> width, length, spacing, endOpposite, endLead;
  std::int32_t count;

  /// Appends a row of zeros and gives its number; nothing, and no message, when the table is full.
  std::optional<int> add();
  /// Copies row 1 behind the last row of a table that has rows.
  void repeatFirstRow();
};

extern "C" GratingRecords pelva;
extern "C" GratingMaterials xmlmat;
extern "C" GratingPieces xmlpec;

/// Empties `xmlmat` and `xmlpec`, whose texts do not outlive the string pool.
void clearGratingTables();
/// Zeroes row 1 of each of the two tables that has no rows, where an earlier drawing may have left values.
void blankEmptyGratingTables();

/// True for the input kinds that take their grating materials from the texts of the drawing.
inline bool takesMaterialsFromDrawing() { return inputKindIs(63, 66, 67, 72, 73); }

}  // namespace dorvinal
