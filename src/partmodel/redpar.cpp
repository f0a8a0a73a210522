/*
 * Reads one part from the length-framed records of a part file into the tables of a PartModel.
 * PartReader takes the tables in the order in which writePart stores them, while RecordReader
 * beneath it unpacks the records and remembers a fault. Counts and starts are checked as they
 * arrive, but the items that segments refer to only at the end, because those are stored behind
 * the segments. A part that fails is wiped again, together with the shared jsondata. Before a file
 * is replaced, the same reading carries its extension items over to the new one.
 */
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "base/numbers.h"
#include "foundation/text/file_names.h"
#include "partmodel/part_file.h"
#include "platform/files.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

/// The records of a file. The first fault is remembered, and from then on every table is empty, so a reader
/// checks once, at the end.
class RecordReader {
 public:
  // The fields lie as in the file, the number of values before their width in bytes, so the record
  // is copied over them in one piece.
  struct Count {
    std::int32_t values, width;

    // Multiplies in 64 bits: 70000 values of 70000 bytes make 4900000000, which 32 bits can not
    // hold.
    std::int64_t bytes() const { return std::int64_t{values} * width; }
  };

  explicit RecordReader(InputFile& file) : file_(file) {}

  bool isSound() const { return sound_; }
  bool require(bool condition) { return sound_ = sound_ && condition; }

  /// Takes in the first `size` bytes of the next record and passes over the rest.
  bool load(std::int64_t size) {
    // A record is its length, its data and the length again. The buffer is sized only once the
    // file is known to hold the whole record, so a wild length can not ask for more memory than
    // the file has bytes.
    const auto length = fromFile();
    const std::int64_t end = file_.position() + length;
    if (!require(size >= 0 && length >= size && end + wordSize <= file_.size())) return false;
    data_.resize(static_cast<std::size_t>(size));
    next_ = 0;
    if (size > 0) require(file_.read(std::as_writable_bytes(std::span(data_))));
    if (length > size) file_.seek(end);
    return require(fromFile() == length);
  }

  std::string_view data() const { return data_; }

  /// The next value of the record that was loaded.
  template <class Value>
  Value take() {
    Value value;
    // No bound is checked here: callers take no more than the last successful load asked for.
    // Copying also spares the buffer any alignment.
    std::memcpy(&value, data_.data() + next_, sizeof value);
    next_ += sizeof value;
    return value;
  }
  // Braces fix the order of the three reads, which the arguments of an ordinary call would leave
  // open.
  Point takePoint() { return {take<float>(), take<float>(), take<float>()}; }

  Count count() {
    const Count count = load(sizeof(Count)) ? take<Count>() : Count{};
    return require(count.values >= 0) ? count : Count{};
  }

  /// Loads a table whose entries are counted as `announced` values each and hold `stored`; gives the number
  /// of entries.
  template <class Value>
  int table(int capacity, int announced, int stored) {
    // A count of zero has no data record behind it, so none is loaded. What is announced and what
    // is stored may differ: the measures of three shapes load 3 * 8 * 4 = 96 bytes, whatever their
    // count record says.
    const int entries = count().values / announced;
    if (entries == 0 || !require(entries <= capacity)) return 0;
    return load(std::int64_t{entries} * stored * std::int64_t{sizeof(Value)}) ? entries : 0;
  }
  template <class Value>
  int table(int capacity, int perEntry) {
    return table<Value>(capacity, perEntry, perEntry);
  }

  /// Reads a table of single values and gives their number.
  template <class Value, int N>
  int column(Table<Value, N>& values, int capacity = N) {
    const int entries = table<Value>(capacity, 1);
    for (Value& value : values.first(entries)) value = take<Value>();
    return entries;
  }

  /// Reads characters that are stored in whole words and gives their number.
  template <int N>
  int pool(Table<char, N>& characters) {
    // The size includes the blanks that fill the last word. When it is 0, the buffer still holds
    // the count record, so the copy goes by the size and not by the buffer.
    const int size = wordSize * table<std::int32_t>(N / wordSize, 1);
    std::ranges::copy(cut(data_, size), characters.first(size).begin());
    return size;
  }

 private:
  std::int32_t fromFile() {
    std::int32_t length = 0;
    if (sound_) require(file_.read(std::as_writable_bytes(std::span(&length, 1))));
    return length;
  }

  InputFile& file_;
  std::string data_;
  std::size_t next_ = 0;
  bool sound_ = true;
};

/// True when the starts of some runs, with the entry that closes them, divide a table of the given size.
bool divide(std::span<const std::int16_t> starts, int size) {
  // With 10 entries, the starts 1, 4, 11 give the runs 1 to 3 and 4 to 10. Equal neighbours make
  // an empty run. There must be at least one start.
  return std::ranges::is_sorted(starts) && starts.front() >= 1 && starts.back() <= size + 1;
}

/// Fills a model, and trusts no number in the file.
class PartReader {
 public:
  PartReader(InputFile& file, const PartModel& part) : records_(file), part_(part), shapes_(part.shapes) {}

