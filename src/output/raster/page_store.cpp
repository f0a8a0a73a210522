/*
 * Keeps a picture, as bits or as bytes, in a scratch file and holds one page of its rows in
 * memory. `create` settles resolution and version, fits the box to the paper and opens the file;
 * the constructor then fills it with blank pages. After that `row` and `setBit` go through
 * `rowoff`, which swaps pages and first writes back one that was changed. Rows and columns count
 * from 1, and a pixel off the picture is ignored.
 */
#include "output/raster/page_store.h"

#include <algorithm>

#include "base/numbers.h"
#include "foundation/text/file_names.h"
#include "run/environment.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal::output {
namespace {

constexpr int bitsPerByte = 8;
/// The oldest printers, which have version 0, know only these two resolutions and one page width.
constexpr int coarseDots = 96, fineDots = 192;
constexpr float oldPageWidth = 6.67F;
/// The most pixels on a side, and about the most bytes in a page.
constexpr int maxExtent = 32766;

struct Messages {
  std::string_view badResolution, resolutionTooOld, resolutionTooNew;
  std::string_view badVersion, badXRange, badYRange, badPageSize;
  std::string_view notDeleted, notOpened;
};

constexpr Messages bitMessages{"WARNING:INTPCL - BAD DPI GIVEN.",
                               "WARNING:INTPCL - BAD DPI GIVEN.",
                               "WARNING:INTPCL - BAD DPI GIVEN.",
                               "WARNING:INTPCL - BAD PCL VERSION GIVEN.",
                               "ERROR:INTPCL - BAD WORLD X RANGE GIVEN.",
                               "ERROR:INTPCL - BAD WORLD Y RANGE GIVEN.",
                               "ERROR:INTPCL - BAD PAGE SIZE GIVEN.",
                               "WARNING:INTPCL - OLD FILE NOT DELETED.",
                               "WARNING:INTPCL - CAN NOT OPEN BIT MAP FILE."};

constexpr Messages byteMessages{"WARNING:INTCBM - BAD DPI GIVEN1.",
                                "WARNING:INTCBM - BAD DPI GIVEN2.",
                                "WARNING:INTCBM - BAD DPI GIVEN3.",
                                "WARNING:INTCBM - BAD PCL VERSION GIVEN.",
                                "ERROR:INTCBM - BAD WORLD X RANGE GIVEN.",
                                "ERROR:INTCBM - BAD WORLD Y RANGE GIVEN.",
                                "ERROR:INTCBM - BAD PAGE SIZE GIVEN.",
                                "WARNING:INTCBM - OLD FILE NOT DELETED.",
                                "WARNING:INTCBM - CAN NOT OPEN BYTE MAP FILE."};

const Messages& messagesFor(Depth depth) { return depth == Depth::Bit ? bitMessages : byteMessages; }

bool isAmong(int value, std::initializer_list<int> values) { return std::ranges::count(values, value) > 0; }

bool isOld(int resolution) { return resolution == coarseDots || resolution == fineDots; }

bool hasExtent(Depth depth, const Box& box) {
  constexpr float smallest = 0.01F;
  const bool wide = std::abs(box.width()) >= smallest;
  const bool high = std::abs(box.height()) >= smallest;
  if (!wide) warn(messagesFor(depth).badXRange);
  if (!high) warn(messagesFor(depth).badYRange);
  return wide && high;
}

/// Makes a resolution and a printer version agree.
void reconcile(Depth depth, std::int32_t& resolution, int& version) {
  const Messages& messages = messagesFor(depth);
  // An unknown version resets the resolution too, even if that was a good one.
  if (!isAmong(version, {0, 3, 4, 5})) {
    warn(messages.badVersion);
    version = plainVersion;
    resolution = plainResolution;
  } else if (version != 0 && isOld(resolution)) {
    warn(messages.resolutionTooOld);
    resolution = plainResolution;
  } else if (version == 0 && !isOld(resolution) && (depth == Depth::Bit || resolution != plainResolution)) {
    warn(messages.resolutionTooNew);
    // A bit page for version 0 asked for at 300 falls back to 96; a byte page may also keep the
    // plain resolution.
    resolution = depth == Depth::Bit ? coarseDots : plainResolution;
  }
}

/// Centres the box on the page, as large as it can be; nothing for a page that cannot be stored.
std::optional<RasterLayout> layOut(Depth depth, int resolution, int version, const Box& box) {
  const float pageWidth = isOld(resolution) ? oldPageWidth : CMDL.rasterPageSize[1];
  const float pageHeight = CMDL.rasterPageSize[2];
  const int columns = truncated(static_cast<float>(resolution) * pageWidth);
  // At 192 the dots are finer only across: paper of 6.67 by 10 gets 1280 columns but 960 rows.
  const int rows = truncated(static_cast<float>(isOld(resolution) ? coarseDots : resolution) * pageHeight);
  // With a single column or row the scale below would be 0.
  if (std::min(columns, rows) < 2 || std::max(columns, rows) > maxExtent) return std::nullopt;

  Point size{box.width(), box.height()};
  // A bit page is turned when box and paper lie different ways: a 20 by 10 box on 8 by 10 paper is
  // swapped to 10 by 20.
  const bool turned =
      depth == Depth::Bit && (std::abs(size.x) > std::abs(size.y)) != (pageWidth > pageHeight);
  if (turned) std::swap(size.x, size.y);
  // Stretches the side that is too short until the window has the paper's proportions: 10 by 20 on
  // 8 by 10 paper becomes 16 by 20, so nothing of the box is cut off.
  if (size.x / pageWidth > size.y / pageHeight) {
    size.y = size.x * pageHeight / pageWidth;
  } else {
    size.x = size.y * pageWidth / pageHeight;
  }

  // The centre turns with the box, so the window of a turned page is in turned coordinates, and
  // `ixtran` and `iytran` need points turned the same way.
  const Point centre = turned ? rightNormal(box.centre()) : box.centre();
  const Point high = centre + size / 2;
  const Point low = centre - size / 2;
  const Box window{high.x, high.y, low.x, low.y};
  return RasterLayout{.resolution = resolution,
                      .version = version,
                      .width = columns,
                      .height = rows,
                      .turned = turned,
                      .window = window,
                      .xScale = static_cast<float>(columns - 1) / window.width(),
                      .yScale = static_cast<float>(rows - 1) / window.height()};
}

/// The bytes of a page: whole words that hold as many rows as come to about 32 KB.
int pageLength(Depth depth, int width) {
  constexpr int wordBytes = 4, slack = 7;
  const int perByte = depth == Depth::Bit ? bitsPerByte : 1;
  // Rounds down to whole rows: a byte page 800 wide gives 40 rows, or 32000 bytes, which the next
  // step brings to 32004. The constructor works out the rows per page from that length.
  const int pixels = width * (maxExtent * perByte / width);
  return wordBytes * ((pixels + slack) / (wordBytes * perByte));
}

/// The row or column that a number stands for; -1 off the page.
int onPage(int number, int extent) { return number < 0 || number > extent ? -1 : std::max(number, 1); }

}  // namespace

