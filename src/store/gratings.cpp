/*
 * Holds the grating tables and hands out their rows, which count from 1. `forEachColumn` names the
 * columns of the material and piece tables, and both zeroing and copying a row go through it. A
 * new column must be added there too, or its rows would keep stale values.
 */
#include "store/gratings.h"

namespace dorvinal {

GratingRecords pelva;
GratingMaterials xmlmat;
GratingPieces xmlpec;

namespace {

template <class Visit>
void forEachColumn(GratingMaterials& t, Visit visit) {
  for (auto* ids : {&t.series, &t.surface, &t.alloy, &t.finish, &t.description, &t.quoteItemId}) visit(*ids);
  for (auto* reals : {&t.barWidth, &t.barHeight, &t.barSpacing, &t.crossWidth, &t.crossHeight,
                      &t.crossSpacing, &t.labelX, &t.labelY}) {
    visit(*reals);
  }
}

template <class Visit>
void forEachColumn(GratingPieces& t, Visit visit) {
  for (auto* integers : {&t.pieceHandle, &t.markPrefix, &t.markSuffix, &t.markValue, &t.barCount,
                         &t.crossCount, &t.quoteItemReference, &t.quantity}) {
    visit(*integers);
  }
  for (auto* reals : {&t.width, &t.length, &t.spacing, &t.endOpposite, &t.endLead}) visit(*reals);
}

template <class Columns>
void zeroRow(Columns& table, int row) {
  forEachColumn(table, [row](auto& column) { column[row] = 0; });
}

template <class Columns>
std::optional<int> addZeroRow(Columns& table) {
  // A full table gives nothing and keeps its count.
  if (table.count >= Columns::capacity) return std::nullopt;
  zeroRow(table, ++table.count);
  return table.count;
}

template <class Columns>
void copyFirstRowBehindLast(Columns& table) {
  // With 3 rows, row 1 is copied to row 4 and the count stays 3, so the next `add` overwrites the
  // copy. The columns need a place behind the last row for this, even when the table is full.
  if (table.count > 0) forEachColumn(table, [&](auto& column) { column[table.count + 1] = column[1]; });
}

}  // namespace

std::optional<int> GratingRecords::add() {
  if (count >= capacity) return std::nullopt;
  ++count;
  for (Text<20>& slot : records[count].entries) slot = "";
  edges[count] = {};
  taken[count] = 0;
  return count;
}

std::optional<int> GratingMaterials::add() { return addZeroRow(*this); }
void GratingMaterials::repeatFirstRow() { copyFirstRowBehindLast(*this); }

std::optional<int> GratingPieces::add() { return addZeroRow(*this); }
void GratingPieces::repeatFirstRow() { copyFirstRowBehindLast(*this); }

// Resetting the counts is enough, because `add` zeroes a row before handing it out. `pelva` is
// left alone.
void clearGratingTables() { xmlmat.count = xmlpec.count = 0; }

void blankEmptyGratingTables() {
  // The count stays 0, but whoever reads row 1 regardless finds zeros instead of values from
  // earlier use.
  if (xmlmat.count == 0) zeroRow(xmlmat, 1);
  if (xmlpec.count == 0) zeroRow(xmlpec, 1);
}

}  // namespace dorvinal
