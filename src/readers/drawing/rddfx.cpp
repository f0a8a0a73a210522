/*
 * Reads a drawing as keyword records, each followed by the data that its keyword calls for. `read`
 * passes a keyword to `interpret`, which finds the method for it in a table; the method draws its
 * numbers from a `ValueList`, checks that once, and loads lines, arcs or texts. Headers and
 * symbols are passed over without loading anything. The drawing has to end with an EOF record, and
 * running out of input before it is a failure. `dataLine_` ties messages about unreadable numbers
 * to the record where the data began.
 */
#include "readers/drawing/rddfx.h"

#include <cmath>
#include <optional>
#include <utility>

#include "readers/common/characters.h"
#include "readers/common/ldspln.h"
#include "readers/common/reader_frame.h"
#include "readers/common/swept_arc.h"
#include "readers/common/value_list.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

// A value that cannot be read gives the first message, the end of the input the second. Point
// marks share this pair with lines.
constexpr ValueList::Messages badLine{"RDDFX: UNEXPECTED ERROR FOUND WHEN READING LINE AT",
                                      "RDDFX: UNEXPECTED EOF FOUND WHEN READING LINE AT"};
constexpr ValueList::Messages badArc{"RDDFX: UNEXPECTED ERROR FOUND WHEN READING ARC AT",
                                     "RDDFX: UNEXPECTED EOF FOUND WHEN READING ARC AT"};
constexpr ValueList::Messages badNote{"RDDFX: UNEXPECTED ERROR FOUND WHEN READING NOTE AT",
                                      "RDDFX: UNEXPECTED EOF FOUND WHEN READING NOTE AT"};
constexpr ValueList::Messages badSymbolNote{"RDDFX: UNEXPECTED ERROR FOUND WHEN READING SYMBOL NOTE AT",
                                            "RDDFX: UNEXPECTED EOF FOUND WHEN READING SYMBOL NOTE AT"};

/// A sweep of more than a turn, which is how circles are written, gives two halves.
void loadSweep(const Circle& circle, float startAngle, float sweep, Attributes attributes) {
  // A full circle would start and end at the same point, so the first half stops at `startAngle` +
  // pi and the second runs from there back to the start.
  const bool isCircle = std::abs(sweep) > twoPi;
  const SweptArc swept{pointAt(circle, startAngle), circle.centre,
                       pointAt(circle, startAngle + (isCircle ? pi : sweep)), std::abs(sweep)};
  if (swept.isDegenerate()) return loadLine(swept.start, swept.end, attributes);

  Arc arc{swept.start, swept.centre, swept.end, Sense::Clockwise};
  // Arcs are loaded clockwise, so one that sweeps the positive way has its ends exchanged: from
  // angle 0 with a sweep of halfPi, it is loaded from halfPi back to 0.
  if (sweep > 0) std::swap(arc.start, arc.end);
  loadArc(arc, attributes);
  if (isCircle) loadArc({arc.end, arc.centre, arc.start, arc.sense}, attributes);
}

Attributes takeAttributes(ValueList& values) {
  // Braces make the calls run from left to right, which the arguments of an ordinary function call
  // would not promise. The values come in file order, so the braced initialisers in the methods
  // below depend on this too.
  return {values.integer(), values.integer(), values.integer()};
}

/// The count of lines runs one ahead, so that a message quotes the record that could not be read.
class DfxReader {
 public:
  // With the keyword in record 10 the count stands at 11, the record where its data begins.
  explicit DfxReader(LineSource& lines) : lines_(lines) { lines_.renumber(1); }

  Status read();

 private:
  Status interpret(std::string_view record);

  Status header();
  Status line();
  Status pointMark();
  Status arc();
  Status polyline();
  Status note();
  Status symbolDefinition();
  Status symbolNote();
  Status symbol();

  Status unreadable(const ValueList& values, const ValueList::Messages& messages);
  Status skip(int count, std::string_view ranOut) {
    return lines_.skip(count) ? Status::Ok : lines_.failAt(ranOut);
  }

  LineSource& lines_;
  int dataLine_ = 0;  ///< The record behind the current keyword.
};

Status DfxReader::read() {
  while (const auto record = lines_.next()) {
    // Checked here because the table in `interpret` has no entry for it.
    if (opensWithKeyword(*record, "EOF")) return Status::Ok;
    dataLine_ = lines_.number();
    if (const Status status = interpret(*record); status != Status::Ok) return status;
  }
  return readFailure("RDDFX: UNEXPECTED EOF FOUND ON INPUT DATA");
}

