#include <algorithm>
#include <utility>

#include "base/numbers.h"
#include "store/entities.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

/// Calls `apply(target, source)` for every field of two slots.
template <class Apply>
void forEachField(int target, int source, Apply apply) {
  for (auto* coordinate : {&lnwork.x, &lnwork.y, &lnwork.z}) {
    apply((*coordinate)[beginOf(target)], (*coordinate)[beginOf(source)]);
    apply((*coordinate)[endOf(target)], (*coordinate)[endOf(source)]);
  }
  apply(lnwork.geometryType[target], lnwork.geometryType[source]);
  for (auto* column : {&lnwork.itemIndex, &adlnwk.style, &adlnwk.colour, &adlnwk.lineKind, &adlnwk.blockId,
                       &adlnwk.blockSequence}) {
    apply((*column)[target], (*column)[source]);
  }
}

void copySlot(int target, int source) {
  forEachField(target, source, [](auto& to, auto from) { to = from; });
}

void swapSlots(int a, int b) {
  forEachField(a, b, [](auto& one, auto& other) { std::swap(one, other); });
}

bool isMarkedLeadIn(int slot) { return lnwork.itemIndex[slot] < 0; }

}  // namespace

// The order that results, the latest entity first, decides the ties of chaining.
void ajlnar() {
  const int leadCount = lnwork.leadOutCount;
  const int firstLead = slotCapacity - leadCount + 1;
  int filled = lnwork.lineWorkCount;

  // A slot whose lead-in entry has moved down keeps its mark, and so counts as free.
  for (int slot = firstLead; slot <= slotCapacity; ++slot) {
    if (!isMarkedLeadIn(slot)) continue;
    const int target = ++filled;
    if (target >= firstLead && !isMarkedLeadIn(target)) {
      swapSlots(target, slot);
    } else {
      copySlot(target, slot);
    }
    lnwork.itemIndex[target] = toShort(~lnwork.itemIndex[target]);
  }
  lnwork.leadInCount = filled - lnwork.lineWorkCount;
  lnwork.leadOutCount = leadCount - lnwork.leadInCount;

  for (int slot = std::max(firstLead, filled + 1); slot <= slotCapacity; ++slot) {
    if (!isMarkedLeadIn(slot)) copySlot(++filled, slot);
  }
  storeWasEdited();
}

}  // namespace dorvinal
