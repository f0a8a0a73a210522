/*
 * Holds two operations on a path of rows, where a centre row between two points makes an arc.
 * compre() thins a path out: Compression walks along it, tries an arc and a line from the same
 * anchor, and keeps the one that arbetr() prefers. remled() trims a path to its closed part, found
 * from two coinciding points or from two elements that cross, and drops what lies outside. Both
 * read their settings from CMDL and the tolerances from tolern.
 */
#include "support/plain_paths.h"

#include <vector>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/intersections.h"
#include "foundation/geometry/path_cleaning.h"
#include "foundation/geometry/tolerances.h"
#include "run/settings.h"

namespace dorvinal::testing::plain {
namespace {

float turn(Point before, Point vertex, Point after) {
  return arcang({before, vertex, after, Sense::Clockwise});
}

// Angles within half a degree of straight give 0: 180.3 degrees counts as straight, 181 degrees
// gives 1 and 179 degrees gives -1.
int concav(float angle) {
  if (equalt(angle, pi, pi / 360)) return 0;
  return angle > pi ? 1 : -1;
}

// A shorter arc can still win, but not with 4 rows or fewer. From 6 rows on it needs half the
// line's rows, rounded down, so 6 rows beat 13 but not 14.
bool arbetr(int arcRows, int lineRows) {
  if (arcRows >= lineRows) return true;
  if (arcRows <= 4) return false;
  if (arcRows == 5) return lineRows <= 6;
  return arcRows >= lineRows / 2;
}

/// The rows in arrays from 1 to n, and four scratch rows behind them.
class Compression {
 public:
  Compression(std::span<const Row> input, const CompressionTolerances& tolerances)
      : n_(static_cast<int>(input.size())),
        scratchRow_(n_ + 6),
        rows_(n_ + 8),
        spatial_(CMDL.threeDMode != 0),
        lineTolA_(0.9F * tolerances.lineTolA),
        lineTolB_(0.9F * tolerances.lineTolB),
        arcTol_(tolerances.arcTol) {
    for (int row = 1; row <= n_; ++row) rows_[row] = input[row - 1];
  }

  // `anchor` is the last point reached but not yet written, and may be a scratch row; `i` is the
  // matching place in the input and moves forward on each round.
  PointList run() {
    int anchor = 1;
    int i = 1;
    while (n_ > 1 && i < n_) {
      if (i == 1 && isCentre(1)) {
        write(1, rows_[1].code);
        anchor = i = 2;
        if (i >= n_) break;
      }
      // An arc already in the input is copied unchanged, and its end row becomes the new anchor.
      // compre() has removed trailing centres, so that end row exists.
      if (isCentre(i + 1)) {
        write(anchor, 0);
        write(i + 1, rows_[i + 1].code);
        flip_ = 1;
        anchor = i += 2;
        continue;
      }
      Arc arc{};
      const int arcRows = spatial_ ? 0 : arccom(i, anchor, arc);
      // Must be saved here, because lincom() moves the anchor even when the arc wins afterwards.
      const int start = anchor;
      int next = i + 1;
      const bool wroteStart = lincom(anchor, next);
      if (!spatial_ && arbetr(arcRows, next - i + 1)) {
        // The arc replaces the line but begins at the same point, which must be in the output
        // exactly once, whether lincom() wrote it or not.
        if (!wroteStart) write(start, rows_[start].code);
        output_.push_back(Row::centre(arc.centre.withZ(rows_[start].at.z), arc.sense));
        anchor = i + arcRows - 1;
        next = i + arcRows;
      }
      i = next - 1 > i ? next - 1 : next;
    }
    write(anchor, 0);
    return output_;
  }

 private:
  bool isCentre(int row) const { return rows_[row].isCentre(); }
  Point at(int row) const { return spatial_ ? rows_[row].at : rows_[row].at.withZ(0); }
  bool coincide(int a, int b) const {
    return spatial_ ? coincide3d(at(a), at(b)) : dorvinal::coincide(at(a), at(b));
  }
  static float dist(Point point, Point from, Point to) { return mhit3d(from, point, to, tolern.coincidence); }
  void write(int row, int code) { output_.push_back({rows_[row].at, static_cast<std::int16_t>(code)}); }

