#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/point.h"
#include "output/raster/page_store.h"

namespace dorvinal {

/// The colour in which a picture of bytes is being drawn.
struct RasterColour {
  std::uint8_t index;
};

/// The dashes of the line that is being drawn.
struct DashState {
  std::int32_t pattern;  ///< Sixteen bits, of which a clear one draws.
  std::int32_t step;     ///< The bit that was looked at last.
};

extern "C" RasterColour cbmap;
extern "C" DashState cstyle;

namespace output {

struct Pixel {
  int column, row;
};

using PixelList = List<Pixel>;

/// The pattern without gaps.
inline constexpr std::int16_t solid = 0;

/// Starts a dash pattern.
void intsty(std::int16_t pattern);
/// Moves the pattern on by one pixel, and tells whether that pixel is drawn.
bool lnsty();

/// Appends the pixels of a line, as far as they can reach the page. The first is drawn whatever the dashes.
void lin2bit(const Line& line, std::int16_t dashes, const RasterLayout& layout, PixelList& pixels);
/// Appends the pixels of an arc's chords, with each of which the dashes start anew.
void arc2bit(const Arc& arc, std::int16_t dashes, const RasterLayout& layout, PixelList& pixels);

/// Inks pixels of a picture of bits.
void bit2rec(const PixelList& pixels, PageStore& store);
/// Gives pixels of a picture of bytes the colour of `cbmap`.
void bit2rex(const PixelList& pixels, PageStore& store);

}  // namespace output
}  // namespace dorvinal
