/*
 * Loads a drawing made of keyword records: lines, points, arcs, circles, notes, punch hits, views
 * and splines. CdlReader::interpret() picks the member for a record by its keyword; the simple
 * kinds take their values from a ValueList, whose first fault ends the reading. Two things carry
 * over between records: VIEW fills the view store, in which later arcs look up their view, and
 * ARRAY fills array_, from which a later SPLINE takes its coefficients. Cubic breaks splines into
 * chords, so that they are stored as polylines.
 */
#include "readers/drawing/rdcdl.h"

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "base/numbers.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/tokens.h"
#include "readers/common/characters.h"
#include "readers/common/polyline_builder.h"
#include "readers/common/reader_frame.h"
#include "readers/common/swept_arc.h"
#include "readers/common/value_list.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/loaders.h"
#include "store/views.h"
#include "tooling/hit_loader.h"
#include "tooling/tolint.h"

namespace dorvinal {
namespace {

constexpr int textWidth = 128;
constexpr int arrayCapacity = 30000;

constexpr ValueList::Messages badLine{"RDCDL: UNEXPECTED ERROR FOUND WHEN READING LINE AT",
                                      "RDCDL: UNEXPECTED EOF FOUND WHEN READING LINE AT"};
constexpr ValueList::Messages badPunch{"RDCDL: UNEXPECTED ERROR FOUND WHEN READING PUNCH AT",
                                       "RDCDL: UNEXPECTED EOF FOUND WHEN READING PUNCH AT"};
constexpr ValueList::Messages badPoint{"RDCDL: UNEXPECTED ERROR FOUND WHEN READING POINT AT",
                                       "RDCDL: UNEXPECTED EOF FOUND WHEN READING POINT AT"};
constexpr ValueList::Messages badArc{"RDCDL: UNEXPECTED ERROR FOUND WHEN READING ARC AT",
                                     "RDCDL: UNEXPECTED EOF FOUND WHEN READING ARC AT"};
constexpr ValueList::Messages badCircle{"RDCDL: UNEXPECTED ERROR FOUND WHEN READING CIRCLE AT",
                                        "RDCDL: UNEXPECTED EOF FOUND WHEN READING CIRCLE AT"};
constexpr ValueList::Messages badView{"RDCDL: UNEXPECTED ERROR FOUND WHEN READING VIEW AT",
                                      "RDCDL: UNEXPECTED EOF FOUND WHEN READING VIEW AT"};
constexpr ValueList::Messages badNote{"RDCDL: UNEXPECTED ERROR FOUND WHEN READING NOTE AT",
                                      "RDCDL: UNEXPECTED EOF FOUND WHEN READING NOTE AT"};

/// One segment of a spline, for t from 0 to 1.
struct Cubic {
  static constexpr int termCount = 4;

  Point a3, a2, a1, a0;

  /// From the terms of x, then those of y and, if there are more, those of z.
  static Cubic from(std::span<const float> values) {
    const auto term = [&](std::size_t x) {
      const std::size_t y = x + termCount, z = y + termCount;
      return Point{values[x], values[y], z < values.size() ? values[z] : 0};
    };
    // The highest power comes first. Of the eight values of a flat segment, x takes 0 to 3 and y
    // takes 4 to 7; z would begin at 8, past the end, and stays 0.
    return {term(0), term(1), term(2), term(3)};
  }

  Point at(float t) const { return a0 + a1 * t + a2 * (t * t) + a3 * (t * t * t); }

  /// True when a chord can stand for the curve. Its middle alone would not show an S.
  bool chordFits(float from, float to, float tolerance) const {
    // Ends the halving where the tolerance cannot be met: from a span of 1 it is reached in 12
    // steps.
    constexpr float shortestSpan = 1.0F / 4096;
    const Point start = at(from), end = at(to);
    const auto strays = [&](float t, float limit) {
      return mhit3d(start, at(t), end, tolern.coincidence) > limit;
    };
    const float middle = (from + to) / 2;
    // The curve is measured against the chord at a half, a quarter and three quarters of the span.
    // An S can cross its chord in the middle and show a distance of 0 there, while the quarters
    // still reveal its bulges; they are allowed twice the tolerance.
    return to - from <= shortestSpan ||
           !(strays(middle, tolerance) || strays((from + middle) / 2, 2 * tolerance) ||
             strays((middle + to) / 2, 2 * tolerance));
  }

