#include "readers/drawing/rdasci.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/numbers.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "readers/common/labels.h"
#include "readers/common/reader_frame.h"
#include "run/messages.h"
#include "store/loaders.h"
#include "store/maps.h"
#include "store/views.h"

namespace dorvinal {
namespace {

constexpr int textWidth = 128;
constexpr std::size_t deepestNesting = 100;

constexpr std::string_view earlyEnd = "RDASCI: UNEXPECTED EOF FOUND ON INPUT DATA";

/// A block that holds other blocks. Its letter marks the names of the layers inside it.
struct Container {
  std::string_view keyword;
  char letter;
  std::string_view strayEnd;  ///< The message for an end that does not belong to the innermost block.
};

constexpr char callLetter = 'c', hatchLetter = 'h', viewLetter = 'v';
constexpr Container containers[] = {{"call", callLetter, "RDASCI: endcall out of sequence AT LINE"},
                                    {"hatch", hatchLetter, "RDASCI: endhatch out of sequence AT LINE"},
                                    {"dimen", 'd', "RDASCI: enddimen out of sequence AT LINE"},
                                    {"view", viewLetter, "RDASCI: endview out of sequence AT LINE"},
                                    {"symbol", 'y', "RDASCI: endsymbol out of sequence AT LINE"},
                                    {"slines", 's', "RDASCI: endslines out of sequence AT LINE"}};

/// The points of a line block. The z of each is above 0 when the pen is down on the way to it; the way to
/// the first point comes from the last.
class PenRuns {
 public:
  explicit PenRuns(PointList points) : points_(std::move(points)), last_(points_.count() - 1) {}

  /// Loads each stretch that is drawn without lifting the pen as a line or a polyline.
  void load(Attributes attributes) const;

 private:
  bool isDrawnTo(int point) const { return points_[point].at.z > 0; }
  bool isCentre(int point) const { return points_[point].isCentre(); }
  Row flat(int point) const { return {points_[point].at.withZ(0), points_[point].code}; }
  Row endAt(int point) const { return {flat(point).at}; }

  int nexbg(int from) const;
  int nexen(int begin) const;

  PointList points_;
  int last_;
};

/// Where the next run begins; past the last point when there is none.
int PenRuns::nexbg(int from) const {
  if (from > last_) return from;
  for (int point = from; point <= last_; ++point) {
    if (isDrawnTo(point)) return std::max(point - 1, from);
  }
  return isDrawnTo(0) ? last_ : last_ + 1;
}

/// The point at which the pen is next lifted.
int PenRuns::nexen(int begin) const {
  int end = begin;
  while (end < last_ && isDrawnTo(end + 1)) ++end;
  return end;
}

void PenRuns::load(Attributes attributes) const {
  PointList path;
  for (int begin = nexbg(0); begin <= last_;) {
    const int end = nexen(begin);
    const bool closes = end == last_ && (isCentre(last_) || (!isCentre(0) && isDrawnTo(0)));
    const int firstInner = isCentre(begin) ? begin : begin + 1;
    const int pastInner = closes ? last_ + 1 : end;
    if (firstInner <= pastInner) {
      path = {endAt(firstInner > 0 ? firstInner - 1 : last_)};
      for (int point = firstInner; point < pastInner; ++point) path.push_back(flat(point));
      path.push_back(endAt(closes ? 0 : end));
      loadPolyline(path, attributes);
    }
    begin = nexbg(pastInner + 1);
  }
}

/// How the lines of a text block are laid out.
struct TextLayout {
  /// The fields of the block's first line.
  enum Field { Layer = 2, Colour, Justification, X, Y, Pitch, Dx, Dy, LineType, Hundreds, LineCount = 13 };

  explicit TextLayout(const Fields& header);

  /// The start of the first line, whose length decides for all of them.
  Point start(std::string_view firstLine) const;

