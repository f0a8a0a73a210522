/*
 * Picks the next unused endpoint, either the highest-numbered one or the one at a chosen end of
 * the current row. Rows are found along one sorted axis, and a segment tree over its positions
 * gives the extreme ranks on the other. Nothing here marks an endpoint as used, so the caller must
 * do that before asking again, or it gets the same one.
 */
#include "shapes/nxldin.h"

#include <algorithm>
#include <limits>

#include "foundation/geometry/tolerances.h"

namespace dorvinal {

// Leaves the other operand of `united` unchanged.
const StartChoice::RankRange StartChoice::noRanks{std::numeric_limits<int>::max(), 0};

StartChoice::RankRange StartChoice::united(RankRange a, RankRange b) {
  return {std::min(a.smallest, b.smallest), std::max(a.largest, b.largest)};
}

StartChoice::StartChoice(const EndpointClass& leadIn, int mode)
    : leadIn_(leadIn),
      mode_(mode),
      rows_(has(RowsOfEqualY) ? leadIn.y : leadIn.x),
      across_(has(RowsOfEqualY) ? leadIn.x : leadIn.y),
      fromLargerSide_(has(FromLargerSide)) {
  if (mode < 0) return;
  // Position p is the leaf at count + p - 1, above the inner nodes; node 0 stays unused.
  ranks_.assign(rows_.rankAcross.size(), noRanks);
  for (const int rank : rows_.rankAcross) ranks_.push_back(rank > 0 ? RankRange{rank, rank} : noRanks);
  for (int node = rows_.count() - 1; node > 0; --node) {
    const int left = 2 * node;
    ranks_[node] = united(ranks_[left], ranks_[left + 1]);
  }
}

std::optional<int> StartChoice::nxldin() { return mode_ < 0 ? highestFree() : nextInRow(); }

std::optional<int> StartChoice::highestFree() {
  for (; passed_ < leadIn_.count(); ++passed_) {
    const int endpoint = leadIn_.count() - passed_;
    if (leadIn_.isFree(endpoint)) return endpoint;
  }
  return std::nullopt;
}

std::optional<int> StartChoice::nextInRow() {
  const auto position = [&] { return has(LargestRowFirst) ? passed_ + 1 : rows_.count() - passed_; };
  while (passed_ < rows_.count() && !rows_.isFreeAt(position())) ++passed_;
  if (passed_ == rows_.count()) return std::nullopt;

  const auto row = rows_.widened({position(), position()}, rows_.valueAt(position()), tolern.coincidence);
  if (has(Serpentine) && row.first != lastRow_) {
    fromLargerSide_ = !fromLargerSide_;
    lastRow_ = row.first;
  }
  // The row holds a free endpoint, so this ends.
  for (;;) {
    const RankRange ranks = ranksIn(row);
    // Positions run by descending value, so the smallest rank is the largest coordinate.
    const int endpoint = across_.endpointAt(fromLargerSide_ ? ranks.smallest : ranks.largest);
    if (leadIn_.isFree(endpoint)) return endpoint;
    forget(rows_.positionOf(endpoint));
  }
}

StartChoice::RankRange StartChoice::ranksIn(SortedAxis::Window row) const {
  RankRange ranks = noRanks;
  // The range of leaves excludes `high`. With 8 positions and a row from 3 to 6, 10 and 14 halve
  // to 5 and 7, and nodes 5 and 6 cover the row.
  for (int low = rows_.count() + row.first - 1, high = rows_.count() + row.last; low < high;
       low /= 2, high /= 2) {
    if (low % 2 != 0) ranks = united(ranks, ranks_[low++]);
    if (high % 2 != 0) ranks = united(ranks, ranks_[--high]);
  }
  return ranks;
}

void StartChoice::forget(int position) {
  int node = rows_.count() + position - 1;
  ranks_[node] = noRanks;
  for (; node > 1; node /= 2) ranks_[node / 2] = united(ranks_[node], ranks_[node ^ 1]);
}

}  // namespace dorvinal