  /// The first row that a deviation test measures from a start, which may be a corner point.
  int firstAfter(int start, int runEnd) const { return start > runEnd ? rows_[start + 1].code : start + 1; }

  // `deviation` starts as that of the row about to be dropped, so a single large one ends the test
  // before the other rows are measured.
  bool anyh(int start, int end, float tolerance, float deviation, int runEnd) const {
    if (deviation > tolerance) return true;
    for (int row = firstAfter(start, runEnd); row < end; ++row) {
      const float distance = dist(at(row), at(start), at(end));
      if (distance > deviation) deviation = distance;
      if (deviation > tolerance) return true;
    }
    return false;
  }

  // Adds the corner's own deviation to its distance from each side of the path it replaces: 0.03
  // and 0.04 make 0.07, which must stay within the tolerance.
  bool anyht(int start, int end, float tolerance, float deviation, int runEnd, Point corner) const {
    if (deviation > tolerance) return true;
    float largest = deviation;
    for (int row = firstAfter(start, runEnd) - 1; row < end; ++row) {
      const float distance = dist(corner, at(row), at(row + 1)) + deviation;
      if (distance > largest) largest = distance;
      if (largest > tolerance) return true;
    }
    return false;
  }

  /// Grows a line from the anchor; true when it wrote the anchor.
  bool lincom(int& anchor, int& next) {
    int runEnd = n_;
    // The line may not run past the start point of the next arc in the input.
    for (int row = next - 1; row <= n_; ++row) {
      if (isCentre(row)) {
        runEnd = row - 1;
        break;
      }
    }
    const int firstNext = next;
    const auto finish = [&](int row) {
      write(anchor, rows_[anchor].code);
      anchor = next;
      next = row;
      return true;
    };
    for (int m = firstNext + 1; m <= runEnd; ++m) {
      if (coincide(m, next)) continue;
      if (coincide(next, anchor)) {
        next = m;
        continue;
      }
      const float alpha = turn(at(anchor), at(next), at(m));
      const float d = dist(at(next), at(anchor), at(m));
      // The path does not bend past straight at `next`, so `next` can give way to m if the rows
      // between stay close enough to the direct line.
      if (alpha <= pi + tolern.coincidence) {
        if (anyh(anchor, m, lineTolA_, d, runEnd)) return finish(m);
        next = m;
        continue;
      }
      if (m == runEnd) {
        if (d > lineTolB_) return finish(m);
        next = m;
        continue;
      }
      const int q = m + 1;
      if (coincide(q, m)) {
        // Row m is skipped in favour of q, which takes over its exact point.
        rows_[q] = rows_[m];
        continue;
      }
      const float beta = turn(at(next), at(m), at(q));
      if (beta <= pi) {
        if (anyh(next, q, lineTolA_, dist(at(m), at(next), at(q)), runEnd)) return finish(m);
        continue;
      }
      // Both bends go the same way, so the lines before `next` and after m may be extended to one
      // corner that replaces both rows. Bends of 20 degrees each add up to 40 and pass; two of 100
      // exceed the limit of just under 180, where the lines no longer meet ahead.
      if ((alpha - pi) + (beta - pi) <= pi - 0.01F) {
        if (spatial_) return finish(m);
        const Hits hits = linint({at(anchor), at(next)}, {at(m), at(q)}, Extent::Infinite);
        if (!hits) return finish(m);
        const Point corner = hits.first();
        if (anyht(anchor, m, lineTolA_, dist(corner, at(next), at(m)), runEnd, corner)) return finish(m);
        const float height = rows_[next].at.z;
        if (next <= runEnd) {
          // A corner takes two rows, its point and then the input row from which deviations are
          // measured. The two pairs begin at n + 6 and n + 4 and are used in turn, and the pair
          // that holds the anchor is avoided, since overwriting it would move the start of the
          // line.
          int scratch = scratchRow_ + flip_ - 1;
          if (scratch == anchor) scratch = scratch == scratchRow_ ? scratchRow_ - 2 : scratchRow_;
          flip_ = -flip_;
          next = scratch;
        }
        rows_[next] = {corner.withZ(height)};
        rows_[next + 1].code = static_cast<std::int16_t>(m);
        continue;
      }
      if (d > lineTolB_) return finish(m);
      next = m;
    }
    // With a run that ends at row 8, a call that began earlier resumes at 8, and the following
    // one, where firstNext is 8, at 9. That one finds anchor and `next` coinciding and writes
    // nothing, so the last point is not doubled.
    const int resume = firstNext >= runEnd ? runEnd + 1 : runEnd;
    if (!coincide(anchor, next)) {
      write(anchor, rows_[anchor].code);
      anchor = next;
      next = resume;
      return true;
    }
    if (firstNext >= runEnd) next = resume;
    return false;
  }