  Point anchor;
  int justification;  ///< Tens for left to right and ones for bottom to top, each from 1 to 5.
  int lineCount;
  float pitch;
  Point along, down;
  TextStyle style;
};

TextLayout::TextLayout(const Fields& header)
    : anchor{header.real(X), header.real(Y)},
      justification(header.integer(Justification)),
      lineCount(header.integer(LineCount)),
      pitch(header.real(Pitch)) {
  constexpr float sizeInPitches = 0.8F;
  constexpr float diagonalAngle = 45;
  // The direction in the file is the diagonal of a character's box.
  const float angle = textAngle({header.real(Dx), header.real(Dy)}) - diagonalAngle;
  along = unitVector(radians(angle));
  down = rightNormal(along);
  const float size = sizeInPitches * pitch;
  style = {size, size, angle, 0, truncated(justification + 100.0 * header.integer(Hundreds))};
}

Point TextLayout::start(std::string_view firstLine) const {
  const auto share = [](int digit) { return static_cast<float>(std::clamp(digit - 1, 0, 4)) / 4; };
  const float width = style.charWidth * static_cast<float>(firstLine.size());
  const auto lines = static_cast<float>(lineCount);
  return anchor - share(justification / 10) * width * along +
         (share(justification % 10) * lines * pitch - (lines - 1) * pitch) * down;
}

/// The members that give a `bool` give false once they have reported a failure.
class DddReader {
 public:
  explicit DddReader(LineSource& lines) : lines_(lines) {}

  bool read();

 private:
  /// Where a block's first line is.
  enum class From { ThisLine, NextLine };

  bool block(std::string_view line);
  bool ascstr(From from);
  bool ascatr(From from);
  bool asctrn(From from);
  bool textBuffer();
  bool lineBlock(const Fields& header);
  bool pointLine();
  bool textBlock(const Fields& header);
  bool open(const Container& container);
  bool close(const Container& container);
  int mappedLayer(int layer) const;

  bool advance();
  bool isAt(std::string_view word) const { return strtok(lines_.line(), ' ', 1).text == word; }
  bool opens(From from, std::string_view word) { return (from == From::ThisLine || advance()) && isAt(word); }
  bool expectLine() { return advance() || reject(earlyEnd); }
  bool expect(std::string_view word, std::string_view message) {
    return expectLine() && (isAt(word) || reject(message));
  }
  bool reject(std::string_view message) const;

