#include "shapes/closure.h"

#include <algorithm>
#include <utility>

#include "foundation/geometry/tolerances.h"
#include "foundation/line_kinds.h"
#include "foundation/tables/box_tree.h"
#include "run/messages.h"
#include "run/options.h"
#include "shapes/conlis.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

bool endsMeet(int endpoint) { return coincide(entryPoint(endpoint), exitPoint(endpoint), tolern.chainStart); }

bool isFullCircle(int slot) { return isArc(lnwork.geometryType[slot]) && endsMeet(beginOf(slot)); }

/// Reaches the boxes that are neither wholly inside nor wholly outside a thin ring around a circle.
auto onRing(Point centre, float radius) {
  return [=](const Box& box) {
    const float nearest = length(BoxTree::gap(box, centre));
    if (!(nearest - radius <= tolern.chainStart)) return false;
    // The box of an end is a point, as far from the centre as it is near.
    if (box.xmin == box.xmax && box.ymin == box.ymax) return radius - nearest <= tolern.chainStart;
    const Point farthest{std::max(box.xmax - centre.x, centre.x - box.xmin),
                         std::max(box.ymax - centre.y, centre.y - box.ymin)};
    return radius - length(farthest) <= tolern.chainStart;
  };
}

/// The ends that a circle's seam may move to. A search gives the lowest number among the ends that it
/// reaches. Ends so few that a tree would not pay are tried in turn, which finds the same: a tree leaves
/// out only what its boxes rule out, and its boxes hold all their ends unless one is not a number.
class SeamEnds {
 public:
  explicit SeamEnds(List<BoxTree::Item> ends) : ends_(std::move(ends)) {
    constexpr int fewestForTree = 32;
    const auto holdsNumbers = [](const BoxTree::Item& end) { return end.box.holdsNumbers(); };
    if (ends_.count() >= fewestForTree || !std::ranges::all_of(ends_, holdsNumbers)) {
      tree_ = BoxTree(std::exchange(ends_, {}));
    }
  }

  template <class Reaches>
  std::optional<int> lowest(Reaches reaches) const {
    if (!tree_.empty()) return tree_.lowest(reaches);
    // The ends are listed by ascending number.
    for (const BoxTree::Item& end : ends_) {
      if (reaches(end.box)) return end.number;
    }
    return std::nullopt;
  }

 private:
  List<BoxTree::Item> ends_;
  BoxTree tree_;
};

void moveSeam(int circle, const SeamEnds& ends) {
  const Point seam = lnwork.point(beginOf(circle));
  const Point centre = circul.centre(lnwork.itemIndex[circle]);
  const auto touching = ends.lowest(onRing(centre, distance(centre, seam)));
  if (!touching || ends.lowest(BoxTree::within(seam, tolern.chainStart))) return;
  for (const int end : {beginOf(circle), endOf(circle)}) {
    lnwork.setPoint(end, lnwork.point(*touching).withZ(lnwork.z[end]));
  }
}

/// The search for a shape's loop, which may be tried with one tolerance after another.
class LoopSearch {
 public:
  explicit LoopSearch(int shape)
      : shape_(shape), first_(conlis.chainStart[shape]), last_(conlis.chainEnd(shape) - 1) {
    while (first_ <= last_ && ponseg(conlis.chain[first_])) ++first_;
    while (last_ > first_ && ponseg(conlis.chain[last_])) --last_;
  }

  bool shpcls(float tolerance) {
    const auto loop = find(tolerance);
    conlis.loopFirst[shape_] = toShort(loop ? loop->first : conlis.chainEnd(shape_));
    conlis.loopEnd[shape_] = toShort(loop ? loop->last + 1 : conlis.chainEnd(shape_));
    return loop.has_value();
  }

 private:
  /// Chain positions, both included.
  struct Run {
    int first, last;
  };

  std::optional<Run> find(float tolerance) {
    if (first_ > last_) return std::nullopt;
    if (coincide(exitPoint(conlis.chain[last_]), entryPoint(conlis.chain[first_]), tolerance)) {
      return Run{first_, last_};
    }
    if (exits_.empty()) indexExits();
    for (int position = first_; position <= last_; ++position) {
      const int entry = conlis.chain[position];
      if (ponseg(entry)) continue;
      const auto last = exits_.highest(BoxTree::within(entryPoint(entry), tolerance));
      if (last && *last >= position && !isSpeck({position, *last}, tolerance)) return Run{position, *last};
    }
    return std::nullopt;
  }

