/*
 * Reads lines that hold a point and a numeric code, and loads polylines, circles, points and texts
 * from them. The top level picks an element by its code; polylines and circle groups then take the
 * lines that belong to them and push back the first that does not. A text needs three earlier or
 * current lines: its wording, its anchor and its end. Reading succeeds only at the end code, and
 * running out of lines is a failure even between elements.
 */
#include "readers/drawing/rdxyi.h"

#include <array>
#include <string>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "readers/common/characters.h"
#include "readers/common/labels.h"
#include "readers/common/reader_frame.h"
#include "readers/common/tool_path.h"
#include "readers/common/value_list.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

/// The third number of a line.
enum class Code {
  // The centre codes have opposite signs for the two senses, 1 being clockwise.
  CounterClockwiseCentre = -1,
  Vertex = 0,
  ClockwiseCentre = 1,
  // Taken as a vertex inside a polyline, but unknown at the top level and not accepted among
  // circles.
  OtherVertex = 5,
  Start8 = 8,
  Start9 = 9,
  Circles = 10,
  CrossedCircles = 11,
  Ignored = 15,
  TextAnchor = 22,
  TextEnd = 23,
  Start81 = 81,
  Start91 = 91,
  End = 99,
  // These two are the ends of a range; the numbers between them are valid codes without a name.
  FirstPen = 101,
  LastPen = 1999,
};

/// What the first letters of a start line make of its polyline. The first row that matches decides.
struct Lettering {
  std::string_view letters;
  Attributes attributes;
};

// The longer prefixes must stay ahead of "P", which would otherwise match them first: "PS" gives
// colour 8, "PX" falls through to 11.
constexpr auto letterings = std::to_array<Lettering>({
    {"PS", {LineKind::secondContour, 8, 0}},
    {"PM", {LineKind::secondContour, 9, 0}},
    {"PL", {LineKind::secondContour, 10, 0}},
    {"P", {LineKind::contour, 11, 0}},
    {"C", {LineKind::punch, 6, 0}},
    {"D", {LineKind::punch, 2, 1}},
    {"E", {LineKind::punch, 4, 1}},
    {"M", {LineKind::annotation, 13, 0}},
    {"R", {LineKind::rapid, 7, 0}},
    {"S", {LineKind::punch, 3, 1}},
    {"T", {LineKind::punch, 5, 0}},
    {"U", {LineKind::punch, 1, 1}},
});

Attributes attributesOf(std::string_view letters) {
  constexpr int colourShift = 100;

  Attributes attributes{LineKind::contour, 1, 0};
  // One letter alone does not count: "S" keeps the default, while "SX" gives colour 3.
  if (letters.size() < 2) return attributes;
  const auto match = std::ranges::find_if(
      letterings, [&](const Lettering& lettering) { return letters.starts_with(lettering.letters); });
  if (match != letterings.end()) attributes = match->attributes;
  // Added to whatever was chosen, the default included: "SXP" gives 103 and "XXP" gives 101.
  if (column(letters, 3) == 'P') attributes.colour += colourShift;
  return attributes;
}

// The arm is half the length of each stroke.
void loadCross(Point centre, float arm) {
  constexpr Attributes cross{LineKind::extra, 0, 1};
  for (const Point reach : {Point{arm, 0}, Point{0, arm}}) loadLine(centre - reach, centre + reach, cross);
}

class XyiReader {
 public:
  explicit XyiReader(LineSource& lines) : lines_(lines) {}

  Status read() {
    while (const auto line = lines_.next()) {
      if (isTextLine(*line)) {
        // Kept until a text end uses it; it may be replaced by a later line of this kind.
        text_ = trimmed(line->substr(textKeyword.size()));
        continue;
      }
      const Record record(*line);
      if (record.code == Code::End) return Status::Ok;
      if (!readElement(record)) break;
    }
    return lines_.failAt("RDXYI: UNEXPECTED EOF FOUND WHEN READING HEADER AT");
  }

 private:
  static constexpr std::string_view textKeyword = "DRAWING=";

  struct Record {
    Point at;
    Code code;

    // The point comes from the first words of the line and the code from the third. The cast keeps
    // numbers that have no enumerator, so readElement can still test their range.
    explicit Record(std::string_view line)
        : at(pointInWords(line)), code(static_cast<Code>(inttok(line, ' ', 3))) {}
    int number() const { return static_cast<int>(code); }
  };

  static bool isTextLine(std::string_view line) { return opensWithKeyword(line, textKeyword); }

