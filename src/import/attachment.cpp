#include <map>
#include <optional>
#include <utility>

#include "foundation/geometry/tolerances.h"
#include "foundation/tables/box_tree.h"
#include "import/families.h"
#include "shapes/inside.h"

namespace dorvinal::nesting {
namespace {

/// True for a shape that stray work may be attached to. It need not be closed.
bool isHost(int shape) { return !isTextShape(shape) && nsting(firstKind(shape)); }

/// The hosts of one insertion; there is at least one.
struct Hosts {
  BoxTree boxes, centres;

  std::optional<int> nearest(const Box& box) const { return centres.nearest(box.centre()); }

  /// A text goes to the nearest; other work first to one that it overlaps and does not dwarf.
  std::optional<int> forShape(int shape) const {
    const Box& box = conlis.box[shape];
    if (isTextShape(shape)) return nearest(box);
    const auto isLargeEnough = [&](int host) { return 2 * boxArea(host) > boxArea(shape); };
    const auto overlapped = boxes.lowest(BoxTree::overlapping(box), isLargeEnough);
    return overlapped ? overlapped : nearest(box);
  }

  std::optional<int> forExtra(int entry) const {
    const auto overlapped = boxes.lowest(BoxTree::overlapping(extraBox(entry)));
    return overlapped ? overlapped
                      : nearest(Box::around(extra.point(beginOf(entry)), extra.point(endOf(entry))));
  }
};

/// The hosts by insertion. Most drawings have nothing astray, so they are indexed only when asked for.
class HostIndex {
 public:
  const Hosts* find(Insertion insertion) {
    if (!std::exchange(isBuilt_, true)) build();
    const auto found = hosts_.find(insertion);
    return found != hosts_.end() ? &found->second : nullptr;
  }

 private:
  void build() {
    std::map<Insertion, List<BoxTree::Item>> boxes;
    for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
      if (isHost(shape)) boxes[insertionOf(shape)].push_back({conlis.box[shape], shape});
    }
    for (auto& [insertion, items] : boxes) {
      List<BoxTree::Item> centres = items;
      for (BoxTree::Item& item : centres) item.box = Box::around(item.box.centre());
      hosts_[insertion] = {BoxTree(std::move(items)), BoxTree(std::move(centres))};
    }
  }

  bool isBuilt_ = false;
  std::map<Insertion, Hosts> hosts_;
};

/// The top of a family, however deep it is.
Ancestor rootOf(int shape) { return topmost(shape, Chains::capacity); }

bool isSpeck(int shape) {
  const Box& box = conlis.box[shape];
  return !isTextShape(shape) && coincide(box.low(), box.high());
}

/// The father of a shape that lies in no outline.
int adopterOf(int shape, const Hosts& hosts) {
  const bool keepStrays = option(Option::KeepStrayShapes);
  if (isSpeck(shape) && !option(Option::NoChaining) && !keepStrays) return Chains::neverOutput;
  const auto host = hosts.forShape(shape);
  // An outline that begins with a lead-in finds its own hole.
  if (!host || rootOf(*host).shape == shape) return 0;
  if (option(Option::ChainWithinBlock) && !keepStrays) return Chains::neverOutput;
  return topmost(*host).shape;
}

void attachShape(int shape, HostIndex& index) {
  std::int16_t& father = conlis.father[shape];
  if (father > 0) {
    const bool liesInHole = topmost(shape).depth % 2 == 0;
    if (liesInHole) father = conlis.father[father];
  } else if (const Hosts* hosts = index.find(insertionOf(shape))) {
    father = toShort(adopterOf(shape, *hosts));
  }
}

void attachExtra(int entry, HostIndex& index) {
  std::int16_t& father = extra.father[entry];
  if (father <= 0) {
    const Hosts* hosts = index.find(insertionOf(extra, entry));
    if (hosts == nullptr) return;
    father = toShort(hosts->forExtra(entry).value_or(0));
  }
  const bool liesInHole = father > 0 && rootOf(father).depth % 2 != 0;
  if (liesInHole) father = conlis.father[father];
}

}  // namespace

void attachToParts() {
  HostIndex index;
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    if (!isHost(shape)) attachShape(shape, index);
  }
  for (int entry = 1; entry <= extra.count; ++entry) attachExtra(entry, index);
}

}  // namespace dorvinal::nesting
