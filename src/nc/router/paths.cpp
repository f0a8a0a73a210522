/*
 * Collects the router's moves into one open path and loads it when it is closed. Paths that go
 * through commit are also remembered, as the last polyline and in a growing box, from which the
 * part's outline and the frame are made at the end.
 */
#include "nc/router/paths.h"

#include "foundation/geometry/boxes.h"
#include "foundation/geometry/offshp.h"
#include "foundation/geometry/path_cleaning.h"
#include "foundation/geometry/tolerances.h"
#include "nc/cut_path.h"
#include "store/loaders.h"

namespace dorvinal::router {
namespace {

// The order matters: the ends are compared after offsetting and trimming have moved them.
void apply(const Finish& finish, PointList& path) {
  if (finish.offsetWidth) offshp(path, *finish.offsetWidth, false);
  if (finish.cutsLeads) remled(path);
  if (finish.closes && !coincide(path.front().at, path.back().at)) path.push_back({path.front().at});
}

}  // namespace

void Paths::close(const Finish& finish, Attributes attributes) {
  PointList& path = open_.rows();
  if (path.count() > 2) {
    // An overflowed path is incomplete, so it is loaded without any finish.
    if (!open_.overflowed()) apply(finish, path);
    commit(path, attributes);
  } else {
    loadPolyline(path, attributes);
  }
  open_.clear();
  feedSum_ = 0;
  moveCount_ = 0;
}

void Paths::commit(const PointList& path, Attributes attributes) {
  // A path that is not loaded changes neither the last polyline nor the box.
  if (!loadCutPath(path, attributes)) return;
  last_ = path;
  // Starting at a vertex keeps the origin out of the box.
  if (!box_) box_ = Box::around(path.front().at);
  admxmn(*box_, path);
}

std::optional<Point> Paths::loadOutline(std::optional<float> height) {
  if (last_.empty()) return std::nullopt;
  // Work on a copy, since remled changes the rows.
  PointList outline = last_;
  for (Row& row : outline) row.at.z = height.value_or(row.at.z);
  remled(outline);
  commit(outline, addedOutline);
  return outline.front().at;
}

void Paths::loadFrame() const {
  if (!box_) return;
  const Box& box = *box_;
  loadPolyline(
      PointList{{box.low()}, {{box.xmin, box.ymax}}, {box.high()}, {{box.xmax, box.ymin}}, {box.low()}},
      addedOutline);
}

}  // namespace dorvinal::router