Status DfxReader::interpret(std::string_view record) {
  struct Kind {
    std::string_view keyword;
    Status (DfxReader::*read)();
  };
  // A new keyword needs a row here and a method that consumes all of its data, since the record
  // after that is read as a keyword.
  static constexpr Kind kinds[] = {{"HEADER", &DfxReader::header},
                                   {"LINE", &DfxReader::line},
                                   {"ARC", &DfxReader::arc},
                                   {"POLY", &DfxReader::polyline},
                                   {"NOTE", &DfxReader::note},
                                   {"PTMARK", &DfxReader::pointMark},
                                   {"SYMDEF", &DfxReader::symbolDefinition},
                                   {"SYMNOTE", &DfxReader::symbolNote},
                                   {"SYMBOL", &DfxReader::symbol}};

  for (const Kind& kind : kinds) {
    if (opensWithKeyword(record, kind.keyword)) return (this->*kind.read)();
  }
  // How many records belong to an unknown keyword is not known, so reading goes on with the very
  // next one, which may bring a warning of its own.
  lines_.warnWithLine("RDDFX: UNKNOWN DRAFIX TYPE AT LINE");
  return Status::Ok;
}

Status DfxReader::header() {
  constexpr int recordCount = 6;
  return skip(recordCount, "RDDFX: UNEXPECTED EOF FOUND WHEN READING HEADER AT");
}

Status DfxReader::line() {
  ValueList values(lines_);
  const Attributes attributes = takeAttributes(values);
  const Line line{values.xy(), values.xy()};
  // One check after the last value covers all of them, and it comes before loading so that a
  // partly read line is not stored.
  if (!values) return unreadable(values, badLine);
  loadLine(line.start, line.end, attributes);
  return Status::Ok;
}

Status DfxReader::pointMark() {
  ValueList values(lines_);
  const Attributes attributes = takeAttributes(values);
  const Point at = values.xy();
  // Unused, but taken from the list so that a missing size is still noticed.
  values.xy();  // the size of the mark
  if (!values) return unreadable(values, badLine);
  loadLine(at, at, attributes);
  return Status::Ok;
}

Status DfxReader::arc() {
  ValueList values(lines_);
  const Attributes attributes = takeAttributes(values);
  // The order in the file is centre, radius, start angle and sweep, with both angles in radians.
  const Circle circle{values.xy(), values.real()};
  const float startAngle = values.real();
  const float sweep = values.real();
  if (!values) return unreadable(values, badArc);
  loadSweep(circle, startAngle, sweep, attributes);
  return Status::Ok;
}

/// Its failures have always been reported as those of an arc.
Status DfxReader::polyline() {
  ValueList values(lines_);
  const Attributes attributes = takeAttributes(values);
  values.skipIntegers(1);
  const bool closed = values.integer() == 1;
  values.skipIntegers(3);
  const int count = values.integer();
  if (!values) return unreadable(values, badArc);

  std::optional<PointList> path = ldspln(lines_, count);
  // Unlike a bad value above, missing points are reported at the line reached, without going back
  // to `dataLine_`.
  if (!path) return lines_.failAt(badArc.ranOut);
  // Closing repeats the first point, so four corners make five points. An empty path has no first
  // point to repeat.
  if (closed && !path->empty()) path->push_back(path->front());
  loadPolyline(*path, attributes);
  return Status::Ok;
}

/// The height comes before the width, although our own files have them the other way round, and all lines of
/// a note lie at one point.
Status DfxReader::note() {
  ValueList values(lines_);
  const Attributes attributes = takeAttributes(values);
  const int justification = values.integer();
  const Point at = values.xy();
  // The values fill height, character width, angle and slant in that order, the two angles turned
  // from radians into degrees. The justification stands before them in the file but goes last into
  // the style.
  const TextStyle style{values.real(), values.real(), degrees(values.real()), degrees(values.real()),
                        justification};
  const int lineCount = values.integer();
  if (!values) return unreadable(values, badNote);

  // A count of zero or less loads no text.
  for (int left = lineCount; left > 0; --left) {
    if (!lines_.next()) return lines_.failAt(badNote.ranOut);
    loadText(at, at, lines_.line(), style, attributes);
  }
  return Status::Ok;
}

Status DfxReader::symbolDefinition() {
  // Entities inside a definition are passed over with it, since nothing before ENDDEF reaches
  // `interpret`.
  while (const auto record = lines_.next()) {
    if (opensWithKeyword(*record, "ENDDEF")) return Status::Ok;
  }
  return lines_.failAt("RDDFX: UNEXPECTED EOF FOUND WHEN READING SYMBOL DEFINITION AT");
}

Status DfxReader::symbolNote() {
  ValueList values(lines_);
  const int lineCount = values.integer();
  // The count has to be readable before it can tell how many text records to pass over.
  return values ? skip(lineCount, badSymbolNote.ranOut) : unreadable(values, badSymbolNote);
}

Status DfxReader::symbol() { return skip(1, "RDDFX: UNEXPECTED EOF FOUND WHEN READING SYMBOL AT"); }

Status DfxReader::unreadable(const ValueList& values, const ValueList::Messages& messages) {
  // The values may have spread over several records. If the data began at 11 and the count now
  // stands at 13, the shift of -2 makes the message quote 11.
  lines_.renumber(dataLine_ - lines_.number());
  return lines_.failAt(messages.of(values.fault()));
}

}  // namespace

Status rddfx(std::string_view path) {
  return runReader(path, {"RDDFX:ERROR OPENING FILE ", LineFormat::records()},
                   [](LineSource& lines) { return DfxReader(lines).read(); });
}

}  // namespace dorvinal