  /// False when the file ends within the element.
  bool readElement(const Record& record) {
    switch (record.code) {
      case Code::Start8:
      case Code::Start9:
      case Code::Start81:
      case Code::Start91: return readPolyline(record.at);
      case Code::Circles:
      case Code::CrossedCircles: return readCircles(record);
      case Code::Ignored: break;
      case Code::TextAnchor: anchor_ = record.at; break;
      case Code::TextEnd: placeText(record.at); break;
      // Inside a group these codes are consumed by its reader, so here they have no start before
      // them. They are warned about and reading goes on.
      case Code::CounterClockwiseCentre:
      case Code::Vertex:
      case Code::ClockwiseCentre: lines_.warnWithLine("RDXYI: BAD PLACEMENT OF ENDPOINT DATA AT LINE"); break;
      default:
        if (record.code >= Code::FirstPen && record.code <= Code::LastPen) {
          // The code itself becomes the colour: 150 places a punch point of colour 150.
          loadLine(record.at, record.at, {LineKind::punch, record.number(), 0});
        } else {
          lines_.warnWithLine("RDXYI: UNKNOWN XYI TYPE AT LINE");
        }
    }
    return true;
  }

  /// Offers the following lines to `take` until it refuses one, which is left for the top level. False when
  /// the file ends first.
  template <class Take>
  bool readGroup(Take take) {
    while (const auto line = lines_.next()) {
      // Text lines are tested first, so they end a group without being offered to it. A refused
      // line is read again, so take must change nothing before it returns false.
      if (isBlank(*line) || (!isTextLine(*line) && take(Record(*line)))) continue;
      lines_.unread();
      return true;
    }
    return false;
  }

  bool readPolyline(Point start) {
    // The letters must be taken before readGroup moves on from the start line. Upper case makes
    // "ps" match "PS".
    const Attributes attributes = attributesOf(upcstr(strtok(lines_.line(), ' ', 4)));
    path_.add(start);
    const bool complete = readGroup([&](const Record& record) {
      switch (record.code) {
        case Code::Vertex:
        case Code::OtherVertex: path_.add(record.at); return true;
        case Code::ClockwiseCentre: path_.add(Row::centre(record.at, Sense::Clockwise)); return true;
        case Code::CounterClockwiseCentre:
          path_.add(Row::centre(record.at, Sense::CounterClockwise));
          return true;
        default: return false;
      }
    });
    // A polyline is loaded only once a following line has ended it; if the file stops first, it is
    // not loaded and read reports the failure.
    if (complete) loadToolPath(path_, {attributes, attributes, std::nullopt});
    return complete;
  }

  bool readCircles(const Record& group) {
    constexpr float crossArm = 0.4F;

    // On the line that opens the group, x is a diameter and not a position.
    const float diameter = group.at.x;
    return readGroup([&](const Record& centre) {
      if (centre.code != Code::Vertex) return false;
      // A diameter of 10 gives arms of 4, so the strokes are 8 long and stay inside the circle of
      // radius 5.
      if (group.code == Code::CrossedCircles) loadCross(centre.at, crossArm * diameter);
      // Circles are loaded as they are read, so those before an early end of the file are already
      // in the store.
      loadCircle(centre.at, diameter / 2, {LineKind::punch, group.number(), 1});
      return true;
    });
  }

  /// The text is sized to fill the way from the anchor to its end.
  void placeText(Point end) const {
    constexpr float fallbackSize = 0.125F;
    constexpr Attributes drawingText{LineKind::extra, 10, 1};

    const Direction way = gtunvc(anchor_, end);
    const bool fitted = !text_.empty() && !equalt(way.length, 0);
    // The way is shared out among the characters: 12 of them over a length of 6 get size 0.5. The
    // fallback also avoids dividing by zero for an empty text.
    const float size = fitted ? way.length / static_cast<float>(text_.size()) : fallbackSize;
    loadText(anchor_, end, text_, {size, size, textAngle(way.unit)}, drawingText);
  }

  LineSource& lines_;
  PolylineBuilder path_;
  std::string text_;
  // Set by the anchor code and kept, so the anchor line has to come before the end line that uses
  // it.
  Point anchor_;
};

}  // namespace

Status rdxyi(std::string_view path) {
  return runReader(path, {"RDXYI:ERROR OPENING FILE ", LineFormat::streamWithLastLine()},
                   [](LineSource& lines) { return XyiReader(lines).read(); });
}

}  // namespace dorvinal
