#include "foundation/geometry/path_cleaning.h"

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/boxes.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/intersections.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/tables/box_tree.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

/// True for a plain vertex through which the path runs straight on, rather than turning or doubling back.
bool isNeedless(const Row& before, const Row& vertex, const Row& after) {
  if (before.code != 0 || vertex.code != 0 || after.code != 0) return false;
  const bool inLine = mhit3d(before.at, vertex.at, after.at, tolern.coincidence) <= tolern.coincidence;
  if (!inLine) return false;
  const float opening = arcang({before.at, vertex.at, after.at, Sense::CounterClockwise});
  return !equalt(opening < tolern.coincidence ? opening + twoPi : opening, twoPi);
}

/// The rows from `first` to `last`.
struct Stretch {
  int first, last;
};

/// The first vertex to which the path comes back, and the row at which it first does.
std::optional<Stretch> closingPair(const PointList& path) {
  List<BoxTree::Item> vertices;
  for (int row = 0; row < path.count(); ++row) {
    if (!path[row].isCentre()) vertices.push_back({Box::around(path[row].at), row});
  }
  const BoxTree tree(vertices);
  for (const BoxTree::Item& vertex : vertices) {
    const Point point = path[vertex.number].at;
    const auto again = tree.lowest(BoxTree::within(point, tolern.coincidence), [&](int row) {
      return row > vertex.number && coincide3d(point, path[row].at);
    });
    if (again) return Stretch{vertex.number, *again};
  }
  return std::nullopt;
}

/// Looks for the first element of a stretch that a later one crosses. Elements go by their start rows.
class CrossingSearch {
 public:
  CrossingSearch(PointList& path, Stretch stretch) : path_(path), stretch_(stretch) {}

  /// Cuts both elements at their crossing and gives the loop between; the whole stretch when there is none.
  Stretch cutLoop() {
    List<BoxTree::Item> elements;
    for (int row = stretch_.first; row < stretch_.last; ++row) {
      if (!path_[row].isCentre() && endOf(row) <= stretch_.last) elements.push_back({reachOf(row), row});
    }
    const BoxTree tree(elements);
    for (const BoxTree::Item& element : elements) {
      const int early = element.number;
      const auto late = tree.lowest(BoxTree::overlapping(element.box),
                                    [&](int row) { return row >= endOf(early) && crossing(early, row); });
      if (late) return cutAt(crossing(early, *late).first(), early, *late);
    }
    return stretch_;
  }

 private:
  bool isArc(int element) const { return path_[element + 1].isCentre(); }
  int endOf(int element) const { return element + (isArc(element) ? 2 : 1); }
  Line lineOf(int element) const { return {path_[element].at, path_[element + 1].at}; }
  Arc arcOf(int element) const { return arcAt(path_, element + 1); }

  /// The box by which the intersection routines reject an element.
  Box reachOf(int element) const {
    return isArc(element) ? circleBox(arcOf(element)).grown(tolern.coincidence) : segmax(lineOf(element));
  }

  /// Two arcs are never tested, nor two lines in a row.
  Hits intersect(int early, int late) const {
    if (isArc(early)) return isArc(late) ? Hits{} : arlint(arcOf(early), lineOf(late));
    if (isArc(late)) return arlint(arcOf(late), lineOf(early));
    return late > early + 1 ? linint(lineOf(early), lineOf(late)) : Hits{};
  }

  /// Where two elements meet, apart from an end that they share.
  Hits crossing(int early, int late) const {
    const float near = 2 * tolern.coincidence;
    Hits hits = intersect(early, late);
    if (late == endOf(early)) dropSharedEnd(hits, {late, late}, near, near);
    if (early == stretch_.first && endOf(late) == stretch_.last)
      dropSharedEnd(hits, stretch_, near, tolern.coincidence);
    return hits;
  }

  /// Drops the first hit, and then the last, when it lies within its tolerance of both rows.
  void dropSharedEnd(Hits& hits, Stretch rows, float firstTolerance, float lastTolerance) const {
    const auto isShared = [&](Point hit, float tolerance) {
      return coincide(hit, path_[rows.first].at, tolerance) && coincide(hit, path_[rows.last].at, tolerance);
    };
    if (hits && isShared(hits.first(), firstTolerance)) {
      hits.points[0] = hits.last();
      --hits.count;
    }
    if (hits && isShared(hits.last(), lastTolerance)) --hits.count;
  }

  /// An element that the cut shrinks to nothing is left out of the loop.
  Stretch cutAt(Point point, int early, int late) {
    for (const int row : {early, endOf(late)}) path_[row].at = point.withZ(path_[row].at.z);
    return {coincide(point, path_[endOf(early)].at) ? endOf(early) : early,
            coincide(point, path_[late].at) ? late : endOf(late)};
  }

  PointList& path_;
  Stretch stretch_;
};

}  // namespace

void remdup(PointList& path) {
  remarc(path);
  if (path.count() < 2) return;

  int kept = 0;
  for (int next = 1; next < path.count(); ++next) {
    const Row row = path[next];
    if (row.code == path[kept].code && coincide3d(row.at, path[kept].at)) continue;
    if (kept == 0 || !isNeedless(path[kept - 1], path[kept], row)) ++kept;
    path[kept] = row;
  }
  path.resize(kept + 1);
}

void remled(PointList& path) {
  remdup(path);
  if (path.empty()) return;
  for (int row = 1; row + 1 < path.count(); ++row) {
    if (path[row].isCentre()) path[row].at = fixarc(path[row - 1].at, path[row].at, path[row + 1].at);
  }

  const int lastRow = path.count() - 1;
  Stretch loop = closingPair(path).value_or(Stretch{0, lastRow});
  const bool leadsFound = loop.first > 0 || loop.last < lastRow;
  if (!leadsFound || !CMDL.inputTypeCode.is("BFZ", "bfz")) loop = CrossingSearch(path, loop).cutLoop();
  path.resize(loop.last + 1);
  path.erase(path.begin(), path.begin() + loop.first);

  // Ends that differ in only one of x and y stay open.
  const Point start = path.front().at;
  const Point end = path.back().at;
  if (CMDL.inputTypeCode.is("NC") && !equalt(start.x, end.x) && !equalt(start.y, end.y))
    path.push_back({start});
}

}  // namespace dorvinal
