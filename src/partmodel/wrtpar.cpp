#include <bit>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>

#include "base/numbers.h"
#include "partmodel/part_file.h"
#include "run/messages.h"

namespace dorvinal {
namespace {

static_assert(std::endian::native == std::endian::little, "numbers go into part files as they lie in memory");

constexpr int shortSize = 2;

template <class... Values>
void appendBytes(std::string& bytes, Values... values) {
  (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
}

/// Room that the records of a small part fit in, so that its bytes are gathered without growing.
constexpr std::size_t smallPartSize = 4096;

int versionOf(const PartModel& part) {
  if (!jsondata.empty()) return PartVersion::json;
  if (part.extraWords.wordCount > 0) return PartVersion::extraWords;
  return part.extension.itemCount > 0 ? PartVersion::extensionItems : PartVersion::plain;
}

/// Collects the values of one table after the other and gathers each as its two records; the whole part
/// goes to the file in one write.
class PartWriter {
 public:
  explicit PartWriter(OutputFile& file) : file_(file) {
    data_.reserve(smallPartSize);
    bytes_.reserve(smallPartSize);
  }

  void write(const PartModel& part) {
    const std::int32_t version = versionOf(part);
    record(std::as_bytes(std::span(&version, 1)));
    writeSegments(part.shapes);
    writeShapes(part.shapes);
    writeArcs(part.items.arcs);
    writePolylines(part.items.polylines);
    writeTexts(part.items.texts);
    if (version >= PartVersion::extensionItems) table(part.extension.items.first(part.extension.itemCount));
    if (version >= PartVersion::extraWords) table(part.extraWords.words.first(part.extraWords.wordCount));
    if (version >= PartVersion::json) table(std::span(jsondata));
    file_.write(bytes_);
  }

 private:
  void record(std::span<const std::byte> data) {
    const auto frame = static_cast<std::int32_t>(data.size());
    appendBytes(bytes_, frame);
    bytes_.append(reinterpret_cast<const char*>(data.data()), data.size());
    appendBytes(bytes_, frame);
  }

  template <class Value>
  void add(std::span<Value> values) {
    data_.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
  }
  void addReals(std::initializer_list<float> values) { add(std::span(values)); }
  void addShorts(std::initializer_list<std::int16_t> values) { add(std::span(values)); }
  void addPoint(Point point) { addReals({point.x, point.y, point.z}); }

  void endTable(int width, int announcedCount) {
    const std::int32_t counts[] = {announcedCount, width};
    record(std::as_bytes(std::span(counts)));
    if (announcedCount > 0) record(std::as_bytes(std::span(data_)));
    data_.clear();
  }
  void endTable(int width) { endTable(width, static_cast<int>(data_.size()) / width); }

  template <class Value>
  void table(std::span<Value> values) {
    add(values);
    endTable(sizeof(Value));
  }

  /// Characters go in whole words, the last filled with blanks.
  void pool(std::span<const char> characters) {
    add(characters);
    while (data_.size() % wordSize != 0) data_ += ' ';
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
    data_ += padded(shapes.partName.trimmed(), shapes.partName.width);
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
  std::string data_;   // the values of the table at hand
  std::string bytes_;  // the records of the part so far
};

}  // namespace

void writePart(OutputFile& file, const PartModel& part) { PartWriter(file).write(part); }

void wrtpar(OutputFile& file) { writePart(file, newPart); }

void wrtpar2(OutputFile& file) { writePart(file, thirdPart); }

Status closePartFile(OutputFile& file, std::string_view name) {
  return file.close() ? Status::Ok : fail(join("ERROR: CAN NOT WRITE PART FILE: ", trimmed(name)));
}

}  // namespace dorvinal
