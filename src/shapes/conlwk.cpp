#include "shapes/conlwk.h"

#include <algorithm>
#include <functional>

#include "foundation/geometry/tolerances.h"
#include "run/options.h"
#include "shapes/conlis.h"
#include "store/classes.h"

namespace dorvinal {
namespace {

using Window = SortedAxis::Window;

/// A chain does not enter a class that has no endpoint this near in x, and none this near in y.
constexpr float classReach = 0.05F;

/// True for two different line kinds that belong together in one path.
bool kindsBelongTogether(int candidateKind, int referenceKind) {
  const Attributes candidate{candidateKind};
  const Attributes reference{referenceKind};
  const auto joinsAnything = [](Attributes kind) {
    return leadot(kind) || rapid(kind, Geometry::Line, false);
  };
  return (contor(candidate) && (contor(reference) || leadi(reference))) ||
         (contor(reference) && leadi(candidate)) || joinsAnything(candidate) || joinsAnything(reference);
}

/// True when the options let the entity of a slot go on from that of the reference slot.
bool mayChain(int slot, int reference) {
  const auto same = [&](const auto& attribute) { return attribute[slot] == attribute[reference]; };
  if ((option(Option::ChainWithinKind) || CMDL.layerMode != 0) && !same(adlnwk.lineKind) &&
      !kindsBelongTogether(adlnwk.lineKind[slot], adlnwk.lineKind[reference])) {
    return false;
  }
  if (option(Option::ChainWithinColour) && !same(adlnwk.colour)) return false;
  return !option(Option::ChainWithinBlock) ||
         (adlnwk.insertion(slot) == adlnwk.insertion(reference) && same(adlnwk.style));
}

/// The first step from `step` on whose rank lies in the window; the count of the ranks when there is none.
int skipMisses(std::span<const std::int32_t> ranks, int step, Window window) {
  // A long row holds few such ranks or none, and the processor tests a block of them at once.
  constexpr int block = 16;
  for (; step + block <= std::ssize(ranks); step += block) {
    int hits = 0;
    for (const int rank : ranks.subspan(step).first<block>()) hits += window.holds(rank) ? 1 : 0;
    if (hits > 0) break;
  }
  while (step < std::ssize(ranks) && !window.holds(ranks[step])) ++step;
  return step;
}

/// The open end of a growing chain.
struct OpenEnd {
  const EndpointClass& candidates;
  int reference;  ///< The slot whose attributes the candidates are held against.
  Point at;
  int xPosition, yPosition;  ///< Where the search windows open.

  /// The next endpoint of the chain: from the smallest of the doubling windows that holds one.
  std::optional<int> nexcon() const {
    Window x{xPosition, xPosition};
    Window y{yPosition, yPosition};
    bool scanned = false;
    // Most searches that find nothing near go through several reaches with the same windows.
    float sameWindowsBelow = 0;
    for (float reach = tolern.chainStart / 2; reach > 0 && reach < constants.chainLimit; reach *= 2) {
      if (scanned && reach < sameWindowsBelow) continue;
      const Window widerX = candidates.x.widened(x, at.x, reach);
      const Window widerY = candidates.y.widened(y, at.y, reach);
      if (scanned && widerX == x && widerY == y) continue;
      x = widerX, y = widerY, scanned = true;
      const auto found = x.span() <= y.span() ? hilowc(candidates.x, x, y) : hilowc(candidates.y, y, x);
      if (found) return found;
      sameWindowsBelow = std::min(candidates.x.leastWidening(x, at.x), candidates.y.leastWidening(y, at.y));
    }
    return std::nullopt;
  }

  /// The highest free endpoint that lies in a window of one axis and in one across it, and may be chained.
  std::optional<int> hilowc(const SortedAxis& axis, Window along, Window across) const {
    const auto ranks = std::span(axis.rankAcross).subspan(along.first - 1, along.span() + 1);
    int best = 0;
    for (int step = skipMisses(ranks, 0, across); step < std::ssize(ranks);
         step = skipMisses(ranks, step + 1, across)) {
      const int endpoint = axis.endpointAt(along.first + step);
      if (endpoint > best && accepts(endpoint + candidates.offset)) best = endpoint;
    }
    return best > 0 ? std::optional(best) : std::nullopt;
  }

  bool accepts(int entry) const {
    return mayChain(slotOf(entry), reference) && (CMDL.threeDMode == 0 || equalt(lnwork.z[entry], at.z));
  }
};

bool stopsAtClosure(Point end, Point start) {
  if (!option(Option::StopAtClosure)) return false;
  return CMDL.threeDMode != 0 ? coincide3d(end, start, tolern.chainStart)
                              : coincide(end, start, tolern.chainStart);
}

}  // namespace

std::optional<int> getequ(const SortedAxis& axis, float value) {
  if (axis.count() == 0) return std::nullopt;
  const auto firstBelow = std::upper_bound(axis.sorted.begin(), axis.sorted.end(), value, std::greater{});
  const int above = static_cast<int>(firstBelow - axis.sorted.begin());
  const int below = above + 1;
  const bool aboveWins =
      above > 0 && (below > axis.count() || axis.valueAt(above) - value <= value - axis.valueAt(below));
  const int position = aboveWins ? above : below;
  return equalt(axis.valueAt(position), value, classReach) ? std::optional(position) : std::nullopt;
}

bool conlwk(EndpointClass& candidates, List<int>& chain) {
  if (candidates.count() == 0) return false;
  const int reference = slotOf(chain.back());
  if (option(Option::NoChaining)) return false;
  if (option(Option::ChainOnlyContours) && adlnwk.lineKind[reference] > LineKind::secondContour) return false;

  const Point start = entryPoint(chain.front());
  const Point from = exitPoint(chain.back());
  const int own = conalt(chain.back()) - candidates.offset;
  const bool isOwnClass = own >= 1 && own <= candidates.count();
  const auto xPosition = isOwnClass ? candidates.x.positionOf(own) : getequ(candidates.x, from.x);
  const auto yPosition = isOwnClass ? candidates.y.positionOf(own) : getequ(candidates.y, from.y);
  if (!xPosition || !yPosition) return false;

  const int countBefore = chain.count();
  OpenEnd end{candidates, reference, from, *xPosition, *yPosition};
  while (!stopsAtClosure(end.at, start)) {
    const auto next = end.nexcon();
    if (!next) break;
    candidates.use(*next);
    chain.push_back(*next + candidates.offset);
    end.at = exitPoint(chain.back());
    end.xPosition = candidates.x.positionOf(conalt(*next));
    end.yPosition = candidates.y.positionOf(conalt(*next));
  }
  return chain.count() > countBefore;
}

void revcon(std::span<int> chain) {
  std::reverse(chain.begin(), chain.end());
  for (int& entry : chain) entry = conalt(entry);
}

}  // namespace dorvinal