  /// Adds the points at which the chords meet, without the segment's two ends.
  void addInnerPoints(PolylineBuilder& path, float tolerance) const {
    // Each chord first tries to reach the segment's end and is halved until it fits. If 0 to 1 and
    // 0 to 0.5 fail but 0 to 0.25 fits, the point at 0.25 is added, and the next tries are 0.25 to
    // 1 and 0.25 to 0.625.
    for (float from = 0; from < 1;) {
      float to = 1;
      while (!chordFits(from, to, tolerance)) to = (from + to) / 2;
      if (to < 1) path.add(at(to));
      from = to;
    }
  }
};

// Needs at least one whole segment, because the start is taken from the first and the end from the
// last.
void loadSpline(std::span<const float> values, std::size_t segmentSize, Attributes attributes) {
  const float allowed = CMDL.compressionTolerances[CompressionSlot::outerLines] / 2;
  // A limit of 0 would drive curved spans down to the shortest one allowed, so the coincidence
  // tolerance steps in when no compression is set.
  const float tolerance = allowed > 0 ? allowed : tolern.coincidence;
  PolylineBuilder path;
  for (std::size_t first = 0; first < values.size() && path.count() <= Polylines::rowCapacity;
       first += segmentSize) {
    const Cubic segment = Cubic::from(values.subspan(first, segmentSize));
    // The joint of two segments is added once, from the start of the later one, since
    // addInnerPoints() leaves out both ends.
    if (first > 0) path.add(segment.at(0));
    segment.addInnerPoints(path, tolerance);
  }
  path.loadBetween(Cubic::from(values.first(segmentSize)).at(0), Cubic::from(values.last(segmentSize)).at(1),
                   attributes);
}

/// Colour, layer and line type, and the integers behind them that mean nothing here.
Attributes takeAttributes(ValueList& values, int unusedCount = 4) {
  // Records give the colour before the layer, while Attributes wants the layer first.
  const int colour = values.integer();
  const int layer = values.integer();
  const int style = values.integer();
  values.skipIntegers(unusedCount);
  return {layer, colour, style};
}

/// True for a view that looks at the sheet from behind, so that its arcs run the other way.
bool isFlipped(int view) {
  constexpr int zToZ = 9;
  const std::optional<int> slot = findView(view);
  // A view that has not been stored yet counts as not flipped, so a VIEW record has to come before
  // the arcs that name it.
  return slot && views.matrix[*slot][zToZ] < 0;
}

class CdlReader {
 public:
  explicit CdlReader(LineSource& lines) : lines_(lines) {}

  Status read();

 private:
  Status interpret(std::string_view record);

  // Each takes its values, and loads something only when they were all there.
  void line(ValueList& values);
  void arrow(ValueList& values);
  void viewLine(ValueList& values);
  void punch(ValueList& values);
  void point(ValueList& values);
  void arc(ValueList& values);
  void circle(ValueList& values);
  void view(ValueList& values);
  void note(ValueList& values);

  std::optional<std::string> nxarbf();
  Status array();
  void spline(const Fields& fields);