  bool read() {
    // Clearing first leaves empty whatever an older version does not store.
    part_.clear();
    jsondata.clear();
    const int version = records_.load(wordSize) ? records_.take<std::int32_t>() : 0;
    readShapes();
    readArcs(part_.items.arcs);
    readPolylines(part_.items.polylines);
    if (version >= PartVersion::texts) readTexts(part_.items.texts);
    if (version >= PartVersion::extensionItems)
      part_.extension.itemCount = records_.column(part_.extension.items);
    if (version >= PartVersion::extraWords)
      part_.extraWords.wordCount = records_.column(part_.extraWords.words);
    if (version >= PartVersion::json) readJson();
    // Each version above the last known one is taken to add one table, which is passed over
    // unread. Stopping at a fault keeps a huge version number from spinning here.
    for (int later = PartVersion::json; later < version && records_.isSound(); ++later) {
      if (records_.count().bytes() >= wordSize) records_.load(0);
    }
    return records_.isSound() && itemsExist();
  }

 private:
  static constexpr int perPoint = 3, perSegment = 5, perShape = 6, storedMeasures = 8;
  static constexpr int realsPerText = 4, wordsPerText = 3;

  std::int16_t takeShort() { return records_.take<std::int16_t>(); }
  float takeReal() { return records_.take<float>(); }

  int readEndpoints() {
    const int count = records_.table<float>(endOf(PartShapes::segmentCapacity), perPoint);
    for (int endpoint = 1; endpoint <= count; ++endpoint) shapes_.setPoint(endpoint, records_.takePoint());
    return count;
  }

  int readSegmentWords() {
    const int count = records_.table<std::int16_t>(PartShapes::segmentCapacity, perSegment);
    for (int segment = 1; segment <= count; ++segment) {
      shapes_.geometryType[segment] = records_.take<Geometry>();
      // The order of the words must stay that of writeSegments.
      for (auto* words : {&shapes_.itemIndex, &shapes_.style, &shapes_.colour, &shapes_.lineKind})
        (*words)[segment] = takeShort();
    }
    return count;
  }

  int readShapeWords() {
    const int count = records_.table<std::int16_t>(PartShapes::shapeCapacity, perShape);
    for (int shape = 1; shape <= count; ++shape) {
      for (auto* words : {&shapes_.firstSegment, &shapes_.loopFirst, &shapes_.loopEnd, &shapes_.partRef,
                          &shapes_.parentShape, &shapes_.shapeMark})
        (*words)[shape] = takeShort();
    }
    return count;
  }

  int readMeasures() {
    const int count = records_.table<float>(PartShapes::shapeCapacity, announcedMeasures, storedMeasures);
    // Two reals, the four of the box and two more make the eight stored ones. The box is taken as
    // it lies in memory, and the braces keep the reads in order.
    for (int shape = 1; shape <= count; ++shape)
      shapes_.setMeasures(shape, {takeReal(), takeReal(), records_.take<Box>(), {takeReal(), takeReal()}});
    return count;
  }

  /// Shapes are counted twice, and the count of the measures holds. A shape that only they know is empty.
  void readShapes() {
    const int endpoints = readEndpoints();
    const int segments = readSegmentWords();
    const int described = readShapeWords();
    const int count = shapes_.shapeCount = readMeasures();
    // Runs one past the last shape to set the entry that closes the table. With 10 segments, 2
    // described shapes and 4 measured ones, shapes 3 and 4 and the closing entry all start at 11.
    for (int shape = described + 1; shape <= count + 1; ++shape) {
      shapes_.firstSegment[shape] = toShort(segments + 1);
      shapes_.setLinks(shape, {});
    }
    // A segment counts only with both its endpoints. The loops wait for this check, because
    // clamping needs a shape's start not to lie behind its end.
    if (records_.require(divide(shapes_.firstSegment.first(count + 1), std::min(segments, endpoints / 2))))
      clampLoops();

    // The name's count record is passed over, as its width is fixed.
    records_.load(sizeof(RecordReader::Count));
    if (records_.load(shapes_.partName.width)) shapes_.partName = records_.data();
  }

  /// Stored files hold leftovers here for shapes without a loop.
  void clampLoops() {
    for (int shape = 1; shape <= shapes_.shapeCount; ++shape) {
      const int end = shapes_.endSegment(shape);
      // For segments 5 to 9 the end is 10: a stored loop of 0 to 0 becomes 5 to 5, which is none,
      // and 7 to 12 becomes 7 to 10.
      const int first = std::clamp<int>(shapes_.loopFirst[shape], shapes_.firstSegment[shape], end);
      shapes_.setLoop(shape, first, std::clamp<int>(shapes_.loopEnd[shape], first, end));
    }
  }

  void readArcs(ArcCentres& arcs) {
    arcs.arcCount = records_.table<float>(ArcCentres::capacity, perPoint);
    for (int arc = 1; arc <= arcs.arcCount; ++arc) arcs.setCentre(arc, records_.takePoint());
  }