  /// The rows of the longest arc from the anchor over the rows after row i, which is in the anchor's place.
  int arccom(int i, int anchor, Arc& best) const {
    std::vector<Row> rows;
    for (int row = i; row <= n_ && !isCentre(row); ++row) rows.push_back({rows_[row].at});
    // The search starts from the point actually reached, which may be a corner and not row i
    // itself.
    rows[0].at = rows_[anchor].at.withZ(rows[0].at.z);
    const int count = static_cast<int>(rows.size());
    if (count < 4) return 0;

    const auto senseAt = [&](int first) {
      const auto arc = pt32ar(rows[first].at, rows[first + 1].at, rows[first + 2].at);
      return arc ? sign(arc->sense) : 0;
    };
    int firstSide = concav(turn(rows[0].at, rows[1].at, rows[2].at));
    int firstSense = senseAt(0);
    bool firstCollinear = firstSense == 0;
    int latestSense = 0;
    int covered = 0;
    for (int k = 4; k <= count; ++k) {
      const int side = concav(turn(rows[k - 3].at, rows[k - 2].at, rows[k - 1].at));
      const int sense = senseAt(k - 3);
      if (sense != 0) latestSense = sense;
      // The arc ends where the path bends to the other side or the sense changes. Straight bends
      // give 0 and pass the first test. If the first three rows are collinear, the next three must
      // be too, and the fitted arc then sets the sense for the rest.
      if (firstSide * side < 0 || latestSense != firstSense) break;
      // A false verdict ends the search at the latest where it is tested, so it may end it here.
      const auto arc = isarc(std::span<const Row>(rows).first(k), arcTol_);
      if (!arc) break;
      if (!firstCollinear && sign(arc->sense) != firstSense) break;
      if (firstCollinear) {
        if (sense != 0) break;
        firstSense = latestSense = sign(arc->sense);
        firstCollinear = false;
      }
      if (firstSide == 0) firstSide = side;
      best = *arc;
      covered = k;
    }
    return covered;
  }

