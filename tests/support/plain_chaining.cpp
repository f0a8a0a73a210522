/*
 * Recomputes three import stages with exhaustive loops: the seams of circles, the grouping of
 * entries into shapes, and the closed loop within a shape. chains() drives a Chainer, whose
 * start() picks a free endpoint and whose grow() and turnAndGrow() lengthen the chain at one end
 * or the other, class by class. The `used` flags, one per slot, are shared by the three classes,
 * so no slot is chained twice. The global stores must be filled beforehand, and loop() also needs
 * the chains in conlis.
 */
#include <algorithm>

#include "foundation/geometry/tolerances.h"
#include "foundation/line_kinds.h"
#include "foundation/tables/searches.h"
#include "foundation/tables/sorts.h"
#include "run/options.h"
#include "shapes/conlis.h"
#include "store/classes.h"
#include "support/plain_import.h"

namespace dorvinal::testing::plain {
namespace {

bool endsMeet(int slot) { return coincide(lnwork.point(beginOf(slot)), lnwork.point(endOf(slot))); }
bool isCircle(int slot) { return isArc(lnwork.geometryType[slot]) && endsMeet(slot); }
bool isPoint(int slot) { return lnwork.geometryType[slot] == Geometry::Line && endsMeet(slot); }

// One coordinate of a class's endpoints, sorted from the largest value down. Positions count from
// 1 in that order: `order` turns a position into an endpoint number, and `rank` does the reverse.
struct Axis {
  std::span<const float> values;
  std::vector<int> rank, order;

  explicit Axis(std::span<const float> all) : values(all), rank(all.size()), order(all.size()) {
    sortbl(values, rank, order);
  }
  int size() const { return static_cast<int>(order.size()); }
  float at(int position) const { return values[order[position - 1] - 1]; }

  // Gives 0 when the axis is empty or nothing lies within 0.05; a tie goes to the larger value.
  // With 10, 7 and 3 and a value of 7.02, `above` stops at 1, position 2 is nearer, and 2 is
  // returned.
  int nearest(float value) const {
    int above = 0;
    while (above < size() && at(above + 1) >= value) ++above;
    int best = std::max(above, 1);
    if (above < size() && std::abs(at(above + 1) - value) < std::abs(at(best) - value)) best = above + 1;
    return size() > 0 && equalt(at(best), value, 0.05F) ? best : 0;
  }
  void widen(int& low, int& high, float value, float reach) const {
    low = getbnd(low, 1, order, values, value, reach);
    high = getbnd(high, size(), order, values, value, reach);
  }
};

struct Class {
  int offset;
  Axis x, y;

  Class(int before, int count)
      : offset(2 * before),
        x(lnwork.x.slice(offset + 1, 2 * count)),
        y(lnwork.y.slice(offset + 1, 2 * count)) {}
};

// Colour and block are tested apart from the kind, so even a lead-out or layer 2, which goes with
// any kind, can be turned down by them.
bool passes(int slot, int reference) {
  const Attributes c{adlnwk.lineKind[slot]};
  const Attributes r{adlnwk.lineKind[reference]};
  const bool kinds = c.layer == r.layer || (contor(c) && (contor(r) || leadi(r))) ||
                     (contor(r) && leadi(c)) || leadot(c) || leadot(r) || c.layer == 2 || r.layer == 2 ||
                     !option(Option::ChainWithinKind);
  return kinds && (!option(Option::ChainWithinColour) || adlnwk.colour[slot] == adlnwk.colour[reference]) &&
         (!option(Option::ChainWithinBlock) || adlnwk.blockId[slot] == adlnwk.blockId[reference]);
}

struct Chainer {
  Class lineWork{0, lnwork.lineWorkCount};
  Class leadIn{lnwork.lineWorkCount, lnwork.leadInCount};
  Class leadOut{lnwork.lineWorkCount + lnwork.leadInCount, lnwork.leadOutCount};
  std::vector<bool> used = std::vector<bool>(lnwork.slotCount() + 1);
  std::vector<int> chain;
  float limit = 0;
  bool side = (CMDL.leadInMode & 2) != 0;
  int lastRow = 0;

  bool isFree(const Class& in, int endpoint) const { return !used[slotOf(endpoint + in.offset)]; }

  // A negative mode takes the highest free endpoint number. Otherwise the bit of value 4 makes y
  // the leading axis, the bit of value 1 begins at its largest value, and `side` chooses between
  // the largest and the smallest other coordinate. Mode 0 thus takes the smallest x, then the
  // smallest y. The result 0 ends the loop in chains().
  int start() {
    const int mode = CMDL.leadInMode;
    const Axis& a = (mode & 4) != 0 ? leadIn.y : leadIn.x;
    const Axis& b = (mode & 4) != 0 ? leadIn.x : leadIn.y;
    for (int step = 0; step < a.size(); ++step) {
      if (mode < 0 && isFree(leadIn, a.size() - step)) return a.size() - step;
      int low = (mode & 1) != 0 ? step + 1 : a.size() - step;
      int high = low;
      int best = a.order[low - 1];
      if (mode < 0 || !isFree(leadIn, best)) continue;
      a.widen(low, high, a.at(low), tolern.coincidence);
      if ((mode & 8) != 0 && low != lastRow) side = !side, lastRow = low;
      for (int position = low; position <= high; ++position) {
        const int endpoint = a.order[position - 1];
        if (isFree(leadIn, endpoint) && (b.rank[endpoint - 1] < b.rank[best - 1]) == side) best = endpoint;
      }
      return best;
    }
    return 0;
  }