  void readPolylines(Polylines& polylines) {
    const int points = records_.table<float>(Polylines::rowCapacity, perPoint);
    for (int row = 1; row <= points; ++row) polylines.setRow(row, {records_.takePoint()});
    const int codes = records_.column(polylines.vertexCode);
    // The starts are stored without their closing entry, which comes from the number of codes: 12
    // codes close the table with 13. The check then also fails when there are more codes than
    // points.
    const int count = polylines.polyCount = records_.column(polylines.polyStart, Polylines::capacity);
    polylines.polyStart[count + 1] = toShort(codes + 1);
    records_.require(divide(polylines.polyStart.first(count + 1), points));
  }

  void readTexts(Texts& texts) {
    const int styled = records_.table<float>(Texts::capacity + 1, realsPerText);
    for (int text = 1; text <= styled; ++text) {
      for (auto* reals : {&texts.height, &texts.charWidth, &texts.textValue, &texts.angle})
        (*reals)[text] = takeReal();
    }
    const int entries = records_.table<std::int16_t>(Texts::capacity + 1, wordsPerText);
    for (int text = 1; text <= entries; ++text) {
      // A text with words but no stored reals gets the default style.
      if (text > styled) texts.setStyle(text, {});
      for (auto* words : {&texts.textFlag, &texts.textStart, &texts.fontNumber}) (*words)[text] = takeShort();
    }
    texts.textCount = readPool(texts.textPool, texts.textStart, entries);
    const int fontEntries = records_.column(texts.fontStart);
    texts.fontCount = readPool(texts.fontPool, texts.fontStart, fontEntries);
  }

  /// Reads the characters that some starts refer to and gives the number of texts: the last entry is none.
  template <class Pool, class Starts>
  int readPool(Pool& characters, Starts& starts, int entries) {
    const int size = records_.pool(characters);
    // The last entry only closes the table: the starts 1, 6, 9 are two texts, of characters 1 to 5
    // and 6 to 8. Without texts the first start is set to 1, so that the table is closed even if
    // the file held no entry.
    const int count = std::max(entries - 1, 0);
    if (count == 0) starts[1] = 1;
    records_.require(divide(starts.first(count + 1), size));
    return count;
  }

  void readJson() {
    const RecordReader::Count count = records_.count();
    if (count.values == 0 || !records_.require(count.width >= 0)) return;
    // Unlike the other tables, this one has no capacity that limits it, so running out of memory
    // is handled as a fault of the part.
    try {
      if (records_.load(std::max<std::int64_t>(count.bytes(), 1))) jsondata = records_.data();
    } catch (const std::bad_alloc&) {
      setWarningFlag();
      records_.require(false);
    }
  }

  // Lets a later lookup rely on the item number of an arc, polyline or text lying between 1 and
  // the count of its table. Lines have no item and are not checked.
  bool itemsExist() const {
    for (int segment = 1; segment <= shapes_.segmentCount(); ++segment) {
      const Geometry type = shapes_.geometryType[segment];
      const auto isBeyond = [item = shapes_.itemIndex[segment]](int count) {
        return item < 1 || item > count;
      };
      if (isArc(type) && isBeyond(part_.items.arcs.arcCount)) return false;
      if (type == Geometry::Polyline && isBeyond(part_.items.polylines.polyCount)) return false;
      if (type == Geometry::Text && isBeyond(part_.items.texts.textCount)) return false;
    }
    return true;
  }

  RecordReader records_;
  const PartModel& part_;
  PartShapes& shapes_;
};

void keepExtensionData(const std::string& path) {
  // Reading goes through `newPart`, so the part that stood there and jsondata are replaced.
  auto file = isRegularFile(path) ? InputFile::open(path) : std::nullopt;
  const bool hasItems = file && redpar(*file) == PartRead::Ok && extcom.itemCount > 0;
  // No label sets the first item: it passes from each part file to the one that replaces it.
  if (!hasItems) extcom.items[1] = 0;
}

}  // namespace

PartRead readPart(InputFile& file, const PartModel& part) {
  // Parts may follow each other in a file: a caller can read on until End. A file that has failed
  // is not taken for one that has ended.
  if (file.position() == file.size() && !file.failed()) return PartRead::End;
  if (PartReader(file, part).read()) return PartRead::Ok;
  // Clearing keeps the name, so that is emptied separately.
  part.clear();
  part.shapes.partName = "";
  jsondata.clear();
  return PartRead::Damaged;
}

PartRead redpar(InputFile& file) { return readPart(file, newPart); }

// Shares the shapes, extension items and extra words with redpar, so each of the two overwrites
// what the other has read.
PartRead redprt(InputFile& file) { return readPart(file, currentPart); }

Status reportDamagedPartFile(std::string_view name) {
  return fail(join("ERROR: PART FILE IS DAMAGED: ", trimmed(name)));
}

Status reddel(std::string_view path) {
  // The counts are zeroed first, and reading the old file may fill both again. That has to happen
  // before the file is deleted.
  extcom.itemCount = nstext.wordCount = 0;
  if (CMDL.extensionDataMode != 0) keepExtensionData(newFilePath(trimmed(path)));
  return deleteBeforeWriting(path);
}

}  // namespace dorvinal
