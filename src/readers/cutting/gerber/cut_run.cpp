/*
 * Collects the moves of one cut and loads them as a line or a polyline. The start is kept outside
 * `rows_`, and an arc's centre goes directly ahead of the vertex that the arc leads to.
 */
#include "readers/cutting/gerber/cut_run.h"

#include <span>

#include "foundation/geometry/tolerances.h"
#include "readers/common/polyline_builder.h"
#include "readers/cutting/gerber/cmpnch.h"
#include "run/settings.h"
#include "store/loaders.h"

namespace dorvinal::gerber {
namespace {

/// Compresses the rows between a run's ends. A centre at either end of them has only one of its arc's
/// vertices among them, so it stays out.
PointList compressed(std::span<const Row> rows) {
  const std::size_t leading = rows.front().isCentre() ? 1 : 0;
  const std::size_t trailing = rows.back().isCentre() ? 1 : 0;
  // Also covers a lone centre, which counts as leading and trailing at once.
  if (rows.size() <= leading + trailing) return {rows.begin(), rows.end()};
  PointList result;
  result.append(rows.first(leading));
  result.append(compre(rows.subspan(leading, rows.size() - leading - trailing), importTolerances()));
  result.append(rows.last(trailing));
  return result;
}

}  // namespace

void CutRun::startAt(Point start) {
  start_ = start;
  rows_.clear();
}

void CutRun::cutTo(Point point, std::optional<Row> centre, float tolerance) {
  if (coincide(point, end(), tolerance)) return;
  if (centre) rows_.push_back(*centre);
  rows_.push_back({point});
}

void CutRun::takeBack(Attributes attributes) {
  if (empty()) return;
  const Point tip = end();
  rows_.pop_back();
  // An arc's centre has to go with its vertex, or the rows would end in a centre.
  if (!empty() && rows_.back().isCentre()) rows_.pop_back();
  if (!empty()) loadLine(tip, end(), attributes);
}

void CutRun::removeNotches() {
  cmpnch(rows_);
  // The old end may have been a notch's tip. `cmpnch` never removes two neighbours, so a row is
  // left to start from.
  start_ = end();
}

void CutRun::load(Attributes attributes) const {
  // Needs at least one row; a single move leaves nothing between and becomes a line.
  const auto between = std::span(rows_).first(rows_.size() - 1);
  if (between.empty()) return loadLine(start_, end(), attributes);
  const auto polyline = CMDL.compressOnImport != 0 ? loadRows(compressed(between)) : loadRows(between);
  if (polyline) loadse({start_, end(), Geometry::Polyline, *polyline, attributes});
}

}  // namespace dorvinal::gerber
