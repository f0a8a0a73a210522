/*
 * Walks through keyword records and turns LINE entries into polylines or point marks in the entity
 * store. An entry is a header with its point records behind it: `headerOf` splits the header,
 * `readPoints` fills the shared `points_`, `takeLine` decides whether the line belongs to the
 * wanted piece, and `load` chooses its attributes and shape. The points have to be read before a
 * line is judged, or the loop would take their coordinates for keywords. `Piece` finds the place
 * to start and is told where the next piece begins.
 */
#include "readers/drawing/rdcgs.h"

#include <utility>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/tokens.h"
#include "readers/common/characters.h"
#include "readers/common/pieces.h"
#include "readers/common/reader_frame.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

constexpr int recordWidth = 72;
constexpr std::string_view unexpectedEnd = "RDCGS: UNEXPECTED EOF FOUND ON INPUT DATA";

// `load` chooses among these four: a name without a leading P gives `foreignLine` even if its code
// marks a cut, and a P line gives `uncutLine` unless its code begins with a digit.
constexpr Attributes foreignLine{LineKind::annotation, 11, 1};
constexpr Attributes uncutLine{LineKind::extra, 6, 1};
constexpr Attributes openCut{LineKind::extra, 2, 1};
constexpr Attributes closedCut{LineKind::secondContour, 1, 1};

/// The record ahead of a line's points.
struct Header {
  Text<8> name;
  int nameNumber = 0;  ///< 1 for the lines that make up a piece of a multi-part file.
  int pointCount = 0;
  bool isCut = false;  ///< Its line code begins with a digit.

  bool belongsToPart() const { return name.view().starts_with('P'); }
};

/// The fields have fixed columns, so a long name runs into its number and on into the count.
Header headerOf(std::string_view record) {
  // A count field of "25100" splits into the count 25 and the three-character code "100", whose
  // leading digit marks a cut. The field is taken from column 11 of the name's word when that word
  // is long enough, otherwise from the fourth word.
  constexpr int nameWidth = 7;
  constexpr int countColumn = 11;
  constexpr int codeWidth = 3;

  const std::string_view nameField = strtok(record, ' ', 2);
  std::string_view countField = columnsFrom(nameField, countColumn);
  if (countField.empty()) countField = strtok(record, ' ', 4);
  const int countWidth = static_cast<int>(countField.size()) - codeWidth;
  return {Text<8>(cut(nameField, nameWidth)),
          readIntField(columns(nameField, nameWidth + 1, nameWidth + 2)).value_or(0),
          readIntField(cut(countField, countWidth)).value_or(0), isDigit(column(countField, countWidth + 1))};
}

/// Three fields in thousandths.
Point pointFrom(const Fields& fields, int first) {
  // A field of 12500 becomes 12.5.
  constexpr float unitsPerLength = 1000;
  const auto value = [&](int field) { return static_cast<float>(fields.integer(field)); };
  return Point{value(first), value(first + 1), value(first + 2)} / unitsPerLength;
}

class CgsReader {
 public:
  CgsReader(LineSource& lines, Piece& piece) : lines_(lines), piece_(piece) {}

  Status read();

 private:
  bool readPoints(int count);
  bool beginsNextPiece(const Header& header) const;
  void takeLine(const Header& header, bool inBlock);
  void load(const Header& header);

  LineSource& lines_;
  Piece& piece_;
  PointList points_;
};

Status CgsReader::read() {
  if (!piece_.seekStart(lines_)) return readFailure(unexpectedEnd);
  bool blockOpened = false;
  // `start` is marked ahead of the record being handled, so that a header already read, along with
  // its points, can be given back to the next piece.
  for (LineSource::Mark start = lines_.mark(); lines_.next(); start = lines_.mark()) {
    const std::string_view word = strtok(lines_.line(), ' ', 1);
    // The flag lasts for one record: whatever follows BLOCK is taken as a header, so that its
    // points are consumed too.
    const bool inBlock = std::exchange(blockOpened, false);
    if (inBlock || opensWithKeyword(word, "LINE")) {
      const Header header = headerOf(lines_.line());
      if (!readPoints(header.pointCount)) return readFailure(unexpectedEnd);
      if (!inBlock && beginsNextPiece(header)) {
        piece_.endBefore(start);
        break;
      }
      takeLine(header, inBlock);
    } else if (opensWithKeyword(word, "BLOCK")) {
      note("RDCGS: BLOCK DATA NOT SUPPORTED");
      blockOpened = true;
    } else if (word.starts_with('*') || opensWithKeyword(word, "TERMINATE")) {
      break;
    } else {
      lines_.warnWithLine("RDCGS: UNKNOWN CGS TYPE AT LINE");
    }
  }
  return lines_.failed() ? readFailure(unexpectedEnd) : Status::Ok;
}

bool CgsReader::readPoints(int count) {
  constexpr int fieldsPerPoint = 3, fieldsPerRecord = 9;

  points_.clear();
  // Up to three points share a record, and the last record may be partly filled: a count of 4
  // takes two records. A count of zero or less reads nothing.
  while (points_.count() < count) {
    if (!lines_.next()) return false;
    const Fields fields(lines_.line(), ' ');
    for (int field = 1; field < fieldsPerRecord && points_.count() < count; field += fieldsPerPoint) {
      points_.push_back({pointFrom(fields, field)});
    }
  }
  return true;
}

bool CgsReader::beginsNextPiece(const Header& header) const {
  // A further line numbered 1 under the current name still belongs to the current piece; a new
  // name is needed to end it.
  return piece_.isNamed() && header.belongsToPart() && header.nameNumber == 1 &&
         CMDL.readerPartName != header.name.view();
}

void CgsReader::takeLine(const Header& header, bool inBlock) {
  if (piece_.isOneOfSeveral() && !header.belongsToPart()) return;
  if (inBlock) return note("RDCGS:BLOCK DATA NOT SUPPORTED");
  // This comes before the naming below, so the P line that names a piece is taken whatever its
  // number, while later ones need the number 1.
  if (piece_.isNamed() && header.nameNumber != 1) return;
  if (piece_.isOneOfSeveral() && !piece_.isNamed()) piece_.name(header.name, header.name);
  if (!points_.empty()) load(header);
}

void CgsReader::load(const Header& header) {
  // A line at this height or above is a list of separate points.
  constexpr float pointListHeight = 283;

  // Needs at least one point, which `takeLine` checks. `first` is a copy, while `last` is a
  // reference so that closing the line changes the stored point.
  const Point first = points_.front().at;
  Point& last = points_.back().at;
  Attributes attributes = header.belongsToPart() ? uncutLine : foreignLine;
  if (header.belongsToPart() && header.isCut) {
    const bool closes = coincide(first, last, tolern.closingGap);
    // The end takes over x and y exactly but keeps its own z.
    if (closes) last = first.withZ(last.z);
    attributes = closes ? closedCut : openCut;
  }
  // The first point's z decides for the whole line, and one or two points stay a polyline at any
  // height.
  if (points_.count() <= 2 || first.z < pointListHeight) return loadPolyline(points_, attributes);
  for (const Row& point : points_) loadLine(point.at, point.at, attributes);
}

}  // namespace

Status rdcgs(std::string_view path) {
  // The lambda refers to this object, so it has to outlive the call to `runReader`.
  Piece piece(path);
  return runReader(path, {"RDCGS:ERROR OPENING FILE ", LineFormat::records(recordWidth)},
                   [&piece](LineSource& lines) { return CgsReader(lines, piece).read(); });
}

}  // namespace dorvinal
