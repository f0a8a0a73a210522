/*
 * Turns a stored picture of one byte per pixel into a bitmap with 256 palette entries.
 * `createStore` makes the store, `paint` fills it, and `convert` passes it to `rex2bmp`, which
 * writes the two letters, the headers, the palette and then the rows. The stored bytes are palette
 * indexes, so they are copied unchanged.
 */
#include "output/raster/bmp.h"

#include <array>
#include <bit>

#include "foundation/text/text.h"
#include "run/settings.h"

namespace dorvinal::output {
namespace {

static_assert(std::endian::native == std::endian::little, "bitmap headers are written as they lie in memory");

/// What follows the two letters that open a bitmap: the rest of its file header, and its info header.
struct BitmapHeader {
  // Static, so it takes no room in the struct: two bytes in front of `fileSize` would bring
  // padding and shift the fields.
  static constexpr std::string_view bftype = "BM";

  std::uint32_t fileSize;
  std::uint16_t bfrsv1 = 0, bfrsv2 = 0;
  std::uint32_t pixelOffset;

  std::uint32_t bisize = 40;
  std::int32_t width, height;
  std::uint16_t biplanes = 1, bibitc = 8;
  std::uint32_t bicomp = 0, bisizei = 0, bixppm = 0, biyppm = 0, biclru = 0, biclri = 0;
};

/// As 0xRRGGBB. The sixteen repeat through the palette; the last is dark, so that only blank paper is white.
constexpr std::array<std::uint32_t, 16> colours{0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                                0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                                0xFF0000, 0xFF00FF, 0xFFFF00, 0x0F0F0F};

constexpr auto palette = [] {
  constexpr std::uint32_t white = 0xFFFFFF;
  std::array<std::uint32_t, 256> entries{};
  for (std::size_t index = 0; index < entries.size(); ++index)
    entries[index] = colours[index % colours.size()];
  // Has to follow the loop, which gave this index one of the sixteen colours.
  entries[blankColour] = white;
  return entries;
}();

// That is 2 + 52 + 1024 bytes.
constexpr std::uint32_t pixelOffset = BitmapHeader::bftype.size() + sizeof(BitmapHeader) + sizeof(palette);
static_assert(pixelOffset == 1078);

}  // namespace

BmpWriter::BmpWriter()
    : RasterWriter({"WARNING:REX2BMP: ERROR WRITING OUTPUT FILE.", "WARNING:REX2BMP: ERROR CLOSING FILE."}) {}

void BmpWriter::select(const Look& look) {
  // With "bmpb" the look is replaced by a default one.
  const bool solidBlack = upcase(column(CMDL.outputTypeCode, 4)) == 'B';
  RasterWriter::select(solidBlack ? Look{} : look);
}

std::optional<PageStore> BmpWriter::createStore(const Box& box) {
  // Overwrites whatever resolution was set.
  CMDL.rasterDpi = plainResolution;
  cbmap.index = 0;
  return PageStore::intcbm(CMDL.rasterDpi, box, plainVersion);
}

void BmpWriter::paint(const PixelList& pixels, PageStore& store) { bit2rex(pixels, store); }

void BmpWriter::convert(PageStore& store, OutputFile& file) { rex2bmp(store, file); }

void rex2bmp(PageStore& store, OutputFile& file) {
  constexpr int alignment = 4;
  const int width = store.layout().width;
  const int height = store.layout().height;
  // Rows are filled up to a multiple of 4 bytes: a width of 10 gives 12, and 12 stays 12.
  const int stride = (width + alignment - 1) / alignment * alignment;
  const BitmapHeader header{.fileSize = pixelOffset + static_cast<std::uint32_t>(stride * height),
                            .pixelOffset = pixelOffset,
                            .width = width,
                            .height = height};
  file.write(BitmapHeader::bftype);
  file.write(std::as_bytes(std::span(&header, 1)));
  file.write(std::as_bytes(std::span(palette)));

  const std::string padding(stride - width, '\0');
  // A positive height in the header means that the bottom row comes first in the file.
  for (int row = height; row >= 1; --row) {
    file.write(std::as_bytes(store.row(row)));
    file.write(padding);
  }
}

}  // namespace dorvinal::output