  void indexExits() {
    List<BoxTree::Item> exits;
    for (int position = first_; position <= last_; ++position) {
      const int entry = conlis.chain[position];
      if (!ponseg(entry)) exits.push_back({Box::around(exitPoint(entry)), position});
    }
    exits_ = BoxTree(std::move(exits));
  }

  /// The ends of any edge shorter than the tolerance meet, but that makes no loop.
  bool isSpeck(Run run, float tolerance) {
    if (boxes_.empty()) measureEntries();
    Box box = boxes_[run.first - first_];
    for (int position = run.first; position <= run.last; ++position) {
      box = box.united(boxes_[position - first_]);
      if (box.width() > 2 * tolerance || box.height() > 2 * tolerance) return false;
    }
    return true;
  }

  void measureEntries() {
    PointList path;
    for (int position = first_; position <= last_; ++position) {
      path.assign(1, Row{entryPoint(conlis.chain[position])});
      appendEntry(path, conlis.chain[position]);
      boxes_.push_back(extentsOf(path));
    }
  }

  int shape_;
  int first_, last_;  ///< The chain without the lines of no length at its ends.
  BoxTree exits_;
  List<Box> boxes_;
};

bool findLoop(int shape) {
  LoopSearch search(shape);
  float tolerance = tolern.chainStart;
  while (!search.shpcls(tolerance)) {
    tolerance *= 2;
    if (!(tolerance > 0 && tolerance < tolern.closingGap)) return false;
  }
  return true;
}

bool shouldClose(int shape) {
  if (openly(firstKind(shape)) || option(Option::Quiet)) return false;
  return CMDL.autoTooling == 0 || nsting(firstKind(shape)) || nsting(lastKind(shape));
}

void reportOpen(int shape) {
  const Point end = entryPoint(conlis.firstEntry(shape)).withZ(0);
  warn(join("CAD2TVS: WARNING SHAPE NUMBER", intField(shape, 6), " DOES NOT CLOSE."));
  warn(join("        AT ENDPOINT", messageField(end.x), messageField(end.y)));
  warn("        WILL REJECT IT FROM DEPTH CALCULATIONS");

  // Layer mode has no extras: the marks would be filed as lead-in work, over the compacted store.
  if (CMDL.layerMode != 0) return;
  constexpr Attributes mark{.layer = LineKind::readyExtra, .colour = 12, .style = 251};
  loadCircle(end, tolern.markSize, mark);
  loadLine(end, end, mark);
}

}  // namespace

void brkcir() {
  List<int> circles;
  for (int slot = 1; slot <= lnwork.slotCount(); ++slot) {
    if (isFullCircle(slot)) circles.push_back(slot);
  }
  if (circles.empty()) return;

  List<BoxTree::Item> ends;
  ends.reserve(endOf(lnwork.slotCount() - circles.count()));
  for (int slot = 1, nextCircle = 0; slot <= lnwork.slotCount(); ++slot) {
    if (nextCircle < circles.count() && circles[nextCircle] == slot) {
      ++nextCircle;
      continue;
    }
    for (const int end : {beginOf(slot), endOf(slot)}) ends.push_back({Box::around(lnwork.point(end)), end});
  }
  const SeamEnds seamEnds(std::move(ends));
  for (const int circle : circles) moveSeam(circle, seamEnds);
}

bool ponseg(int endpoint) {
  return lnwork.geometryType[slotOf(endpoint)] == Geometry::Line && endsMeet(endpoint);
}

bool shpcls(int shape, float tolerance) { return LoopSearch(shape).shpcls(tolerance); }

void closeShapes() {
  for (int shape = conlis.singleCount + 1; shape <= conlis.shapeCount; ++shape) {
    if (!findLoop(shape) && shouldClose(shape)) reportOpen(shape);
  }
}

bool closed(int shape) {
  return conlis.loopFirst[shape] < conlis.chainEnd(shape) &&
         coincide(exitPoint(conlis.chain[conlis.loopEnd[shape] - 1]),
                  entryPoint(conlis.chain[conlis.loopFirst[shape]]), tolern.closingGap);
}

}  // namespace dorvinal