int RasterLayout::ixtran(float x) const { return truncated((x - window.xmin) * xScale); }

// Rows count downwards, so the distance is taken from the top edge.
int RasterLayout::iytran(float y) const { return truncated((window.ymax - y) * yScale); }

std::optional<PageStore> PageStore::intpcl(std::int32_t& resolution, const Box& box, int version) {
  return create(Depth::Bit, resolution, box, version);
}

std::optional<PageStore> PageStore::intcbm(std::int32_t& resolution, const Box& box, int version) {
  return create(Depth::Byte, resolution, box, version);
}

// The corrected resolution goes back to the caller, even when no store results.
std::optional<PageStore> PageStore::create(Depth depth, std::int32_t& resolution, const Box& box,
                                           int version) {
  const Messages& messages = messagesFor(depth);
  if (!isAmong(resolution, {plainResolution, 100, 150, 300, coarseDots, fineDots})) {
    warn(messages.badResolution);
    resolution = plainResolution;
  }
  if (!hasExtent(depth, box)) return std::nullopt;
  reconcile(depth, resolution, version);

  const auto layout = layOut(depth, resolution, version, box);
  if (!layout) {
    warn(messages.badPageSize);
    return std::nullopt;
  }

  const std::string path =
      depth == Depth::Bit ? "BITMAP.DEB" : workPath(join("BYTEMAP.", CMDL.userName.trimmed()));
  if (deleteBeforeWriting(path) == Status::Failed) warn(messages.notDeleted);
  auto file = ScratchFile::create(path);
  if (!file) {
    warn(messages.notOpened);
    return std::nullopt;
  }
  return PageStore(depth, *layout, std::move(*file));
}