  LineSource& lines_;
  HitLoader hits_;
  List<float> array_;  ///< Each array overwrites the start of those before it.
};

Status CdlReader::read() {
  while (const auto record = lines_.next()) {
    if (const Status status = interpret(cut(*record, LineFormat::usualWidth)); status != Status::Ok)
      return status;
  }
  // A read error ends the loop just as the end of the file does; here the two are told apart.
  return lines_.failed() ? readFailure("RDCDL: UNEXPECTED ERROR FOUND ON INPUT DATA") : Status::Ok;
}

Status CdlReader::interpret(std::string_view record) {
  struct Kind {
    std::string_view keyword;
    ValueList::Messages messages;
    void (CdlReader::*read)(ValueList&);
  };
  static constexpr Kind kinds[] = {
      {"LINE", badLine, &CdlReader::line},       {"ARROW", badLine, &CdlReader::arrow},
      {"VLINE", badLine, &CdlReader::viewLine},  {"PUNCH", badPunch, &CdlReader::punch},
      {"POINT", badPoint, &CdlReader::point},    {"ARC", badArc, &CdlReader::arc},
      {"CIRCLE", badCircle, &CdlReader::circle}, {"VIEW", badView, &CdlReader::view},
      {"NOTE", badNote, &CdlReader::note}};

  for (const Kind& kind : kinds) {
    if (!opensWithKeyword(record, kind.keyword)) continue;
    ValueList values(record.substr(kind.keyword.size()));
    (this->*kind.read)(values);
    return values ? Status::Ok : lines_.failAt(kind.messages.of(values.fault()));
  }
  // These two stay out of the table: an array runs over several records, and a spline that lacks
  // data is only warned about. Records with an unknown keyword are passed over.
  if (opensWithKeyword(record, "ARRAY")) return array();
  if (constexpr std::string_view keyword = "SPLINE"; opensWithKeyword(record, keyword)) {
    spline(Fields(record.substr(keyword.size())));
  }
  return Status::Ok;
}

void CdlReader::line(ValueList& values) {
  // Braces evaluate their values from left to right, so the start is read before the end. The
  // arguments of a function call would have no such fixed order.
  const Line line{values.xyz(), values.xyz()};
  const Attributes attributes = takeAttributes(values);
  if (values) loadLine(line.start, line.end, attributes);
}

// Nothing is drawn, but the values are still read, so a broken ARROW stops the reading just as a
// broken LINE does.
void CdlReader::arrow(ValueList& values) {
  values.xyz();
  values.xyz();
  takeAttributes(values);
}

void CdlReader::viewLine(ValueList& values) {
  const Line line{values.xyz(), values.xyz()};
  const int view = values.integer();
  const Attributes attributes = takeAttributes(values);
  if (values) loadLine(trview(view, line.start), trview(view, line.end), attributes);
}

void CdlReader::punch(ValueList& values) {
  constexpr int unusedCount = 5;
  const Point at = values.xyz();
  const std::string name(cut(values.text(), textWidth));
  const float angle = values.real();
  values.skipIntegers(unusedCount);
  if (!values) return;

  const std::optional<int> found = toldat.find(name);
  if (!found) warn(join("ERROR TOOL:", trimmed(name), " NOT FOUND"));
  // A hit with an unknown tool is not dropped but loaded with tool 1, after the warning.
  const int tool = found.value_or(1);
  hits_.load({at, tool, angle}, {LineKind::marking, toldat.tool(tool).hitPen()});
}

void CdlReader::point(ValueList& values) {
  const Point at = values.xyz();
  const Attributes attributes = takeAttributes(values, 2);
  // A point becomes a line of no length, and its line type is not passed on.
  if (values) loadLine(at, at, {attributes.layer, attributes.colour});
}

void CdlReader::arc(ValueList& values) {
  const Circle circle{values.xyz(), values.real()};
  const float from = radians(values.real());
  const float to = radians(values.real());
  const int view = values.integer();
  const Attributes attributes = takeAttributes(values);
  if (!values) return;

  // The angles belong to the view's own plane, so the arc is built there and its points are
  // transformed afterwards. Seen from behind, the turning is reversed: an arc from 0 to 90 degrees
  // is then loaded from its 90 degree end to its 0 degree end, with the same sweep.
  SweptArc arc = SweptArc::between(circle, from, to);
  if (isFlipped(view)) std::swap(arc.start, arc.end);
  loadSweptArc({trview(view, arc.start), trview(view, arc.centre), trview(view, arc.end), arc.sweep},
               attributes);
}

void CdlReader::circle(ValueList& values) {
  const Circle circle{values.xyz(), values.real()};
  const int view = values.integer();
  const Attributes attributes = takeAttributes(values);
  if (!values) return;

  // Start and end are one point, which makes a full circle. It has no ends to exchange, so a
  // flipped view needs no test here.
  const Point seam = trview(view, circle.centre + Point{circle.radius});
  loadArc({seam, trview(view, circle.centre), seam, Sense::Clockwise}, attributes);
}

void CdlReader::view(ValueList& values) {
  const int id = values.integer();
  ViewMatrix matrix{};
  for (float& value : matrix.entries) value = values.real();
  if (values && !addView(id, matrix)) lines_.warnAt("RDCDL: VIEW DATA LIMITS HAVE BEEN EXCEEDED AT");
}

void CdlReader::note(ValueList& values) {
  const Point at = values.xy();
  const std::string text = values.text();
  TextStyle style;
  style.angle = values.real();
  style.height = values.real();
  // The record gives the width as a share of the height, which therefore has to be read first: 0.2
  // and 0.75 give 0.15.
  style.charWidth = style.height * values.real();
  values.integer();  // the view, which does not move a note
  const Attributes attributes = takeAttributes(values, 3);
  style.textValue = values.real();
  values.integer();
  values.real();
  values.integer();
  style.textFlag = truncated(100.0 * values.integer());
  if (values) loadText(at, at, cut(text, textWidth), style, attributes);
}

/// The records of an array up to its closing brace, joined with nothing between them, and with a comma
/// behind the last value. They do not count as lines.
std::optional<std::string> CdlReader::nxarbf() {
  std::string text;
  while (!text.ends_with('}')) {
    if (!lines_.next()) return std::nullopt;
    lines_.renumber(-1);
    // Joining without a separator mends a number that is split between records: "1.2" and "5}"
    // become "1.25}".
    text += trimmed(lines_.line());
  }
  // The comma ends the last value, so that array() then finds the brace at the cursor: "1,2}"
  // becomes "1,2,}".
  text.insert(text.size() - 1, 1, ',');
  return text;
}

Status CdlReader::array() {
  const std::optional<std::string> text = nxarbf();
  if (!text) return lines_.failAt("RDCDL: UNEXPECTED ERROR FOUND WHEN READING ARRAY AT");

  TokenCursor cursor{*text};
  // The brace is not looked for before the first value, so an array stores at least one.
  for (int index = 0; index == 0 || column(*text, cursor.position) != '}'; ++index) {
    if (index == arrayCapacity) {
      lines_.warnAt("RDCDL: ARRAY DATA LIMITS HAVE BEEN EXCEEDED AT");
      break;
    }
    // The list grows only beyond the longest array so far. After a shorter one, the tail of the
    // longer stays and is still counted.
    if (index == array_.count()) array_.emplace_back();
    array_[index] = nexrel(cursor);
  }
  return Status::Ok;
}

void CdlReader::spline(const Fields& fields) {
  enum Field { Kind = 1, SegmentCount = 3, Colour = 6, Layer, LineType };

  const bool isFlat = isAnyOf(fields[Kind], {"C2", "c2"});
  // Other kinds of spline are passed over without a warning.
  if (!isFlat && !isAnyOf(fields[Kind], {"C3", "c3"})) return;
  const int segmentSize = (isFlat ? 2 : 3) * Cubic::termCount;
  const int segmentCount = fields.integer(SegmentCount);
  // Dividing the count of values, rather than multiplying the number of segments, cannot overflow
  // on a huge number in the file. With 100 values and 12 to a segment, 8 segments are accepted and
  // 9 are refused.
  if (segmentCount < 1 || segmentCount > array_.count() / segmentSize) {
    return lines_.warnAt("RDCDL: SPLINE DATA MISSING AT");
  }
  const int valueCount = segmentCount * segmentSize;
  loadSpline(std::span(array_).first(valueCount), segmentSize,
             {fields.integer(Layer), fields.integer(Colour), fields.integer(LineType)});
}

}  // namespace

// An unknown tool, a full view store, an array that is too long and a spline without data bring
// warnings only and leave the status Ok.
Status rdcdl(std::string_view path) {
  // Only the records of an array may be of any length; the others are cut as they are interpreted.
  return runReader(path, {"ERROR OPENING FILE ", LineFormat::records(LineFormat::anyWidth)},
                   [](LineSource& lines) { return CdlReader(lines).read(); });
}

}  // namespace dorvinal
