/*
 * Works out which shape lies in which, and the order of the shapes, by testing them against one
 * another. nesting() first lets the closed outlines claim what they hold, then finds fathers for
 * texts, other kinds and extras, and finally builds the order. The steps must keep this sequence,
 * because the later ones judge by the depth that the claims have produced. An even depth is
 * material and an odd one a hole; a father of 0 means none, and a negative one marks a shape as
 * never output.
 */
#include <algorithm>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/boxes.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/line_kinds.h"
#include "foundation/tables/searches.h"
#include "run/options.h"
#include "shapes/closure.h"
#include "shapes/conlis.h"
#include "shapes/inside.h"
#include "support/plain_import.h"

namespace dorvinal::testing::plain {
namespace {

bool isNestable(int shape) { return nsting(firstKind(shape)) || nsting(lastKind(shape)); }
float boxArea(const Box& box) { return box.width() * box.height(); }
// Gives 0 for all shapes when the option is off, so that comparisons of blocks then always
// succeed.
int blockOf(int shape) {
  return option(Option::NestWithinBlock) ? adlnwk.blockId[conlis.firstSlot(shape)] : 0;
}
int blockOfExtra(int entry) { return option(Option::NestWithinBlock) ? extra.blockId[entry] : 0; }

bool encloses(int shape, Point point) {
  Crossings ys{ScanLine::vertical(point.x)};
  Crossings xs{ScanLine::horizontal(point.y)};
  for (int position = conlis.loopFirst[shape]; position < conlis.loopEnd[shape]; ++position) {
    const int entry = conlis.chain[position];
    PointList path = storeItems.path(entityAt(slotOf(entry)));
    if (!isBegin(entry)) reversePath(path);
    const int next = position + 1 < conlis.loopEnd[shape] ? position + 1 : conlis.loopFirst[shape];
    // Pulls the end of the entry onto the start of the next, the last one's onto the first, so
    // that small gaps cannot spoil the count of crossings.
    path.back().at = entryPoint(conlis.chain[next]);
    const auto cross = [&](const auto& piece) { upints(piece, ys, xs); };
    forEachPiece(quaexp(path), cross, cross);
  }
  for (Crossings* crossings : {&xs, &ys}) {
    crossings->closeContour();
    std::ranges::sort(crossings->values);
    remdp(crossings->values);
  }
  const bool a = after(point.x, xs.values) % 2 == 1;
  const bool b = after(point.y, ys.values) % 2 == 1;
  const int nX = xs.values.count();
  const int nY = ys.values.count();
  // A closed contour crosses a line an even number of times, so a scan with an odd count is
  // ignored, and two odd counts give false. When both are even but disagree, the scan with fewer
  // crossings decides: with nX = 4 and nY = 2 the answer is b. Equal counts give false.
  if (nX % 2 == 1) return nY % 2 == 0 && b;
  if (nY % 2 == 1 || a == b) return a;
  return nX > nY ? b : nX < nY && a;
}

bool touches(int shape, Point point) {
  return std::ranges::any_of(conlis.entries(shape), [&](int entry) {
    return std::ranges::any_of(storeItems.path(entityAt(slotOf(entry))),
                               [&](const Row& row) { return !row.isCentre() && coincide(row.at, point); });
  });
}

bool inside(int outline, int shape, Point point, bool mayTouch) {
  return rctint(conlis.box[shape].grown(tolern.coincidence), conlis.box[outline]) &&
         ((mayTouch && touches(outline, point)) || encloses(outline, point));
}

// A text is judged by its start alone, and an open or non-nestable shape needs just one end
// inside. A closed nestable shape must have its start, its end and a point halfway along inside,
// so one that merely begins within the outline is not claimed.
bool holds(int outline, int shape) {
  const auto at = [&](int entry, Point point) {
    return inside(outline, shape, point, isTextShape(shape) || coincide(entryPoint(entry), exitPoint(entry)));
  };
  const bool start = at(conlis.firstEntry(shape), entryPoint(conlis.firstEntry(shape)));
  const bool end = at(conlis.lastEntry(shape), exitPoint(conlis.lastEntry(shape)));
  if (isTextShape(shape)) return start;
  if (!closed(shape) || !isNestable(shape)) return start || end;
  const int entry = conlis.chain[(conlis.chainStart[shape] + conlis.chainEnd(shape)) / 2];
  const Entity middle = entityAt(slotOf(entry));
  const PointList rows = middle.type == Geometry::Polyline ? spline.rows(middle.item) : PointList{};
  return start && end && at(entry, rows.empty() ? entryPoint(entry) : rows[(rows.count() - 1) / 2].at);
}

/// The first outline of the block that is `taken`, else the nearest; 0 when the block has none.
template <class Taken>
int hostFor(const Box& box, int block, Taken taken) {
  const auto away = [&](int shape) { return squaredLength(conlis.box[shape].centre() - box.centre()); };
  int nearest = 0;
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    if (isTextShape(shape) || !nsting(firstKind(shape)) || blockOf(shape) != block) continue;
    if (taken(conlis.box[shape])) return shape;
    if (nearest == 0 || away(shape) < away(nearest)) nearest = shape;
  }
  return nearest;
}

Box spanOf(int entry) { return Box::around(extra.point(beginOf(entry)), extra.point(endOf(entry))); }

struct Nester : Nesting {
  int depth(int shape) const { return fathers[shape] > 0 ? 1 + depth(fathers[shape]) : 0; }
  int top(int shape) const { return fathers[shape] > 0 ? top(fathers[shape]) : shape; }