// `coloff` reads `layout_`, and the rows per page need both lengths, so the members have to be
// initialised in this order.
PageStore::PageStore(Depth depth, const RasterLayout& layout, ScratchFile file)
    : layout_(layout),
      file_(std::move(file)),
      rowLength_(depth == Depth::Bit ? coloff(layout.width) : layout.width),
      page_(pageLength(depth, layout.width), depth == Depth::Bit ? 0 : blankColour),
      rowsPerPage_(page_.count() / rowLength_) {
  // Each page is written once, so that a later `bread` finds blank rows: 1100 rows at 40 per page
  // take 28 pages.
  for (int page = 1; page <= (layout.height - 1) / rowsPerPage_ + 1; ++page) bwrite(page);
}

// The span points into the page in memory, so its contents hold only until another page is swapped
// in. Off the picture it is empty.
std::span<const std::uint8_t> PageStore::row(int number) {
  const int offset = rowoff(number);
  return offset < 0 ? std::span<const std::uint8_t>() : std::span(page_).subspan(offset, rowLength_);
}

void PageStore::setBit(int column, int row) {
  constexpr unsigned leftmost = 0x80;
  const int byte = coloff(column);
  const int offset = byte < 0 ? -1 : rowoff(row);
  if (offset < 0) return;
  // The leftmost pixel is the highest bit: column 10 is 0x40 in the second byte.
  page_[offset + byte - 1] |= leftmost >> (colofx(column) - 1) % bitsPerByte;
  dirty_ = true;
}

void PageStore::setByte(int column, int row, std::uint8_t colour) {
  const int byte = colofx(column);
  const int offset = byte < 0 ? -1 : rowofx(row);
  if (offset < 0) return;
  page_[offset + byte - 1] = colour;
  dirty_ = true;
}

int PageStore::rowoff(int row) {
  row = onPage(row, layout_.height);
  if (row < 0) return -1;

  const int page = (row - 1) / rowsPerPage_ + 1;
  if (page != currentPage_) {
    // The changed page has to go out under its old number before `bread` overwrites it.
    if (dirty_) bwrite(currentPage_);
    dirty_ = false;
    currentPage_ = page;
    bread(page);
  }
  // With 40 rows of 800 bytes per page, row 45 is on page 2 at offset 3200.
  return (row - 1) % rowsPerPage_ * rowLength_;
}

int PageStore::coloff(int column) const {
  column = colofx(column);
  // Bytes count from 1 too: columns 1 to 8 give 1, column 9 gives 2.
  return column < 0 ? -1 : (column - 1) / bitsPerByte + 1;
}

int PageStore::colofx(int column) const { return onPage(column, layout_.width); }

void PageStore::bread(int page) {
  file_.read(std::int64_t{page - 1} * page_.count(), std::as_writable_bytes(std::span(page_)));
}

void PageStore::bwrite(int page) {
  file_.write(std::int64_t{page - 1} * page_.count(), std::as_bytes(std::span(page_)));
}

}  // namespace dorvinal::output
