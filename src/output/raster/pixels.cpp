#include "output/raster/pixels.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/geometry/tolerances.h"
#include "partmodel/arcspl.h"

namespace dorvinal {

RasterColour cbmap;
DashState cstyle;

namespace output {
namespace {

constexpr int patternLength = 16;

/// The way of a line along one axis of the page.
struct Travel {
  std::int64_t from, to;
  int extent;  ///< Of the page.

  std::int64_t length() const { return std::abs(to - from); }

  /// Where the line is after some of its steps: the closed form of an error term that starts at half the
  /// length and carries whenever it exceeds the step count. It lets a line start at the edge of the page.
  int after(std::uint64_t step, std::uint64_t stepCount) const {
    const auto span = static_cast<std::uint64_t>(length());
    const auto moved = static_cast<std::int64_t>(span == 0 ? 0 : (span / 2 + step * span - 1) / stepCount);
    return static_cast<int>(to < from ? from - moved : from + moved);
  }

  // Along its longer axis a line moves with every step, and so is on the page only between these two.
  std::int64_t firstStep() const { return std::max<std::int64_t>(to < from ? from - extent : -from, 1); }
  std::int64_t lastStep() const { return std::min(to < from ? from : extent - from, length()); }
};

}  // namespace

void intsty(std::int16_t pattern) { cstyle = {pattern, 0}; }

bool lnsty() {
  cstyle.step = (cstyle.step + 1) % patternLength;
  return (cstyle.pattern >> cstyle.step & 1) == 0;
}

void lin2bit(const Line& line, std::int16_t dashes, const RasterLayout& layout, PixelList& pixels) {
  const Pixel start{layout.ixtran(line.start.x), layout.iytran(line.start.y)};
  pixels.push_back(start);
  intsty(dashes);

  const Travel across{start.column, layout.ixtran(line.end.x), layout.width};
  const Travel down{start.row, layout.iytran(line.end.y), layout.height};
  const Travel& longer = across.length() >= down.length() ? across : down;
  const std::int64_t stepCount = longer.length();
  if (stepCount < 2) return;  // a single step never carries

  cstyle.step = static_cast<std::int32_t>((longer.firstStep() - 1) % patternLength);
  for (std::int64_t step = longer.firstStep(); step <= longer.lastStep(); ++step) {
    if (lnsty()) pixels.push_back({across.after(step, stepCount), down.after(step, stepCount)});
  }
}

void arc2bit(const Arc& arc, std::int16_t dashes, const RasterLayout& layout, PixelList& pixels) {
  constants.chordFactor = 1 / std::max(layout.xScale, layout.yScale);
  const PointList chords =
      withChords({{arc.start}, Row::centre(arc.centre, arc.sense), {arc.end}}, Sense::CounterClockwise);
  for (int next = 1; next < chords.count(); ++next) {
    lin2bit({chords[next - 1].at, chords[next].at}, dashes, layout, pixels);
  }
}

void bit2rec(const PixelList& pixels, PageStore& store) {
  for (const Pixel pixel : pixels) store.setBit(pixel.column, pixel.row);
}

void bit2rex(const PixelList& pixels, PageStore& store) {
  for (const Pixel pixel : pixels) store.setByte(pixel.column, pixel.row, cbmap.index);
}

}  // namespace output
}  // namespace dorvinal
