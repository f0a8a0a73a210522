/*
 * Decodes the bytes of a part file into parts, shapes, segments and labels, and works out lengths,
 * areas and gaps from them. Records hands out the framed records in file order, Tables takes the
 * tables of one part from it, and shapeAt(), segmentAt() and labelOf() follow the numbers, counted
 * from 1, that link those tables. Reads must keep the order of the file, since each one moves on.
 * Malformed input ends in an exception, from require() or from a checked at().
 */
#include "support/part_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace dorvinal::testing::tvs {
namespace {

void require(bool condition, const std::string& complaint) {
  if (!condition) throw std::runtime_error("part file: " + complaint);
}

// Copies the bytes, since a view into the file need not be aligned for T. Bytes at the end that do
// not fill a whole value are left out.
template <class T>
std::vector<T> valuesOf(std::string_view bytes) {
  std::vector<T> values(bytes.size() / sizeof(T));
  if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
  return values;
}

// Walks through framed records, each with its length in four bytes before and after the data, so 8
// bytes of data take 16. It holds a view, so the bytes must outlive it and the views it returns.
class Records {
 public:
  explicit Records(std::string_view bytes) : rest_(bytes) {}

  bool atEnd() const { return rest_.empty(); }

  std::string_view record(std::size_t size) {
    require(rest_.size() >= size + 8, "it ends within a record");
    const std::string_view frame = rest_.substr(0, 4), data = rest_.substr(4, size);
    require(valuesOf<std::uint32_t>(frame)[0] == size, "a record has the wrong length");
    require(rest_.substr(4 + size, 4) == frame, "the two lengths of a record differ");
    rest_.remove_prefix(size + 8);
    return data;
  }

  /// A table of `announced` values per entry, of which `stored` follow.
  std::string_view bytes(int width, int announced = 1, int stored = 1) {
    // The count record gives the number of announced values and the width of one. With 6 announced
    // and 8 stored values of 4 bytes, a count of 12 means 2 entries and a data record of 64 bytes.
    // After a count of 0 no data record follows.
    const auto count = valuesOf<std::int32_t>(record(8));
    require(count[0] >= 0 && count[0] % announced == 0 && count[1] == width, "a count record is wrong");
    return count[0] == 0 ? "" : record(static_cast<std::size_t>(count[0] / announced) * stored * width);
  }

  template <class T>
  std::vector<T> table(int perEntry = 1) {
    return valuesOf<T>(bytes(sizeof(T), perEntry, perEntry));
  }