  // Claims only shapes that share the outline's present father, which slots the outline in
  // between. With plate 1, hole 2 and piece 3 in the hole, plate 1 claims both, then 2 claims 3,
  // and the depths are 0, 1 and 2.
  void fill(int outline) {
    for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
      if (shape != outline && fathers[shape] == fathers[outline] && blockOf(shape) == blockOf(outline) &&
          holds(outline, shape)) {
        fathers[shape] = outline;
      }
    }
    for (int entry = 1; entry <= extra.count; ++entry) {
      if (extraFathers[entry] == fathers[outline] && blockOfExtra(entry) == blockOf(outline) &&
          rctint(spanOf(entry).grown(0.01F), conlis.box[outline]) &&
          (encloses(outline, extra.point(beginOf(entry))) || encloses(outline, extra.point(endOf(entry))))) {
        extraFathers[entry] = outline;
      }
    }
  }

  void attach(int shape) {
    int& father = fathers[shape];
    if (father > 0) {
      // With a father, an even depth is at least 2, so the father is a hole and has a father of
      // its own, the material around it.
      if (depth(shape) % 2 == 0) father = fathers[father];
      return;
    }
    const Box& box = conlis.box[shape];
    const int host = hostFor(box, blockOf(shape), [&](const Box& other) {
      return !isTextShape(shape) && rctint(box, other) && 2 * boxArea(other) > boxArea(box);
    });
    if (host == 0) return;
    if (!isTextShape(shape) && coincide(box.low(), box.high())) {
      // A shape without extent is dropped. For the others, the test against top(host) keeps a
      // shape from becoming its own father.
      father = Chains::neverOutput;
    } else if (top(host) != shape) {
      father = option(Option::ChainWithinBlock) ? Chains::neverOutput : top(host);
    }
  }

  void attachExtra(int entry) {
    int& father = extraFathers[entry];
    const auto overlaps = [&](const Box& other) { return rctint(spanOf(entry).grown(0.01F), other); };
    if (father == 0) father = hostFor(spanOf(entry), blockOfExtra(entry), overlaps);
    if (father > 0 && depth(father) % 2 == 1) father = fathers[father];
  }

  // Texts are among the shapes moved here. At depth 2 a shape goes to its grandfather, at depth 0
  // to the last nestable shape without a father.
  void moveOntoMaterial() {
    int last = 0;
    for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
      if (fathers[shape] <= 0 && isNestable(shape)) last = shape;
    }
    for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
      if (isNestable(shape) || firstKind(shape) == 9 || fathers[top(shape)] < 0 || depth(shape) % 2 == 1)
        continue;
      fathers[shape] = fathers[shape] > 0 ? fathers[fathers[shape]] : last;
    }
  }

  bool place(int shape) {
    if (std::ranges::count(order, shape) > 0) return false;
    order.push_back(shape);
    return true;
  }

  // Each entry of the path places at most one shape. place() refuses a shape already in the order,
  // so the search then goes on to the next candidate.
  void follow(int path) {
    for (const int entry : conlis.entries(path)) {
      for (int shape = conlis.singleCount + 1; shape <= conlis.shapeCount; ++shape) {
        if (fathers[shape] == fathers[path] && closed(shape) && inside(shape, path, exitPoint(entry), true) &&
            place(shape)) {
          break;
        }
      }
    }
  }
};

template <class Step>
void forEachShape(Step step) {
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) step(shape);
}

}  // namespace

Nesting nesting() {
  Nester n{{std::vector<int>(conlis.shapeCount + 1), std::vector<int>(extra.count + 1)}};
  forEachShape([&](int shape) {
    if (closed(shape) && isNestable(shape)) n.fill(shape);
  });
  forEachShape([&](int shape) {
    if (isTextShape(shape) || !nsting(firstKind(shape))) n.attach(shape);
  });
  for (int entry = 1; entry <= extra.count; ++entry) n.attachExtra(entry);
  n.moveOntoMaterial();
  // Paths of kind 9 go first, each followed by the shapes it visits; whatever is left follows in
  // number order.
  forEachShape([&](int shape) {
    if (firstKind(shape) == 9 && n.place(shape)) n.follow(shape);
  });
  forEachShape([&](int shape) { n.place(shape); });
  return n;
}

}  // namespace dorvinal::testing::plain
