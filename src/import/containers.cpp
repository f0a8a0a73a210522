#include <map>
#include <optional>

#include "foundation/geometry/tolerances.h"
#include "import/families.h"
#include "shapes/closure.h"
#include "shapes/inside.h"
#include "store/classes.h"

namespace dorvinal::nesting {
namespace {

bool isOutline(int shape) { return closed(shape) && isNestable(shape); }

/// An outline must lie inside with three of its points; for other work one end is enough.
bool holds(Container& container, int shape) {
  if (isTextShape(shape)) return container.inside(shape, Probe::Start);
  if (!isOutline(shape)) return container.inside(shape, Probe::End) || container.inside(shape, Probe::Start);
  return container.inside(shape, Probe::End) && container.inside(shape, Probe::Start) &&
         container.inside(shape, Probe::Middle);
}

template <class BoxOf>
BoxTree treeOver(int count, BoxOf boxOf) {
  List<BoxTree::Item> items;
  items.reserve(count);
  for (int number = 1; number <= count; ++number) items.push_back({boxOf(number), number});
  return BoxTree(std::move(items));
}

class ShapeOrder {
 public:
  /// Places a sorting path and, for the end of each of its entities, the first shape beside it that holds it.
  void follow(int path) {
    if (placed_[path]) return;
    place(path);
    if (!reaches_) reaches_ = indexClosedShapes();
    for (int position = conlis.chainStart[path]; position < conlis.chainEnd(path); ++position) {
      const auto isVisited = [&](int shape) {
        return !placed_[shape] && conlis.father[shape] == conlis.father[path] &&
               containers_.try_emplace(shape, shape).first->second.insideAt(path, position);
      };
      const Box stop = Box::around(exitPoint(conlis.chain[position]));
      if (const auto shape = reaches_->lowest(BoxTree::overlapping(stop), isVisited)) place(*shape);
    }
  }

  void place(int shape) {
    if (placed_[shape]) return;
    placed_[shape] = true;
    conlis.order[++count_] = toShort(shape);
  }

 private:
  static BoxTree indexClosedShapes() {
    List<BoxTree::Item> items;
    for (int shape = conlis.singleCount + 1; shape <= conlis.shapeCount; ++shape) {
      if (closed(shape)) items.push_back({reachOf(shape), shape});
    }
    return BoxTree(std::move(items));
  }

  List<bool> placed_ = List<bool>(conlis.shapeCount + 1);
  int count_ = 0;
  std::optional<BoxTree> reaches_;
  std::map<int, Container> containers_;
};

}  // namespace

// Only what lies at the container's own level moves, one level down and with all its children. So two shapes
// never become each other's father, and the order of the containers does not matter.
void findContainers() {
  const BoxTree shapes =
      treeOver(conlis.shapeCount, [](int shape) { return conlis.box[shape].grown(tolern.coincidence); });
  const BoxTree entries = treeOver(extra.count, extraBox);

  for (int outline = conlis.singleCount + 1; outline <= conlis.shapeCount; ++outline) {
    if (!isOutline(outline)) continue;
    // Most outlines, the holes among them, are asked about nothing and need no container.
    std::optional<Container> asked;
    const auto container = [&]() -> Container& { return asked ? *asked : asked.emplace(outline); };
    const int level = conlis.father[outline];
    const Insertion insertion = insertionOf(outline);
    const auto overlapping = BoxTree::overlapping(conlis.box[outline]);
    shapes.forEach(overlapping, [&](int shape) {
      if (shape == outline || conlis.father[shape] != level || insertionOf(shape) != insertion) return;
      if (holds(container(), shape)) conlis.father[shape] = toShort(outline);
    });
    entries.forEach(overlapping, [&](int entry) {
      if (extra.father[entry] != level || insertionOf(extra, entry) != insertion) return;
      if (container().insideExtra(endOf(entry)) || container().insideExtra(beginOf(entry))) {
        extra.father[entry] = toShort(outline);
      }
    });
  }
}

void orderShapes() {
  ShapeOrder order;
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    if (srting(firstKind(shape))) order.follow(shape);
  }
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) order.place(shape);
}

}  // namespace dorvinal::nesting