  LineSource& lines_;
  std::string openBlocks_;  ///< Their letters, the innermost last.
  bool ended_ = false;
};

bool DddReader::read() {
  if (!advance() || !lines_.line().starts_with("ddd")) return reject(earlyEnd);
  while (!ended_) {
    if (!expectLine() || !block(lines_.line())) return false;
  }
  return true;
}

bool DddReader::block(std::string_view line) {
  constexpr std::string_view end = "end";

  if (line.starts_with("string")) return ascstr(From::ThisLine);
  if (equalPadded(line, "attributes")) return ascatr(From::ThisLine);
  if (line.starts_with("transform")) return asctrn(From::ThisLine);
  if (equalPadded(line, "textbuf")) return textBuffer();
  if (line.starts_with("line")) return lineBlock(Fields(line, ' '));
  if (line.starts_with("text")) return textBlock(Fields(line, ' '));
  for (const Container& container : containers) {
    if (line.starts_with(container.keyword)) return open(container);
    if (line.starts_with(end) && line.substr(end.size()).starts_with(container.keyword))
      return close(container);
  }
  // Any other closing word, even a stray "endline", ends the drawing.
  ended_ = line.starts_with(end);
  if (ended_) return true;
  note(line);
  return reject("RDASCI: UNKNOWN DDD TYPE AT LINE");
}

/// Passes over a string block.
bool DddReader::ascstr(From from) {
  bool good = opens(from, "string");
  for (int left = good ? inttok(lines_.line(), ' ', 2) : 0; good && left > 0; --left) good = advance();
  return (good && opens(From::NextLine, "endstring")) || reject("RDASCI: BAD string format at:");
}

/// Passes over an attribute list.
bool DddReader::ascatr(From from) {
  if (opens(from, "attributes")) {
    while (advance()) {
      if (isAt("endattributes")) return true;
    }
  }
  return reject("RDASCI: BAD attribute format at:");
}

/// Keeps a transform line as a view, although nothing in the drawing is moved by it.
bool DddReader::asctrn(From from) {
  if (!opens(from, "transform")) return reject("RDASCI: BAD transform format at:");
  const Fields values(lines_.line(), ' ');
  const ViewMatrix matrix{{values.real(2), values.real(3), 0, values.real(4), values.real(5), 0,
                           values.real(6), values.real(7), 0}};
  if (!addView(0, matrix)) lines_.warnAt("RDASCI: VIEW DATA LIMITS HAVE BEEN EXCEEDED AT LINE");
  return true;
}

bool DddReader::textBuffer() {
  if (!ascstr(From::NextLine)) return false;
  return ascstr(From::NextLine) && expect("endtextbuf", "RDASCI: UNKNOWN endtextbuf at:");
}

bool DddReader::lineBlock(const Fields& header) {
  enum Field { LineType = 3, Layer, Colour, PointCount };

  const Attributes attributes{mappedLayer(header.integer(Layer)), header.integer(Colour),
                              header.integer(LineType)};
  for (int left = header.integer(PointCount); left > 0; --left) {
    if (!pointLine()) return false;
  }
  const PenRuns runs(pendingRows());
  discardPendingRows();
  runs.load(attributes);
  return ascatr(From::NextLine) && expect("endline", "RDASCI: UNKNOWN endline at:");
}

/// An odd pen is down, and one above 1 turns an arc counter-clockwise.
bool DddReader::pointLine() {
  enum Field { Mark = 1, Kind, Pen, X, Y };

  if (!expectLine()) return false;
  const Fields fields(lines_.line(), ' ');
  if (fields[Mark].text != "p" || !isAnyOf(fields[Kind], {"seg", "arc", "arcend"})) {
    return reject("RDASCI: UNKNOWN line segment at:");
  }
  const int pen = fields.integer(Pen);
  const Point at{fields.real(X), fields.real(Y), static_cast<float>(pen % 2)};
  const Sense sense = pen <= 1 ? Sense::Clockwise : Sense::CounterClockwise;
  lodspl(fields[Kind].text == "arc" ? Row::centre(at, sense) : Row{at});
  return true;
}

bool DddReader::textBlock(const Fields& header) {
  const TextLayout layout(header);
  const Attributes attributes{mappedLayer(header.integer(TextLayout::Layer)),
                              header.integer(TextLayout::Colour), header.integer(TextLayout::LineType)};
  Point at;
  for (int index = 0; index < layout.lineCount; ++index) {
    if (!expectLine()) return false;
    at = index == 0 ? layout.start(lines_.line()) : at + layout.pitch * layout.down;
    loadText(at, at, cut(lines_.line(), textWidth), layout.style, attributes);
  }
  return ascstr(From::NextLine) && ascatr(From::NextLine);
}

bool DddReader::open(const Container& container) {
  const char letter = container.letter;
  if (letter == viewLetter && !expect("params", "RDASCI: UNKNOWN view params at:")) return false;
  const bool hasAttributes = letter == callLetter || letter == hatchLetter || letter == viewLetter;
  if (hasAttributes && !ascatr(From::NextLine)) return false;
  if (letter == callLetter && !asctrn(From::NextLine)) return false;

  if (openBlocks_.size() == deepestNesting) return reject("RDASCI: BLOCKS NESTED TOO DEEP AT LINE");
  openBlocks_ += letter;
  return true;
}

bool DddReader::close(const Container& container) {
  if (!openBlocks_.ends_with(container.letter)) return reject(container.strayEnd);
  openBlocks_.pop_back();
  return true;
}

/// The map knows layer 5 as "h5" in a hatch, and as "cc5" in a call that lies inside another block.
int DddReader::mappedLayer(int layer) const {
  const std::string prefix = openBlocks_.empty() ? "" : std::string(openBlocks_.size(), openBlocks_.back());
  return mappedValue(prefix + intstr(layer), Map::Layer).value_or(layer);
}

/// Reads a line. The one that is missing at the end of the file is counted too.
bool DddReader::advance() {
  if (lines_.next()) return true;
  lines_.renumber(1);
  return false;
}

bool DddReader::reject(std::string_view message) const {
  lines_.warnAt(message);
  return false;
}

}  // namespace

Status rdasci(std::string_view path) {
  return runReader(path, {"RDASCI:ERROR OPENING FILE ", LineFormat::streamWithLastLine()},
                   [](LineSource& lines) { return DddReader(lines).read() ? Status::Ok : Status::BadInput; });
}

}  // namespace dorvinal
