/*
 * Finds where upright lines run through closed contours and which free stretches several such
 * lines have in common. A shape becomes a closed point list, each contour is cut by a line into
 * ascending crossings, and the crossings of all contours are merged and read in pairs. The gap
 * search then overlaps the pairs of two lists, and further lists narrow its result.
 */
#include "parts/alints.h"

#include <array>

#include "base/point_list.h"
#include "foundation/geometry/boxes.h"
#include "foundation/geometry/scan_lines.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/tables/searches.h"
#include "foundation/tables/sorts.h"
#include "partmodel/part_model.h"
#include "run/messages.h"

namespace dorvinal {
namespace {

/// A wanted length this small counts as none, in inches and millimetres alike.
constexpr float negligible = 0.001F;

// Stretch 1 is made of crossings 2 and 3, so the list must hold both.
Gap stretch(std::span<const float> crossings, int index) {
  const auto low = 2 * static_cast<std::size_t>(index);
  return {crossings[low], crossings[low + 1]};
}

}  // namespace

PointList lodcon(int shape) {
  const int first = sortin.firstSegment[shape];
  // The begin point is read before the loop, so the shape needs at least one segment.
  PointList rows{Row{sortin.point(beginOf(first))}};
  for (int segment = first; segment < sortin.endSegment(shape); ++segment) {
    newPart.items.extendPath(rows, sortin.segment(segment));
  }
  if (!coincide(rows.front().at, rows.back().at)) rows.push_back({rows.front().at});
  return rows;
}

Box newmxn(const Box& box, Point turn) {
  // Turning can make any corner the outermost. For a unit square at 45 degrees, the low and high
  // corners alone span a box with one side of 0, where all four give 1.41.
  Box result = Box::around(turned(box.low(), turn), turned(box.high(), turn));
  linmxn(result, turned({box.xmax, box.ymin}, turn));
  linmxn(result, turned({box.xmin, box.ymax}, turn));
  return result;
}

void ssort(std::span<float> crossings) { shsort(crossings); }

List<float> vrints(const PointList& contour, float x) {
  Crossings crossings{ScanLine::vertical(x), {}};
  for (int next = 1; next < contour.count(); ++next) {
    // An arc takes three rows: begin, centre, end. It is added at its centre, so the step from
    // centre to end is skipped, as is a move with the pen lifted.
    if (contour[next - 1].isCentre() || contour[next].code == penLifted) continue;
    if (!contour[next].isCentre()) {
      crossings.add(Line{contour[next - 1].at, contour[next].at});
    } else if (next + 1 < contour.count()) {
      crossings.add(arcAt(contour, next));
    }
  }
  crossings.closeContour();
  if (crossings.values.count() % 2 != 0) warn("@");
  ssort(crossings.values);
  // A member of a local is not moved out by itself, hence the explicit move.
  return std::move(crossings.values);
}

List<float> alints(float x, std::span<const ScanContour> contours) {
  List<float> crossings;
  for (const ScanContour& contour : contours) {
    if (btwn(x, contour.box.xmax, contour.box.xmin)) crossings.append(vrints(contour.rows, x));
  }
  // Sorting the merged list makes holes cut the material: an outer contour at 0 and 10 and a hole
  // at 3 and 6 give 0, 3, 6, 10, so material from 0 to 3 and from 6 to 10.
  ssort(crossings);
  return crossings;
}

Gap grtvec(std::span<const float> first, std::span<const float> second, float wanted) {
  second = second.first(second.size() / 2 * 2);
  // With first 0, 10, 20, 50 and second 5, 30, a wanted 4 gives 20 to 30, -4 gives 5 to 10, and 0
  // gives the longer, 20 to 30.
  const auto nth = [&](int step, int from, int end) {
    return wanted >= negligible ? end - 1 - step : from + step;
  };
  const int count = static_cast<int>(first.size() / 2);

  Gap best;
  float bestLength = 0;
  for (int step = 0; step < count; ++step) {
    const Gap outer = stretch(first, nth(step, 0, count));
    // No overlap is longer than its outer stretch. A wanted length is not missed either, since the
    // best so far is still shorter than that.
    if (outer.length() <= bestLength) continue;
    const int from = (rbnsrc(outer.low, second) - 1) / 2;
    const int end = rbnsrc(outer.high, second) / 2;
    for (int innerStep = 0; innerStep < end - from; ++innerStep) {
      const Gap inner = stretch(second, nth(innerStep, from, end));
      const Gap shared{std::max(outer.low, inner.low), std::min(outer.high, inner.high)};
      if (!(shared.length() > bestLength)) continue;
      if (std::abs(wanted) > negligible && shared.length() >= std::abs(wanted)) return shared;
      best = shared;
      bestLength = shared.length();
    }
  }
  return best;
}

Gap agrtvec(std::span<const List<float>> lists, float wanted) {
  if (lists.size() < 2) return {};
  Gap gap = grtvec(lists[0], lists[1], wanted);
  // The gap goes in as a list of one pair. If there was none, its length of -1 makes grtvec pass
  // it over, and the result stays no gap.
  for (const List<float>& list : lists.subspan(2)) gap = grtvec(std::array{gap.low, gap.high}, list, wanted);
  return gap;
}

}  // namespace dorvinal
