#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "base/numbers.h"
#include "partmodel/part_file.h"
#include "run/messages.h"

namespace dorvinal {
namespace {

static_assert(std::endian::native == std::endian::little, "numbers go into part files as they lie in memory");

constexpr int shortSize = 2;

/// Bytes gathered one value behind the other, as the values lie in memory. Filling a small part's records
/// this way costs a few moves a value, where appending to a string calls out for each; and the room is
/// not cleared first, as that of a string would be.
class Bytes {
 public:
  explicit Bytes(std::size_t room) : bytes_(std::make_unique_for_overwrite<char[]>(room)), room_(room) {}

  std::size_t size() const { return size_; }
  std::string_view view() const { return {bytes_.get(), size_}; }

  /// An empty table may give no address for its values.
  void put(const void* values, std::size_t size) {
    if (size != 0) std::memcpy(skip(size), values, size);
  }
  template <class Value>
  void put(const Value& value) {
    put(&value, sizeof value);
  }
  /// Leaves room for bytes that are put there later, and gives where it begins.
  char* skip(std::size_t size) {
    if (size_ + size > room_) grow(size_ + size);
    char* const start = bytes_.get() + size_;
    size_ += size;
    return start;
  }
  /// Overwrites bytes that are already there.
  template <class Value>
  void putAt(std::size_t at, const Value& value) {
    std::memcpy(bytes_.get() + at, &value, sizeof value);
  }
  /// Forgets the bytes from `size` on, which is not more than there are.
  void cut(std::size_t size) { size_ = size; }

 private:
  void grow(std::size_t least) {
    room_ = std::max(2 * room_, least);
    auto larger = std::make_unique_for_overwrite<char[]>(room_);
    std::memcpy(larger.get(), bytes_.get(), size_);
    bytes_ = std::move(larger);
  }

  std::unique_ptr<char[]> bytes_;
  std::size_t room_;
  std::size_t size_ = 0;
};

/// Room that the records of a small part fit in, so that they are gathered without growing. Allocators keep
/// blocks of this size at hand, where a larger one costs a search.
constexpr std::size_t smallPartSize = 1024;

int versionOf(const PartModel& part) {
  if (!jsondata.empty()) return PartVersion::json;
  if (part.extraWords.wordCount > 0) return PartVersion::extraWords;
  return part.extension.itemCount > 0 ? PartVersion::extensionItems : PartVersion::plain;
}

/// Gathers the records of a part, a table after the other, and writes them to the file at once. The values
/// of a table go straight behind room for its count record and the length of its data record, which are
/// filled in when the table ends.
class PartWriter {
 public:
  explicit PartWriter(OutputFile& file) : file_(file) {}

  void write(const PartModel& part) {
    const std::int32_t version = versionOf(part);
    bytes_.put(std::int32_t{sizeof version});
    bytes_.put(version);
    bytes_.put(std::int32_t{sizeof version});
    beginTable();
    writeSegments(part.shapes);
    writeShapes(part.shapes);
    writeArcs(part.items.arcs);
    writePolylines(part.items.polylines);
    writeTexts(part.items.texts);
    if (version >= PartVersion::extensionItems) table(part.extension.items.first(part.extension.itemCount));
    if (version >= PartVersion::extraWords) table(part.extraWords.words.first(part.extraWords.wordCount));
    if (version >= PartVersion::json) table(std::span(jsondata));
    bytes_.cut(tableStart_);  // no table follows the last
    file_.write(bytes_.view());
  }

 private:
  /// A count record: its length, the count of the table's values and their width in bytes, and its length.
  static constexpr std::size_t countRecordSize = 4 * sizeof(std::int32_t);
  /// The length before a data record.
  static constexpr std::size_t frameSize = sizeof(std::int32_t);

  void beginTable() {
    tableStart_ = bytes_.size();
    bytes_.skip(countRecordSize + frameSize);
  }
  std::size_t dataStart() const { return tableStart_ + countRecordSize + frameSize; }
  std::size_t dataSize() const { return bytes_.size() - dataStart(); }

  template <class Value>
  void add(std::span<Value> values) {
    bytes_.put(values.data(), values.size_bytes());
  }
  void addReals(std::initializer_list<float> values) { add(std::span(values)); }
  void addShorts(std::initializer_list<std::int16_t> values) { add(std::span(values)); }
  void addPoint(Point point) { addReals({point.x, point.y, point.z}); }

