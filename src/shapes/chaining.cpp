#include "shapes/chaining.h"

#include <algorithm>
#include <utility>

#include "foundation/geometry/tolerances.h"
#include "foundation/line_kinds.h"
#include "run/messages.h"
#include "run/options.h"
#include "shapes/conlis.h"
#include "shapes/conlwk.h"
#include "shapes/nxldin.h"
#include "store/classes.h"

namespace dorvinal {
namespace {

bool endsCoincide(int slot) { return coincide(lnwork.point(beginOf(slot)), lnwork.point(endOf(slot))); }

bool isIsolatedPoint(int slot) {
  return lnwork.geometryType[slot] == Geometry::Line && !option(Option::ChainPoints) && endsCoincide(slot) &&
         leadin({adlnwk.lineKind[slot]});
}

/// A full circle and work that need not close have no gaps to bridge, so they take only what really touches.
float chainLimitFor(int slot) {
  constexpr float closeFit = 0.1F;
  const bool isCircle = isArc(lnwork.geometryType[slot]) && endsCoincide(slot);
  return isCircle || openly(adlnwk.lineKind[slot]) ? closeFit * tolern.closingGap : tolern.closingGap;
}

class ShapeMaker {
 public:
  /// A chain holds each entity at most once, so its room is taken once.
  explicit ShapeMaker(SortTables& tables) : tables_(tables) { chain_.reserve(lnwork.slotCount()); }

  void makeSingles() {
    bool pointsNoted = false;
    for (int slot = 1; slot <= lnwork.slotCount(); ++slot) {
      const bool isPoint = isIsolatedPoint(slot);
      if (!isPoint && lnwork.geometryType[slot] != Geometry::Text) continue;
      tables_.useSlot(slot);
      if (isPoint && CMDL.dropZeroLength != 0) {
        if (!std::exchange(pointsNoted, true)) note("NOTE: POINTS FOUND ON SHAPE");
      } else if (hasRoom()) {
        chain_.assign(1, beginOf(slot));
        store(1, 1);
      }
    }
    conlis.singleCount = conlis.shapeCount;
  }

  void makeChains() {
    StartChoice starts(tables_.leadIn, CMDL.leadInMode);
    for (auto start = starts.nxldin(); start && hasRoom(); start = starts.nxldin()) makeChain(*start);
  }

 private:
  /// The reversals, needless as some look, fix the start point and the direction of the shape in the part
  /// file.
  void makeChain(int start) {
    tables_.leadIn.use(start);
    chain_.assign(1, start + tables_.leadIn.offset);
    constants.chainLimit = chainLimitFor(slotOf(chain_.front()));
    if (option(Option::NoChaining)) {
      revcon(chain_);
      store(1, 1);
      return;
    }

    conlwk(tables_.leadIn, chain_);
    growAtOtherEnd(tables_.leadIn);
    const int leadInCount = chain_.count();
    const bool hasLineWork = conlwk(tables_.lineWork, chain_) || growAtOtherEnd(tables_.lineWork);
    const int countBeforeLeadOut = chain_.count();
    if (!conlwk(tables_.leadOut, chain_) && !hasLineWork) growAtOtherEnd(tables_.leadOut);
    store(leadInCount, countBeforeLeadOut);
  }

  bool growAtOtherEnd(EndpointClass& candidates) {
    revcon(chain_);
    return conlwk(candidates, chain_);
  }

  /// Makes the chain the next shape. Until closure has been checked its line work stands for the loop.
  void store(int entriesBeforeLoop, int entriesThroughLoop) const {
    const int shape = ++conlis.shapeCount;
    const int first = conlis.chainStart[shape];
    std::copy(chain_.begin(), chain_.end(), conlis.chain.slice(first, chain_.count()).begin());
    conlis.father[shape] = 0;
    conlis.loopFirst[shape] = toShort(first + entriesBeforeLoop);
    conlis.loopEnd[shape] = toShort(first + entriesThroughLoop);
    conlis.chainStart[shape + 1] = toShort(first + chain_.count());
  }

  bool hasRoom() {
    if (conlis.shapeCount < Chains::capacity) return true;
    if (!std::exchange(fullReported_, true)) {
      warn(join("CAD2TVS: WARNING EXCEEDED MAXIMUM NUMBER OF SHAPES ", intField(Chains::tableSize, 6), '.'));
    }
    return false;
  }

  SortTables& tables_;
  List<int> chain_;
  bool fullReported_ = false;
};

}  // namespace

void chainShapes(SortTables& tables) {
  conlis.shapeCount = 0;
  conlis.chainStart[1] = 1;
  ShapeMaker maker(tables);
  maker.makeSingles();
  maker.makeChains();
}

}  // namespace dorvinal