  // Must stay declared ahead of `rows_`, since the members are initialised in this order and the
  // sizes come from `n_`.
  int n_, scratchRow_;
  std::vector<Row> rows_;
  bool spatial_;
  float lineTolA_, lineTolB_, arcTol_;
  int flip_ = 1;
  PointList output_;
};

/// Where the elements from rows `early` and `late` cross, apart from the ends that they share.
Hits crossing(const PointList& path, int early, int late, int first, int last) {
  const auto isArc = [&](int row) { return path[row + 1].isCentre(); };
  const Line earlyLine{path[early].at, path[early + 1].at};
  const Line lateLine{path[late].at, path[late + 1].at};
  Hits hits;
  // Consecutive lines are left out, as they meet only at their common end, and two arcs give no
  // hits.
  if (!isArc(early) && !isArc(late) && late > early + 1) hits = linint(earlyLine, lateLine);
  if (isArc(early) && !isArc(late)) hits = arlint(arcAt(path, early + 1), lateLine);
  if (!isArc(early) && isArc(late)) hits = arlint(arcAt(path, late + 1), earlyLine);

  std::vector<Point> points;
  for (int hit = 0; hit < hits.count; ++hit) points.push_back(hits.points[hit]);
  const auto near = [&](Point point, int row, float tolerance) {
    return coincide(point, path[row].at, tolerance);
  };
  const auto dropFirstIf = [&](auto&& isShared) {
    if (!points.empty() && isShared(points.front())) points.erase(points.begin());
  };
  const auto dropLastIf = [&](auto&& isShared) {
    if (!points.empty() && isShared(points.back())) points.pop_back();
  };
  const float twice = 2 * tolern.coincidence;
  const int lateEnd = late + (isArc(late) ? 2 : 1);
  if (late == early + (isArc(early) ? 2 : 1)) {
    dropFirstIf([&](Point point) { return near(point, late, twice); });
    dropLastIf([&](Point point) { return near(point, late, twice); });
  }
  // These two elements also meet where the path closes, and that point is no crossing.
  if (early == first && lateEnd == last) {
    dropFirstIf([&](Point point) { return near(point, last, twice) && near(point, first, twice); });
    dropLastIf([&](Point point) {
      return near(point, last, tolern.coincidence) && near(point, first, tolern.coincidence);
    });
  }
  Hits left;
  for (const Point point : points) left.add(point);
  return left;
}

}  // namespace

PointList compre(std::span<const Row> rows, const CompressionTolerances& tolerances) {
  while (rows.size() > 1 && rows.back().isCentre()) rows = rows.first(rows.size() - 1);
  if (rows.empty()) return {};
  return Compression(rows, tolerances).run();
}

void remled(PointList& path) {
  remdup(path);
  if (path.empty()) return;
  const int n = path.count();
  for (int row = 1; row + 1 < n; ++row) {
    if (path[row].isCentre()) path[row].at = fixarc(path[row - 1].at, path[row].at, path[row + 1].at);
  }

  int first = 0;
  int last = n - 1;
  bool paired = false;
  // The earliest point that recurs wins, with its first recurrence. If rows 1 and 4 of 0 to 5
  // coincide, rows 0 and 5 are leads.
  for (int p = 0; p < n - 1 && !paired; ++p) {
    for (int l = p + 1; l < n && !paired && !path[p].isCentre(); ++l) {
      if (!path[l].isCentre() && coincide3d(path[p].at, path[l].at)) first = p, last = l, paired = true;
    }
  }

  const bool leadsFound = paired && (first > 0 || last < n - 1);
  if (!(leadsFound && CMDL.inputTypeCode.is("BFZ", "bfz"))) {
    const int from = first;
    const int to = last;
    bool cut = false;
    for (int i = from; i < to && !cut; ++i) {
      if (path[i].isCentre()) continue;
      const int a = path[i + 1].isCentre() ? 2 : 1;
      for (int j = i + a; j < to && !cut; ++j) {
        if (path[j].isCentre()) continue;
        const int b = path[j + 1].isCentre() ? 2 : 1;
        const Hits hits = crossing(path, i, j, from, to);
        if (!hits) continue;
        const Point point = hits.first();
        // Both ends of the closed part move onto the crossing but keep their own heights. With
        // lines from rows 1 and 5, rows 1 and 6 take the point and rows 1 to 6 remain.
        for (const int row : {i, j + b}) path[row].at = point.withZ(path[row].at.z);
        // If the crossing lies at the far end of the first element, that element has no length
        // left and is dropped too; the next line does the same for the other one.
        first = coincide(path[i].at, path[i + a].at) ? i + a : i;
        last = coincide(path[j].at, path[j + b].at) ? j : j + b;
        cut = true;
      }
    }
  }

  path = PointList(path.begin() + first, path.begin() + last + 1);
  const Point start = path.front().at;
  const Point end = path.back().at;
  // The path is closed only if its ends differ in both x and y; ends that share one coordinate are
  // left open.
  if (CMDL.inputTypeCode.is("NC") && !equalt(start.x, end.x) && !equalt(start.y, end.y))
    path.push_back({start});
}

}  // namespace dorvinal::testing::plain