  void endTable(int width, int announcedCount) {
    constexpr auto countLength = static_cast<std::int32_t>(2 * sizeof(std::int32_t));
    const std::int32_t countRecord[] = {countLength, announcedCount, width, countLength};
    bytes_.putAt(tableStart_, countRecord);
    const std::size_t lengthAt = tableStart_ + sizeof countRecord;
    if (announcedCount > 0) {
      const auto length = static_cast<std::int32_t>(dataSize());
      bytes_.putAt(lengthAt, length);
      bytes_.put(length);
    } else {
      bytes_.cut(lengthAt);
    }
    beginTable();
  }
  void endTable(int width) { endTable(width, static_cast<int>(dataSize()) / width); }

  template <class Value>
  void table(std::span<Value> values) {
    add(values);
    endTable(sizeof(Value));
  }

  /// A text that is not wider than its field, filled with blanks.
  void addPadded(std::string_view text, int width) {
    add(std::span(text));
    while (dataSize() < static_cast<std::size_t>(width)) bytes_.put(' ');
  }

  /// Characters go in whole words, the last filled with blanks.
  void pool(std::span<const char> characters) {
    add(characters);
    while (dataSize() % wordSize != 0) bytes_.put(' ');
    endTable(wordSize);
  }

  void writeSegments(const PartShapes& shapes) {
    const int count = shapes.segmentCount();
    for (int endpoint = 1; endpoint <= endOf(count); ++endpoint) addPoint(shapes.point(endpoint));
    endTable(wordSize);
    for (int segment = 1; segment <= count; ++segment) {
      const Geometry type = shapes.geometryType[segment];
      addShorts({static_cast<std::int16_t>(type),
                 toShort(type == Geometry::Line ? 0 : shapes.itemIndex[segment]), shapes.style[segment],
                 shapes.colour[segment], shapes.lineKind[segment]});
    }
    endTable(shortSize);
  }

  void writeShapes(const PartShapes& shapes) {
    for (int shape = 1; shape <= shapes.shapeCount; ++shape) {
      addShorts({shapes.firstSegment[shape], shapes.loopFirst[shape], shapes.loopEnd[shape],
                 shapes.partRef[shape], shapes.parentShape[shape], shapes.shapeMark[shape]});
    }
    endTable(shortSize);
    for (int shape = 1; shape <= shapes.shapeCount; ++shape) {
      const auto [area, perimeter, box, centre] = shapes.measures(shape);
      addReals({area, perimeter, box.xmax, box.ymax, box.xmin, box.ymin, centre.x, centre.y});
    }
    endTable(wordSize, announcedMeasures * shapes.shapeCount);
    addPadded(shapes.partName.trimmed(), shapes.partName.width);
    endTable(shapes.partName.width);
  }

  void writeArcs(const ArcCentres& arcs) {
    for (int arc = 1; arc <= arcs.arcCount; ++arc) addPoint(arcs.centre(arc));
    endTable(wordSize);
  }

  void writePolylines(const Polylines& polylines) {
    const int rowCount = polylines.rowCount();
    for (int row = 1; row <= rowCount; ++row) addPoint(polylines.row(row).at);
    endTable(wordSize);
    table(polylines.vertexCode.first(rowCount));
    table(polylines.polyStart.first(polylines.polyCount));
  }

  /// Unlike shapes and polylines, texts and fonts are stored with the entry that closes their table.
  void writeTexts(const Texts& texts) {
    const std::int16_t poolEnd = texts.textStart[texts.textCount + 1];
    for (int text = 1; text <= texts.textCount; ++text)
      addReals({texts.height[text], texts.charWidth[text], texts.textValue[text], texts.angle[text]});
    addReals({0, 0, 0, 0});
    endTable(wordSize);
    for (int text = 1; text <= texts.textCount; ++text)
      addShorts({texts.textFlag[text], texts.textStart[text], texts.fontNumber[text]});
    addShorts({0, poolEnd, 0});
    endTable(shortSize);
    pool(texts.textPool.first(poolEnd - 1));
    table(texts.fontStart.first(texts.fontCount + 1));
    pool(texts.fontPool.first(texts.fontStart[texts.fontCount + 1] - 1));
  }

  OutputFile& file_;
  Bytes bytes_{smallPartSize};
  std::size_t tableStart_ = 0;  // where the count record of the table at hand goes
};

}  // namespace

void writePart(OutputFile& file, const PartModel& part) { PartWriter(file).write(part); }

void wrtpar(OutputFile& file) { writePart(file, newPart); }

void wrtpar2(OutputFile& file) { writePart(file, thirdPart); }

Status closePartFile(OutputFile& file, std::string_view name) {
  return file.close() ? Status::Ok : fail(join("ERROR: CAN NOT WRITE PART FILE: ", trimmed(name)));
}

}  // namespace dorvinal
