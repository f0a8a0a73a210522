/*
 * Reads the strokes of characters from a font file and places them along a text. Opening a font
 * loads its index into `fontCache`; `expchr` then looks a character up and collects its points,
 * with `fetch` bringing in one record at a time. `scrotr` works on such points alone and needs no
 * open font.
 */
#include "foundation/font/stroke_font.h"

#include <bit>
#include <utility>

#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

constexpr std::int64_t recordSize = 2048;
// The two index tables take 2 x 256 x 2 = 1,024 bytes, so they fit in record 1.
constexpr int firstPointRecord = 2;

// Records are read straight into the cache.
static_assert(sizeof(FontPoints) == recordSize && std::endian::native == std::endian::little);

template <class Record>
bool readInto(InputFile& file, Record& record) {
  return file.read(std::as_writable_bytes(std::span(&record, 1)));
}

}  // namespace

FontCache fontCache;

StrokeFont::StrokeFont(InputFile file) : file_(std::move(file)) {}

std::optional<StrokeFont> StrokeFont::open() {
  auto file = InputFile::open(CMDL.fontFile.trimmed());
  if (!file || file->size() < recordSize) return std::nullopt;
  if (!readInto(*file, fontCache.first) || !readInto(*file, fontCache.count)) return std::nullopt;
  fontCache.baseRecord = firstPointRecord;
  // No record has number 0, so the first `fetch` has to read and cannot return points of a font
  // opened before.
  fontCache.currentRecord = 0;
  fontCache.changed = 0;
  return StrokeFont(std::move(*file));
}

PointList StrokeFont::expchr(char character, int room) {
  // A plain `char` may be negative, which would index before the tables.
  const int code = static_cast<unsigned char>(character);
  const int first = fontCache.first[code];
  const int count = fontCache.count[code];
  if (count < 1) return {};
  if (first < 1 || count > room) return unreadable();

  PointList points;
  points.reserve(count);
  for (int before = first - 1; points.count() < count; ++before) {
    // Point 205 has 204 points before it: 204 / 204 = 1 gives record 3, and 204 % 204 + 1 gives
    // place 1.
    if (!fetch(fontCache.baseRecord + before / FontPoints::capacity)) return unreadable();
    const int place = before % FontPoints::capacity + 1;
    const FontPoints& record = fontCache.points;
    points.push_back({{record.x[place], record.y[place]}, record.pen[place]});
  }
  return points;
}

bool StrokeFont::fetch(int record) {
  if (record == fontCache.currentRecord) return true;
  file_.seek((record - 1) * recordSize);
  const bool whole = readInto(file_, fontCache.points);
  // A failed read may have spoilt the cached points, so they must not pass for any record.
  fontCache.currentRecord = whole ? record : 0;
  return whole;
}

PointList StrokeFont::unreadable() {
  if (!std::exchange(reported_, true))
    warn(join("EXPCHR: ERROR READING FONT FILE:", CMDL.fontFile.trimmed()));
  return {};
}

void scrotr(std::span<Row> points, TextPen& pen) {
  const Point direction = unitVector(radians(pen.angle));
  const bool upsideDown = pen.flag >= TextPen::upsideDown;
  for (Row& point : points) {
    // Cell units are scaled before the turn, so width and height apply along and across the text.
    const Point offset = turned({pen.charWidth * point.at.x, pen.height * point.at.y}, direction);
    point.at = (upsideDown ? pen.origin - offset : pen.origin + offset).withZ(point.at.z);
    // A half turn would keep an arc's sense; texts drawn as strokes elsewhere swap it too.
    if (upsideDown && point.isCentre()) point = Row::centre(point.at, opposite(point.sense()));
  }
  pen.origin += pen.charWidth * direction;
}

}  // namespace dorvinal
