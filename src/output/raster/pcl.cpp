/*
 * Sends a picture of bits to a PCL printer. The pixels are inked in a `PageStore` first; then
 * `rec2pcl` goes down its rows once, drops the blank end of each, codes the rest for the printer
 * version and writes it behind its byte count. Both coders build their result in the global
 * `soutcm` through `subrec` and return a view of it, so a coded row has to be written before the
 * next one is coded.
 */
#include "output/raster/pcl.h"

#include <algorithm>

#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {

PclRow soutcm;

namespace output {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr char escape = '\x1B';
constexpr int runLengthVersion = 4, packedVersion = 5;

Bytes atMost(Bytes bytes, std::size_t count) { return bytes.first(std::min(bytes.size(), count)); }

/// Pairs of a repeat count and a byte.
Bytes runLengthCoded(Bytes row) {
  // The count byte holds the repeats less one, so one pair covers 256 bytes at most. FF FF FF 0F
  // becomes 02 FF 00 0F.
  constexpr std::size_t longestRun = 256;
  int length = 0;
  while (!row.empty()) {
    const Bytes reach = atMost(row, longestRun);
    const auto run =
        std::ranges::find_if(reach, [&](int byte) { return byte != row.front(); }) - reach.begin();
    if (!subrec(length, static_cast<std::uint8_t>(run - 1), row.first(1))) break;
    row = row.subspan(run);
  }
  return soutcm.bytes.first(length);
}

/// Valid data for compression mode 2, though made of literal runs only.
Bytes literalRuns(Bytes row) {
  // A leading byte of 0 to 127 announces one more literal byte than its value: 200 bytes go out as
  // 127 with 128 bytes, then 71 with 72.
  constexpr std::size_t longestRun = 128;
  int length = 0;
  while (!row.empty()) {
    const Bytes run = atMost(row, longestRun);
    if (!subrec(length, static_cast<std::uint8_t>(run.size() - 1), run)) break;
    row = row.subspan(run.size());
  }
  return soutcm.bytes.first(length);
}

/// What is sent for a row; the printer fills up the blank end by itself.
Bytes coded(Bytes row, int version) {
  while (!row.empty() && row.back() == 0) row = row.first(row.size() - 1);
  if (version == runLengthVersion) return runLengthCoded(row);
  if (version != packedVersion || row.empty()) return row;
  warn("WARNING:REC2PCL - UNSUPPORTED PCL VERSION.");
  return literalRuns(row);
}

/// The oldest printers take the width of a row in place of a resolution.
std::string rasterStart(const RasterLayout& layout) {
  if (layout.version == 0) return join(escape, "*r", intstr(layout.width), 'S', escape, "*rA");
  return join(escape, "*t", intstr(layout.resolution), 'R', escape, "*r0A");
}

}  // namespace

PclWriter::PclWriter()
    : RasterWriter({"WARNING:REC2PCL: ERROR WRITING OUTPUT FILE.", "WARNING:REC2PCL: ERROR CLOSING FILE."}) {}

std::optional<PageStore> PclWriter::createStore(const Box& box) {
  // The resolution goes by reference, so a correction also reaches `CMDL.rasterDpi`.
  return PageStore::intpcl(CMDL.rasterDpi, box, inttok(columnsFrom(CMDL.outputTypeCode, 4), ',', 1));
}

void PclWriter::paint(const PixelList& pixels, PageStore& store) { bit2rec(pixels, store); }

void PclWriter::convert(PageStore& store, OutputFile& file) { rec2pcl(store, file); }

void rec2pcl(PageStore& store, OutputFile& file) {
  const RasterLayout& layout = store.layout();
  file.write(rasterStart(layout));
  // The mode is set once for all rows and has to match the coding that `coded` picks for the same
  // version.
  if (layout.version == runLengthVersion) file.write(join(escape, "*b1M"));
  if (layout.version == packedVersion) file.write(join(escape, "*b2M"));

  for (int row = 1; row <= layout.height; ++row) {
    const Bytes data = coded(store.row(row), layout.version);
    file.write(join(escape, "*b", intstr(static_cast<int>(data.size())), 'W'));
    file.write(std::as_bytes(data));
  }
  file.write(join(escape, "*rB", escape, 'E'));
}

bool subrec(int& length, std::uint8_t count, Bytes data) {
  constexpr std::size_t mostData = 255;
  if (data.size() > mostData) {
    note(" subrec: nbytes out of range.");
    return true;
  }
  const auto size = static_cast<int>(data.size());
  // Count and data are checked together, so no pair is stored in part. The table counts from 1,
  // which makes `length` the index of the last byte used.
  if (length + 1 + size > soutcm.bytes.capacity) {
    note("subrec: no room in output buffer");
    return false;
  }
  soutcm.bytes[++length] = count;
  std::ranges::copy(data, soutcm.bytes.slice(length + 1, size).begin());
  length += size;
  return true;
}

}  // namespace output
}  // namespace dorvinal
