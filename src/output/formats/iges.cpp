/*
 * Writes an IGES file in lines of 80 columns. The header puts the S and G sections, and each shape
 * then puts its two directory lines at once while its parameter lines wait in a scratch file,
 * because the P section comes after the whole directory. The trailer copies them over and adds the
 * totals. The counters in cmiges tie the two sections together, so a shape must write its
 * parameters before igsdir lists them.
 */
#include "output/formats/iges.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "output/formats/curves.h"
#include "output/formats/fields.h"
#include "partmodel/arcspl.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {

IgesCounters cmiges;

namespace output {
namespace {

constexpr int lineWidth = 80;
constexpr int textWidth = 72;
constexpr int parameterWidth = 64;
constexpr int fieldWidth = 8;
constexpr int sequenceWidth = 7;
/// Copious data is written out in pieces of at most this length.
constexpr int copiousPiece = 320;

/// A line of a section: its text, the section's letter and its number there.
std::string numbered(std::string_view text, char section, int number) {
  // The 72 columns of text, the letter and 7 digits make the 80 of a line.
  return join(padded(text, textWidth), section, intField(number, sequenceWidth));
}

template <class... Values>
std::string fields(Values... values) {
  return join(intField(values, fieldWidth)...);
}

/// The bound on all coordinates, in the nine columns that the Global section has left for it.
std::string largestCoordinate(const Box& box) {
  constexpr int width = 9;
  const float largest = std::max(box.xmax, box.ymax) + 0.5F;
  // Where two decimals don't fit, the exponent form does: 1234567 becomes 1234567.50, which has
  // ten characters, and so 1.235E+06. A minus sign costs one decimal.
  std::string text = wideReal(largest, width, 2);
  if (text.size() == width) return text;

  std::array<char, 16> digits{};
  char* const first = digits.data();
  const int decimals = largest < 0 ? 2 : 3;
  text.assign(
      first,
      std::to_chars(first, first + digits.size(), largest, std::chars_format::scientific, decimals).ptr);
  return rightJustified(upcstr(text), width);
}

void pack(std::string& text, std::initializer_list<float> values) {
  for (const float value : values) pakrel(text, value);
}

void pack(std::string& text, Point at) { pack(text, {at.x, at.y, at.z}); }

/// The text with the end of the entity in place of its last comma.
std::string_view ended(std::string& text) {
  // The text must not be empty, and the view returned lasts only as long as the text.
  text.back() = ';';
  return text;
}

}  // namespace

void pakrel(std::string& text, float value, char delimiter) { (text += relstr(value)) += delimiter; }

void pakint(std::string& text, int value, char delimiter) { (text += intstr(value)) += delimiter; }

Status IgesWriter::header(const Heading& heading) {
  const std::string scratchName = join("DRVLIGES.", CMDL.userName.trimmed());
  auto scratch = ScratchFile::create(scratchName);
  // The scratch file is made before anything is put, so a failure here leaves no half-written
  // header.
  if (!scratch) return fail(join("INIFIL: CAN NOT OPEN FILE:", scratchName));
  parameters_ = std::make_unique<ScratchFile>(std::move(*scratch));
  cmiges = {};

  const std::string_view units = CMDL.metricUnits != 0 ? "2,2HMM" : "1,2HIN";
  // The number before an H counts the characters after it, blanks included, as in 2HMM, so a
  // changed text needs a new count. The third G line is full: 7 characters, the 9 of
  // largestCoordinate and 56 more make 72.
  put(numbered("", 'S', 1), numbered("1H,,1H;,13HKastrel3 File,8HTEST    ,8HDORVINAL,3H7.5,", 'G', 1),
      numbered(join("32,128,24,1024,53,2HID,1.0,", units, ",2,0.01,13H941212.121212,"), 'G', 2),
      numbered(join("0.0001,", largestCoordinate(heading.box),
                    ",7HUnknown,20HTolvaren Systems Inc,9,0,13H941212.121212;"),
               'G', 3));
  return Status::Ok;
}

bool IgesWriter::trailer() {
  std::array<char, lineWidth> line{};
  for (std::int64_t number = 0; number < cmiges.parameterLines; ++number) {
    // The lines lie end to end without line breaks, at the offsets that igspar used.
    parameters_->read(number * lineWidth, std::as_writable_bytes(std::span(line)));
    put(std::string_view(line.data(), line.size()));
  }
  // The 1 and the 3 are the S and G lines that the header writes.
  put(numbered(join("S      1G      3D", intField(cmiges.directoryLines, sequenceWidth), 'P',
                    intField(cmiges.parameterLines, sequenceWidth)),
               'T', 1));
  return parameters_->close();
}

void IgesWriter::line(const Line& line) { igsdir(igslin(line)); }

void IgesWriter::arc(const Arc& arc) { igsdir(igsarc(arc)); }

void IgesWriter::polyline(const PointList& path) { igsdir(igscop(path)); }

void IgesWriter::text(const Note& note) {
  const std::string_view characters = trimmed(cut(note.characters, maxNoteLength));
  // A text of blanks alone gets no entity.
  if (!characters.empty()) igsdir(igsnot(note, characters));
}

IgesWriter::EntityType IgesWriter::igslin(const Line& line) {
  const bool isPoint = coincide3d(line.start, line.end);
  const EntityType type = isPoint ? EntityType{116, 0, "Point"} : EntityType{110, 0, "Line"};
  std::string text;
  pakint(text, type.number);
  pack(text, line.start);
  if (!isPoint) pack(text, line.end);
  igspar(ended(text));
  return type;
}

IgesWriter::EntityType IgesWriter::igsarc(const Arc& arc) {
  constexpr EntityType type{100, 0, "ArcSeg"};
  const auto [start, centre, end] = LeftArc(arc);
  std::string text;
  pakint(text, type.number);
  // The height is given once, from the centre, and the points follow as x and y only. There is no
  // field for the sense, so the order of LeftArc carries it.
  pack(text, {centre.z, centre.x, centre.y, start.x, start.y, end.x, end.y});
  igspar(ended(text));
  return type;
}

IgesWriter::EntityType IgesWriter::igscop(const PointList& path) {
  constexpr EntityType type{106, 12, "Copious"};
  constexpr int pointsInSpace = 2;
  // This is set in the shared constants before withChords turns the arcs into chords.
  constants.chordFactor = 10;  // the plain sagitta of the run
  const PointList points = withChords(path, Sense::CounterClockwise);

  std::string text;
  for (const int value : {type.number, pointsInSpace, points.count()}) pakint(text, value);
  for (const Row& point : points) {
    // A piece ends after the last comma within 320 characters, which is five parameter lines, and
    // the rest opens the next piece. The test comes before the pack, so text is never empty when
    // ended replaces its last comma.
    if (text.size() >= copiousPiece - 1) {
      const std::size_t length = cut(text, copiousPiece).rfind(',') + 1;
      igspar({text.data(), length});
      text.erase(0, length);
    }
    pack(text, point.at);
  }
  igspar(ended(text));
  return type;
}

IgesWriter::EntityType IgesWriter::igsnot(const Note& note, std::string_view characters) {
  constexpr EntityType type{212, 0, "Note"};
  constexpr int stringCount = 1, fontCode = 1;
  constexpr float upright = 90;
  const TextStyle& style = note.style;
  const auto length = static_cast<int>(characters.size());

  std::string text;
  for (const int value : {type.number, stringCount, length}) pakint(text, value);
  pack(text, {static_cast<float>(length) * style.charWidth, style.height});
  pakint(text, fontCode);
  pack(text, {radians(upright + style.textValue), radians(style.angle)});
  pakint(text, style.textFlag / TextPen::upsideDown);
  pakint(text, note.justification());
  pack(text, note.begin);
  // The count with H stands directly before the characters, so HELLO is written as 5HHELLO.
  pakint(text, length, 'H');
  igspar(join(text, characters, ';'));
  return type;
}

void IgesWriter::igspar(std::string_view text) {
  for (; !text.empty(); text = columnsFrom(text, parameterWidth + 1)) {
    const std::int64_t offset = std::int64_t{cmiges.parameterLines} * lineWidth;
    // The number after the 64 columns points to the first directory line of this entity, which
    // igsdir has yet to write: hence the count so far plus 1. The offset above uses the line count
    // before it goes up, so the first line lies at 0.
    const std::string line = numbered(padded(text, parameterWidth) + fields(cmiges.directoryLines + 1), 'P',
                                      ++cmiges.parameterLines);
    parameters_->write(offset, std::as_bytes(std::span(line)));
  }
}

void IgesWriter::igsdir(const EntityType& type) {
  constexpr int lineWeight = 1;
  const int firstLine = listedParameterLines_ + 1;
  const int lineCount = cmiges.parameterLines - listedParameterLines_;
  listedParameterLines_ = cmiges.parameterLines;

  cmiges.directoryLines += 2;
  put(numbered(fields(type.number, firstLine, 0, look().style, look().layer, 0, 0, 0) + "00000000", 'D',
               cmiges.directoryLines - 1),
      numbered(join(fields(type.number, lineWeight, look().colour, lineCount, type.form, 0, 0),
                    rightJustified(type.label, fieldWidth), fields(cmiges.directoryLines / 2)),
               'D', cmiges.directoryLines));
}

}  // namespace output
}  // namespace dorvinal