 private:
  std::string_view rest_;
};

/// The tables of one part, read in the order of their declaration.
struct Tables {
  // The initialisers below consume the file, so moving a member makes it read another member's
  // records.
  Records& file;
  std::vector<float> ends = file.table<float>(6);
  std::vector<std::int16_t> segmentWords = file.table<std::int16_t>(5);
  std::vector<std::int16_t> shapeWords = file.table<std::int16_t>(6);
  std::vector<float> measures = valuesOf<float>(file.bytes(4, 6, 8));
  std::string_view name = file.bytes(16);
  std::vector<float> centres = file.table<float>(3);
  std::vector<float> rows = file.table<float>(3);
  std::vector<std::int16_t> codes = file.table<std::int16_t>();
  std::vector<std::int16_t> polyStarts = file.table<std::int16_t>();
  std::vector<float> textValues = file.table<float>(4);
  std::vector<std::int16_t> textWords = file.table<std::int16_t>(3);
  std::string_view textPool = file.bytes(4);
  std::vector<std::int16_t> fontStarts = file.table<std::int16_t>();
  std::string_view fontPool = file.bytes(4);
};

Xyz pointAt(const std::vector<float>& values, std::size_t index) {
  return {values.at(3 * index), values.at(3 * index + 1), values.at(3 * index + 2)};
}

// Start and end count from 1 and the end is exclusive: from the pool ABCDE, 2 and 4 give BC. Equal
// numbers give an empty text.
std::string between(std::string_view pool, int start, int end) {
  require(start >= 1 && start <= end && end - 1 <= std::ssize(pool), "a text lies outside its pool");
  return std::string(pool.substr(start - 1, end - start));
}

Label labelOf(const Tables& tables, const Segment& segment) {
  const std::size_t text = segment.item - 1;
  // A negative number turns into a huge unsigned one, so it fails the range test below just as 0
  // does, and the label gets an empty font name.
  const std::size_t font = tables.textWords.at(3 * text + 2);
  const bool hasFont = font >= 1 && font < tables.fontStarts.size();
  const auto value = [&](int which) { return tables.textValues.at(4 * text + which); };
  // A text ends where the next entry starts, so the table needs one entry more than there are
  // texts. The same holds for the font starts.
  return {between(tables.textPool, tables.textWords.at(3 * text + 1), tables.textWords.at(3 * text + 4)),
          hasFont ? between(tables.fontPool, tables.fontStarts[font - 1], tables.fontStarts[font]) : "",
          segment.begin,
          value(0),
          value(1),
          value(2),
          value(3),
          tables.textWords.at(3 * text),
          segment.lineKind,
          segment.colour,
          segment.style};
}

Segment segmentAt(const Tables& tables, std::size_t index) {
  const auto word = [&](int which) { return tables.segmentWords.at(5 * index + which); };
  // A segment has two points and five words. Words 4, 3 and 2 are passed in falling order to suit
  // the struct, so a change to its member order must be matched here.
  Segment segment{pointAt(tables.ends, 2 * index),
                  pointAt(tables.ends, 2 * index + 1),
                  word(0),
                  word(1),
                  word(4),
                  word(3),
                  word(2)};
  // The item counts from 1 within the table that the segment's type selects: centres, texts or
  // polylines.
  const std::size_t item = segment.item;
  if (segment.isArc()) segment.centre = pointAt(tables.centres, item - 1);
  if (segment.isText()) segment.label = labelOf(tables, segment);
  if (segment.isPolyline()) {
    // A polyline ends before the next one's first row, and the last runs to the end of the table.
    // With starts 1 and 5 and 9 rows, item 1 takes rows 0 to 3 and item 2 takes rows 4 to 8.
    const std::size_t end =
        item < tables.polyStarts.size() ? tables.polyStarts[item] - 1 : tables.codes.size();
    for (std::size_t row = tables.polyStarts.at(item - 1) - 1; row < end; ++row)
      segment.rows.push_back({pointAt(tables.rows, row), tables.codes.at(row)});
  }
  return segment;
}

Shape shapeAt(const Tables& tables, std::size_t index) {
  const auto word = [&](int which) { return tables.shapeWords.at(6 * index + which); };
  const auto measure = [&](int which) { return tables.measures.at(8 * index + which); };
  const int first = word(0);
  const bool isLast = 6 * (index + 1) == tables.shapeWords.size();
  // word(6) reaches into the next shape's words and reads its first segment. The last shape has no
  // successor, so it ends one past the number of segments.
  const int end = isLast ? static_cast<int>(tables.segmentWords.size() / 5) + 1 : word(6);
  require(first <= word(1) && word(1) <= word(2) && word(2) <= end, "a loop lies outside its shape");

  // The loop bounds become offsets within the shape: with first segment 5, a loop from 6 to 9
  // becomes 1 to 4, the end being exclusive. The box takes measures 4 and 5 before 2 and 3.
  Shape shape{{},
              word(1) - first,
              word(2) - first,
              word(3),
              word(4),
              word(5),
              measure(0),
              measure(1),
              {measure(4), measure(5), measure(2), measure(3)},
              {measure(6), measure(7)}};
  for (int segment = first; segment < end; ++segment)
    shape.segments.push_back(segmentAt(tables, segment - 1));
  return shape;
}

Part nextPart(Records& file) {
  Part part{valuesOf<std::int32_t>(file.record(4))[0]};
  require(part.version >= 14 && part.version <= 17, "unknown version");
  const Tables tables{file};
  // The tables are read side by side by the same index, so their entry counts must agree before
  // shapes are built from them.
  require(tables.ends.size() / 6 == tables.segmentWords.size() / 5 &&
              tables.shapeWords.size() / 6 == tables.measures.size() / 8 &&
              tables.rows.size() / 3 == tables.codes.size() &&
              tables.textValues.size() / 4 == tables.textWords.size() / 3,
          "two tables of the same things differ in length");

  // For a name of blanks the search returns npos, and adding 1 wraps it to 0, which gives an empty
  // name.
  part.name = tables.name.substr(0, tables.name.find_last_not_of(' ') + 1);
  for (std::size_t shape = 0; shape < tables.shapeWords.size() / 6; ++shape)
    part.shapes.push_back(shapeAt(tables, shape));
  // Later versions append records to the part. They must be consumed in this order, or the next
  // part would begin in the middle of them.
  if (part.version >= 15) part.extensionItems = file.table<std::int32_t>();
  if (part.version >= 16) part.extraWords = file.table<std::int32_t>();
  if (part.version >= 17) part.json = file.bytes(1);
  return part;
}

// The larger of the differences in x and y, not the straight distance: from (0, 0) to (3, 4) it is
// 4. z is ignored.
double gap(const Xyz& a, const Xyz& b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

struct Extent {
  double length = 0;
  double area = 0;  // swept by the line from the origin, above 0 clockwise
};

// Adds up a path in which a row of code 1 or -1 is the centre of an arc, and the row after it is
// the arc's end. Other rows are the ends of straight pieces.
Extent extentOf(const std::vector<Vertex>& path) {
  Extent extent;
  for (std::size_t next = 1; next < path.size(); ++next) {
    const Vertex& from = path[next - 1];
    if (std::abs(path[next].code) == 1) {
      const Vertex& centre = path[next];
      // Moving next on here consumes the arc's end together with its centre; a centre without an
      // end makes at() throw.
      const Vertex& to = path.at(++next);
      const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
      // Code 1 measures the turn clockwise and -1 counter-clockwise. A clockwise arc from 0 to 90
      // degrees first gives -90, and the full turn added below makes it 270.
      double sweep = centre.code * (std::atan2(from.y - centre.y, from.x - centre.x) -
                                    std::atan2(to.y - centre.y, to.x - centre.x));
      if (sweep < 0) sweep += 2 * std::numbers::pi;
      // An arc that returns to its start is a full circle, although its two angles differ by next
      // to nothing.
      if (gap(from, to) < 1e-4) sweep = 2 * std::numbers::pi;
      extent.length += radius * sweep;
      // This is the area between the arc and its chord. A clockwise half circle of radius 2 gives
      // 4 times pi / 2, about 6.28.
      extent.area += centre.code * radius * radius * (sweep - std::sin(sweep)) / 2;
    } else {
      extent.length += std::hypot(path[next].x - from.x, path[next].y - from.y);
    }
    // The triangle between the origin and the chord. For an arc, next already stands on its end,
    // so chord and arc area add up.
    extent.area += (from.y * path[next].x - from.x * path[next].y) / 2;
  }
  return extent;
}

std::vector<Label> labelsOf(const std::vector<Segment>& segments) {
  std::vector<Label> labels;
  for (const Segment& segment : segments) {
    if (segment.isText()) labels.push_back(segment.label);
  }
  return labels;
}

}  // namespace

// Puts the segment into the form that extentOf() reads: an arc's centre goes between its ends,
// with the type as the code that gives its direction.
std::vector<Vertex> Segment::path() const {
  std::vector<Vertex> all{{begin}};
  if (isArc()) all.push_back({centre, type});
  all.insert(all.end(), rows.begin(), rows.end());
  all.push_back({end});
  return all;
}

double Segment::length() const { return extentOf(path()).length; }

// The result is above 0 for a clockwise loop and below 0 for the other way round; an open shape
// gives 0.
double Shape::areaOfSegments() const {
  if (!isClosed()) return 0;
  std::vector<Vertex> loop;
  for (int index = loopFirst; index < loopEnd; ++index) {
    for (const Vertex& row : segments[index].path()) loop.push_back(row);
  }
  // Going back to the first point closes the loop, without which the area would depend on where
  // the origin lies.
  loop.push_back(Vertex(loop.front()));
  return extentOf(loop).area;
}

// For a closed shape this starts with the step from the loop's end back to its begin. The steps
// between neighbours then cover the segments outside the loop as well.
double Shape::widestGap() const {
  double widest = isClosed() ? gap(segments[loopFirst].begin, segments[loopEnd - 1].end) : 0;
  for (std::size_t next = 1; next < segments.size(); ++next)
    widest = std::max(widest, gap(segments[next - 1].end, segments[next].begin));
  return widest;
}

std::vector<Shape> Part::holes() const {
  std::vector<Shape> found;
  for (const Shape& shape : shapes) {
    // The outer shape is told apart by its address, so a hole with equal values would still be
    // found. The area tested is the one stored in the file.
    if (&shape != &outer() && shape.isClosed() && shape.area != 0) found.push_back(shape);
  }
  return found;
}

// Outlines may run either way round, so signs are dropped before subtracting. A plate of 10 by 5
// with a hole of 2 by 2 gives 46.
double Part::netArea() const {
  double area = std::abs(outer().areaOfSegments());
  for (const Shape& hole : holes()) area -= std::abs(hole.areaOfSegments());
  return area;
}

std::vector<Segment> Part::segments() const {
  std::vector<Segment> all;
  for (const Shape& shape : shapes) all.insert(all.end(), shape.segments.begin(), shape.segments.end());
  return all;
}

std::vector<Label> Part::labels() const { return labelsOf(segments()); }

std::vector<std::string> Part::texts() const {
  std::vector<std::string> all;
  for (const Label& label : labels()) all.push_back(label.text);
  return all;
}

std::vector<Part> parse(std::string_view bytes) {
  std::vector<Part> parts;
  for (Records file(bytes); !file.atEnd();) parts.push_back(nextPart(file));
  return parts;
}

std::vector<Part> load(const std::string& path) {
  const std::ifstream file(path, std::ios::binary);
  require(file.good(), "there is no " + path);
  // The string is a temporary that lives until parse() returns, long enough for the views that
  // Records takes of it.
  return parse((std::ostringstream() << file.rdbuf()).str());
}

std::vector<Part> workpieces(const std::string& path) {
  std::vector<Part> parts = load(path);
  std::erase_if(parts, [](const Part& part) { return part.isExtras(); });
  return parts;
}

// Throws both when there is no workpiece and when there are several; extras do not count.
Part onlyPart(const std::string& path) {
  const std::vector<Part> parts = workpieces(path);
  require(parts.size() == 1, path + " holds " + std::to_string(parts.size()) + " workpieces");
  return parts.front();
}

// Goes through load() and not workpieces(), so the segments of extras are included.
std::vector<Segment> allSegments(const std::string& path) {
  std::vector<Segment> all;
  for (const Part& part : load(path)) {
    for (const Segment& segment : part.segments()) all.push_back(segment);
  }
  return all;
}

std::vector<Label> allLabels(const std::string& path) { return labelsOf(allSegments(path)); }

// The operators from here on stand in the namespace of their types, where argument-dependent
// lookup finds them when such a value is streamed.
std::ostream& operator<<(std::ostream& out, const Xyz& point) {
  return out << '(' << point.x << ", " << point.y << ", " << point.z << ')';
}

std::ostream& operator<<(std::ostream& out, const Bounds& box) {
  return out << '(' << box.xmin << ", " << box.ymin << ") to (" << box.xmax << ", " << box.ymax << ')';
}

std::ostream& operator<<(std::ostream& out, const Label& label) {
  return out << '"' << label.text << "\" at " << label.at;
}

std::ostream& operator<<(std::ostream& out, const Segment& segment) {
  return out << "type " << segment.type << " of kind " << segment.lineKind << " from " << segment.begin
             << " to " << segment.end;
}

std::ostream& operator<<(std::ostream& out, const Shape& shape) {
  return out << shape.segments.size() << " segments of area " << shape.area << " in " << shape.box;
}

std::ostream& operator<<(std::ostream& out, const Part& part) {
  out << '"' << part.name << '"';
  for (const Shape& shape : part.shapes) out << "; " << shape;
  return out;
}

}  // namespace dorvinal::testing::tvs