  int next(const Class& in, int xLow, int yLow, int reference) const {
    const Point at = exitPoint(chain.back());
    int xHigh = xLow;
    int yHigh = yLow;
    // With a chainStart of 0.02 and a limit of 0.1 the reaches are 0.01, 0.02, 0.04 and 0.08.
    // Within one window the highest endpoint number wins, not the nearest point.
    for (float reach = tolern.chainStart / 2; reach < limit; reach *= 2) {
      in.x.widen(xLow, xHigh, at.x, reach);
      in.y.widen(yLow, yHigh, at.y, reach);
      for (int endpoint = in.x.size(); endpoint > 0; --endpoint) {
        const int x = in.x.rank[endpoint - 1];
        const int y = in.y.rank[endpoint - 1];
        if (xLow <= x && x <= xHigh && yLow <= y && y <= yHigh && isFree(in, endpoint) &&
            passes(slotOf(endpoint + in.offset), reference)) {
          return endpoint;
        }
      }
    }
    return 0;
  }

  bool grow(const Class& in) {
    const std::size_t before = chain.size();
    // Stays fixed for the whole call, so new entries are compared with this one and not with each
    // other.
    const int reference = slotOf(chain.back());
    int x = in.x.nearest(exitPoint(chain.back()).x);
    int y = in.y.nearest(exitPoint(chain.back()).y);
    if (x == 0 || y == 0 || (option(Option::ChainOnlyContours) && adlnwk.lineKind[reference] > 1))
      return false;
    while (!option(Option::StopAtClosure) || !coincide(exitPoint(chain.back()), entryPoint(chain.front()))) {
      const int endpoint = next(in, x, y, reference);
      if (endpoint == 0) break;
      chain.push_back(endpoint + in.offset);
      used[slotOf(chain.back())] = true;
      x = in.x.rank[conalt(endpoint) - 1];
      y = in.y.rank[conalt(endpoint) - 1];
    }
    return chain.size() > before;
  }

  // Reverses the order and the direction of each entry, so that the former way in becomes the open
  // end. The chain stays turned even when nothing is added.
  bool turnAndGrow(const Class& in) {
    const std::vector<int> forward = chain;
    std::transform(forward.rbegin(), forward.rend(), chain.begin(), conalt);
    return grow(in);
  }
};

float largestSide(int first, int last) {
  Box box = Box::around(entryPoint(conlis.chain[first]));
  for (int position = first; position <= last; ++position) {
    box = box.united(extentsOf(storeItems.path(entityAt(slotOf(conlis.chain[position])))));
  }
  return std::max(box.width(), box.height());
}

}  // namespace

std::vector<Point> seams() {
  std::vector<Point> seams;
  for (int slot = 1; slot <= lnwork.slotCount(); ++slot) {
    const Point seam = lnwork.point(beginOf(slot));
    seams.push_back(seam);
    if (!isCircle(slot)) continue;
    const Point centre = circul.centre(lnwork.itemIndex[slot]);
    bool touched = false;
    // Runs downwards so that the lowest-numbered endpoint on the circle has the last word. An
    // endpoint already at the seam overrules them all.
    for (int end = 2 * lnwork.slotCount(); end > 0; --end) {
      if (isCircle(slotOf(end))) continue;
      touched = touched || coincide(lnwork.point(end), seam);
      if (equalt(distance(centre, lnwork.point(end)), distance(centre, seam)))
        seams.back() = lnwork.point(end);
    }
    if (touched) seams.back() = seam;
  }
  return seams;
}

std::vector<std::vector<int>> chains() {
  std::vector<std::vector<int>> shapes;
  Chainer c;
  for (int slot = 1; slot <= lnwork.slotCount(); ++slot) {
    c.used[slot] = lnwork.geometryType[slot] == Geometry::Text ||
                   (isPoint(slot) && !option(Option::ChainPoints) && leadin({adlnwk.lineKind[slot]}));
    if (c.used[slot]) shapes.push_back({beginOf(slot)});
  }
  while (const int start = c.start()) {
    c.chain = {start + c.leadIn.offset};
    const int slot = slotOf(c.chain.front());
    c.used[slot] = true;
    c.limit = (isCircle(slot) || openly(adlnwk.lineKind[slot]) ? 0.1F : 1.0F) * tolern.closingGap;
    c.grow(c.leadIn);
    c.turnAndGrow(c.leadIn);
    // The chain is turned only when its present end finds no line work. Once line work is found,
    // it is not turned again for lead-outs.
    const bool hasLineWork = c.grow(c.lineWork) || c.turnAndGrow(c.lineWork);
    if (!c.grow(c.leadOut) && !hasLineWork) c.turnAndGrow(c.leadOut);
    shapes.push_back(c.chain);
  }
  return shapes;
}

std::pair<int, int> loop(int shape) {
  std::vector<int> real;
  for (int position = conlis.chainStart[shape]; position < conlis.chainEnd(shape); ++position) {
    if (!isPoint(slotOf(conlis.chain[position]))) real.push_back(position);
  }
  // The tightest tolerance that closes anything wins, then the earliest start, then the latest
  // end. If positions 5 to 8 are real and 8 leads back to 6, the result is {6, 9}.
  for (float tolerance = tolern.chainStart; tolerance < tolern.closingGap; tolerance *= 2) {
    for (const int i : real) {
      for (auto k = real.rbegin(); k != real.rend() && *k >= i; ++k) {
        if (!coincide(exitPoint(conlis.chain[*k]), entryPoint(conlis.chain[i]), tolerance)) continue;
        // Part of a chain must be larger than twice the tolerance, or a tiny entry would count as
        // closed on itself.
        if ((i == real.front() && *k == real.back()) || largestSide(i, *k) > 2 * tolerance)
          return {i, *k + 1};
      }
    }
  }
  return {conlis.chainEnd(shape), conlis.chainEnd(shape)};
}

}  // namespace dorvinal::testing::plain
