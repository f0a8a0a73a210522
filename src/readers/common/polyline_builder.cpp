/*
 * Gathers the rows of a path and loads them as one entity, after which the builder is empty for
 * the next path. The begin point is not among the rows; in `loadFrom` and `loadCompressedFrom` the
 * last row serves as the end point. A path without rows between its ends becomes a line in
 * `loadBetween`, but `loadAsPolyline` still hands it to the row store.
 */
#include "readers/common/polyline_builder.h"

#include "foundation/geometry/tolerances.h"
#include "run/settings.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

/// Enough that the store refuses what is left when the last row has become the end.
constexpr int mostRows = Polylines::rowCapacity + 2;

}  // namespace

void PolylineBuilder::add(const Row& row) {
  // Only the last row is compared, and its code must match too, so a centre at the same place as
  // the point before it is kept.
  const bool repeats = !empty() && rows_.back().code == row.code && coincide3d(rows_.back().at, row.at);
  if (!repeats && !overflowed()) rows_.push_back(row);
}

void PolylineBuilder::addArc(Point centre, Sense sense, Point end) {
  add(Row::centre(centre, sense));
  add(end);
}

void PolylineBuilder::clear() { rows_.clear(); }

void PolylineBuilder::compressBetweenEnds(const CompressionTolerances& tolerances) {
  if (empty() || overflowed()) return;
  const PointList path = compre(rows_, tolerances);
  clear();
  // Both ends belong to the entity and not to its rows: a path of five leaves three, and one of
  // two leaves none.
  if (path.count() > 2) rows_.assign(path.begin() + 1, path.end() - 1);
}

void PolylineBuilder::loadFrom(Point begin, Attributes attributes) {
  if (empty()) return;
  const Point end = rows_.back().at;
  rows_.pop_back();
  loadBetween(begin, end, attributes);
}

void PolylineBuilder::loadBetween(Point begin, Point end, Attributes attributes) {
  if (empty()) return loadLine(begin, end, attributes);
  loadAsPolyline(begin, end, attributes);
}

void PolylineBuilder::loadAsPolyline(Point begin, Point end, Attributes attributes) {
  if (const auto polyline = loadRows(rows_)) loadse({begin, end, Geometry::Polyline, *polyline, attributes});
  clear();
}

void PolylineBuilder::loadCompressedFrom(Point begin, const CompressionTolerances& tolerances,
                                         Attributes attributes) {
  // An overfull path goes uncompressed to `loadFrom`, before the begin point is put among its
  // rows.
  if (empty() || overflowed()) return loadFrom(begin, attributes);
  const Point end = rows_.back().at;
  // Compression needs the whole path, so the begin point joins the rows and is taken off again
  // afterwards.
  rows_.insert(rows_.begin(), Row{begin});
  compressBetweenEnds(tolerances);
  loadAsPolyline(begin, end, attributes);
}

bool PolylineBuilder::overflowed() const { return count() >= mostRows; }

CompressionTolerances importTolerances(float scale) {
  const float forArcs = scale * CMDL.compressionTolerances[CompressionSlot::outerArcs];
  const float forLines = scale * CMDL.compressionTolerances[CompressionSlot::outerLines];
  // A line setting of 0.003 at scale 1 gives 0.001 twice; an arc setting of 0.003 gives 0.0015.
  return {forLines / 3, forLines / 3, forArcs / 2};
}

void replaceLastPolyline(const PointList& rows) {
  // Lowering the count frees the last polyline's place for the new rows; when `add` refuses them,
  // the count goes back up.
  --spline.polyCount;
  if (!spline.add(rows)) ++spline.polyCount;
}

}  // namespace dorvinal
