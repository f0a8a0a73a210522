/*
 * Turns the fixed-column records of a ply file into contours, labels and arrows in the store. For
 * a nonzero input kind, `PlyReader` first runs through the file to size the grid's cells, then
 * rewinds and reads the records in order. Points gather behind `start_`; a record that opens a
 * contour or ends a piece first closes the contour before it, which loads it and, at the end of a
 * piece, its label. Settings act on the contour still open, because nothing is loaded until it
 * closes.
 */
#include "readers/cutting/cpd/rdcpd.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/box.h"
#include "foundation/text/tokens.h"
#include "readers/common/characters.h"
#include "readers/common/labels.h"
#include "readers/common/polyline_builder.h"
#include "readers/common/reader_frame.h"
#include "readers/cutting/cpd/piece_label.h"
#include "run/input_kind.h"
#include "run/messages.h"
#include "store/loaders.h"

namespace dorvinal::cpd {
namespace {

// Records, by their letter and code.
constexpr std::string_view pointRecord = "G01";
constexpr std::string_view outlineRecord = "M12";
constexpr std::string_view innerRecord = "M11";
constexpr std::string_view penRecord = "M04";
constexpr std::string_view pieceEndRecord = "M01";
constexpr std::string_view fileEndRecord = "M30";
constexpr std::string_view settingRecord = "M19";

std::string_view kindOf(std::string_view line) {
  constexpr int first = 11, last = 13;
  return columns(line, first, last);
}

// The number ahead of the first hyphen in columns 2 to 10: "0003-0012" gives piece 3.
int pieceOf(std::string_view line) {
  constexpr int first = 2, last = 10;
  return inttok(columns(line, first, last), '-', 1);
}

/// The text from the first opening parenthesis up to a closing one.
std::string_view textUpTo(std::string_view line, std::size_t closing) {
  // Without an opening parenthesis `opening` is `npos`, which is never below `closing`, so the
  // result is empty.
  const std::size_t opening = line.find('(');
  return closing != line.npos && opening < closing ? line.substr(opening + 1, closing - opening - 1) : "";
}

// Site profiles

bool isKnownSite() {
  return CMDL.inputKind >= 0 &&
         inputKindIs(0, 1, 2, 16, 24, 39, 44, 46, 50, 52, 53, 54, 56, 57, 58, 59, 61, 65, 69, 71, 100);
}

/// The colour that a site gives to every cut; nothing where the colours tell the contours apart.
std::optional<int> uniformCutColour() {
  // A colour from here also keeps `openContour` from shifting the colour of cut pieces. Pen
  // contours do not ask for it.
  if (inputKindIs(46)) return 7;
  if (inputKindIs(50, 53, 56, 59, 61, 65, 71)) return 1;
  return std::nullopt;
}

/// Of the symbol that shows the fibre directions.
Attributes rosetteAttributes(int style) {
  if (inputKindIs(46)) return {LineKind::punch, 1, style};
  if (inputKindIs(16, 44, 54, 57, 69, 100)) return {LineKind::punch, 11, style};
  if (inputKindIs(61, 65, 71)) return {LineKind::marking, 6, style};
  return {LineKind::extra, inputKindIs(24, 39) ? 15 : 6, style};
}

/// Of the contour that a record opens.
Attributes plainAttributes(std::string_view kind, int style) {
  constexpr int outlineColour = 1, innerColour = 2, penColour = 11;
  if (kind == penRecord) return {LineKind::punch, penColour, style};
  if (kind == innerRecord) return {LineKind::secondContour, uniformCutColour().value_or(innerColour), style};
  return {LineKind::contour, uniformCutColour().value_or(outlineColour), style};
}

class PlyReader {
 public:
  explicit PlyReader(LineSource& lines) : lines_(lines) {}

  Status read();

 private:
  /// What ends a contour.
  enum class Ending { NextContour, NextPiece, EndOfPiece };

  void measureCell();
  void readRecords();
  Point pointOf(std::string_view line);
  Point cellOffset() const;
  void addPoint(std::string_view line);
  void openContour(std::string_view line);
  void closeContour(Ending ending);
  void loadPieceLabel();
  void apply(const Setting& setting);
  void setUnits(std::string_view units);

  LineSource& lines_;
  std::string scratch_;
  Point cell_;  ///< The width and height of the grid's cells.
  CompressionTolerances tolerances_ = importTolerances();
  PieceLabel label_;

  int piece_ = 0;  ///< Of the last point.
  Point start_;
  PolylineBuilder contour_;
  Attributes attributes_ = plainAttributes(outlineRecord, 0);
  bool awaitsStart_ = true;
  bool hasPoints_ = false;     ///< Since a contour was last closed.
  bool justLabelled_ = false;  ///< That closing loaded a label.
  bool hasPolylines_ = false;
  bool isRosette_ = false, isCutPiece_ = false;  ///< As the last record with names said.
};

Status PlyReader::read() {
  // Kind 0 skips the measuring pass, so the file is read only once and no cell size is set.
  if (CMDL.inputKind != 0) measureCell();
  if (!lines_.failed()) readRecords();
  if (!lines_.failed()) return Status::Ok;
  CMDL.endOfData = 1;
  return readFailure("RDCPD: UNEXPECTED EOF FOUND ON INPUT DATA");
}

/// The plies lie on top of each other in the file; a cell has room for any of them.
void PlyReader::measureCell() {
  constexpr float spacing = 1.5F;

  std::optional<Box> extents;
  while (lines_.next() && kindOf(lines_.line()) != fileEndRecord) {
    if (kindOf(lines_.line()) != pointRecord) continue;
    const Box point = Box::around(pointOf(lines_.line()));
    extents = extents.value_or(point).united(point);
  }
  // Leaves half an extent free between neighbours: extents of 100 by 40 give cells of 150 by 60.
  if (extents) cell_ = {extents->width() * spacing, extents->height() * spacing};
  if (!lines_.failed()) lines_.rewind();
}

void PlyReader::readRecords() {
  int piece = 0;
  while (const auto line = lines_.next()) {
    // Every record updates the number, so an outline record of piece 3 right behind a record of
    // piece 2 ends piece 2.
    const int previousPiece = std::exchange(piece, pieceOf(*line));
    const std::string_view kind = kindOf(*line);
    if (kind == pointRecord) {
      // Only points set `piece_`. When the next piece's opening record closes the last contour,
      // `cellOffset` must still give the cell of the piece that is ending.
      piece_ = piece;
      addPoint(*line);
    } else if (kind == outlineRecord || kind == innerRecord || kind == penRecord) {
      // Closing comes first, since it needs the attributes and the label's names that
      // `openContour` replaces.
      closeContour(piece == previousPiece ? Ending::NextContour : Ending::NextPiece);
      openContour(*line);
    } else if (kind == pieceEndRecord || kind == fileEndRecord) {
      closeContour(Ending::EndOfPiece);
      if (kind == fileEndRecord) return;
    } else if (kind == settingRecord) {
      // The last closing parenthesis counts here, so a value may hold parentheses of its own; the
      // names in `openContour` end at the first one.
      apply(Setting(textUpTo(*line, line->rfind(')'))));
    } else if (kind.starts_with('G')) {
      warn(join("WARNING UNSUPPORTED G CODE:", trimmed(*line)));
    } else if (kind.starts_with('M')) {
      warn(join("WARNING UNSUPPORTED M CODE:", trimmed(*line)));
    }
  }
  // When the records stop without an end record, a contour that has gone beyond its start is
  // closed like the last of a piece.
  if (!contour_.empty()) closeContour(Ending::EndOfPiece);
}

/// The letters only separate the coordinates, which count by their order.
Point PlyReader::pointOf(std::string_view line) {
  constexpr int firstColumn = 14;

  // Works on a copy, because the letters are overwritten: "X12.5Y3" becomes ";12.5;3", whose empty
  // first token is then skipped.
  scratch_ = line;
  for (const char letter : {'X', 'Y', 'Z'}) {
    if (const std::size_t found = scratch_.find(letter); found != scratch_.npos) scratch_[found] = ';';
  }
  TokenCursor cursor{trimmed(columnsFrom(scratch_, firstColumn)), ';'};
  advtok(cursor);
  // Braces evaluate their items from left to right, so the tokens come out as x, y and z.
  return {nextok(cursor).real(), nextok(cursor).real(), nextok(cursor).real()};
}

Point PlyReader::cellOffset() const {
  constexpr int cellsPerRow = 10;
  constexpr int middle = cellsPerRow / 2;

  // Pieces count from 1 and fill rows of ten: piece 1 lies at (-5, -5) cells, piece 10 at (4, -5),
  // piece 11 at (-5, -4) and piece 56 at the origin.
  const int across = (piece_ - 1) % cellsPerRow - middle;
  const int up = (piece_ - 1) / cellsPerRow - middle;
  return {static_cast<float>(across) * cell_.x, static_cast<float>(up) * cell_.y};
}

void PlyReader::addPoint(std::string_view line) {
  const Point point = pointOf(line) + cellOffset();
  // The first point behind an opening record is held apart, as loading takes the start separately
  // from the points that follow.
  if (std::exchange(awaitsStart_, false)) {
    start_ = point;
  } else {
    contour_.add(point);
  }
  hasPoints_ = true;
}

void PlyReader::openContour(std::string_view line) {
  constexpr int fieldsOfCutPiece = 4;
  constexpr int cutPieceColourShift = 2;

  // A pen record brings no names, so it keeps the label and both flags of the last outline or
  // inner record.
  if (kindOf(line) != penRecord) {
    const std::string_view text = textUpTo(line, line.find(')'));
    label_.takeNames(text);
    const int count = numtok(text, ';');
    isRosette_ = strtok(text, ';', count).text == "ROSETTE";
    isCutPiece_ = count == fieldsOfCutPiece;
  }
  // Only the line style outlives the contour. Layer and colour are set anew, so a COLOR or LAYER
  // setting holds until the next opening record at most.
  const int style = attributes_.style;
  attributes_ = isRosette_ ? rosetteAttributes(style) : plainAttributes(kindOf(line), style);
  // Sets cut pieces apart: outlines go from 1 to 3, inner contours from 2 to 4 and pen contours
  // from 11 to 13.
  if (!isRosette_ && isCutPiece_ && !uniformCutColour()) attributes_.colour += cutPieceColourShift;
  awaitsStart_ = true;
}

void PlyReader::closeContour(Ending ending) {
  constexpr int fewestToCompress = 4;

  // Both flags are taken down ahead of the early return, so that they speak only of what came
  // since the previous closing.
  const bool hadPoints = std::exchange(hasPoints_, false);
  const bool wasLabelled = std::exchange(justLabelled_, false);
  // Ahead of the first polyline, a lone point is only where the head was parked.
  if (contour_.empty() && ending != Ending::EndOfPiece && !hasPolylines_) return;

  // A contour of a single point gets its start as its end too, so that there is something to load.
  if (contour_.empty() && hadPoints) contour_.add(start_);
  hasPolylines_ = hasPolylines_ || contour_.count() > 1;
  if (CMDL.compressOnImport != 0 && contour_.count() >= fewestToCompress) {
    contour_.loadCompressedFrom(start_, tolerances_, attributes_);
  } else {
    contour_.loadFrom(start_, attributes_);
  }
  // Keeps a piece from being labelled twice: its end record loads the label, and a file end right
  // behind finds `wasLabelled` set and no new points.
  if (ending != Ending::NextContour && (hadPoints || !wasLabelled)) loadPieceLabel();
}

void PlyReader::loadPieceLabel() {
  constexpr float inchHeight = 0.125F, metricHeight = 1, arrowHeight = 5, arrowLength = 10;
  constexpr int labelColour = 13, shortNameColour = 4;
  constexpr Attributes arrowAttributes{LineKind::marking, 11, 0};

  justLabelled_ = true;
  attributes_.colour = isShortNameSite() ? shortNameColour : labelColour;
  const float height = sizeByUnits(inchHeight, metricHeight);
  const auto text = lodtxt(label_.compose(), {height, height});
  // For kind 0 the text is still composed and stored, but no entity is loaded for it.
  if (text && CMDL.inputKind != 0) {
    loadse(
        {start_, start_, Geometry::Text, *text, {LineKind::contour, attributes_.colour, attributes_.style}});
  }
  if (isPlySite()) {
    loadText(cellOffset(), cellOffset() + Point{arrowLength}, "->", {arrowHeight, arrowHeight},
             arrowAttributes);
  }
}

void PlyReader::apply(const Setting& setting) {
  // Without a "=", `npos` + 1 wraps to 0, and the argument is the whole text.
  const std::string_view argument = setting.text.substr(setting.text.find('=') + 1);
  // A negative value leaves the attribute alone, as when `cpdcol` finds no match.
  const auto change = [](int& attribute, int value) {
    if (value >= 0) attribute = value;
  };
  label_.take(setting);
  if (setting.is("UNITS")) setUnits(setting.value);
  if (setting.is("COLOR")) change(attributes_.colour, cpdcol(argument));
  if (setting.is("LAYER")) change(attributes_.layer, inttok(argument, ')', 1));
  if (setting.is("LINETYPE")) change(attributes_.style, inttok(argument, ')', 1));
}

void PlyReader::setUnits(std::string_view units) {
  if (opensWithKeyword(units, "INCH")) {
    scaleForFileUnits(FileUnits::Inches);
  } else if (opensWithKeyword(units, "MM")) {
    scaleForFileUnits(FileUnits::Millimetres);
  } else {
    CMDL.scaleFactor = CMDL.baseScale;
    warn(join("WARNING UNSUPPORTED UNITS:", units));
  }
  // Must follow the change of scale, from which the tolerances are derived.
  tolerances_ = importTolerances(CMDL.scaleFactor);
}

}  // namespace
}  // namespace dorvinal::cpd

namespace dorvinal {

Status rdcpd(std::string_view path) {
  if (!cpd::isKnownSite()) warn("RDCPD: UNEXPECTED EXPAND SETTING");
  return runReader(path, {"RDCPD:ERROR OPENING FILE ", LineFormat::records()},
                   [](LineSource& lines) { return cpd::PlyReader(lines).read(); });
}

// A colour's number is its place in the palette, counted from 0, so the order of the rows matters.
// All three parts must match: "255,0,0" gives 4, while "254,0,0" gives -1.
int cpdcol(std::string_view text) {
  using Rgb = std::array<int, 3>;
  static constexpr auto palette = std::to_array<Rgb>({{0, 0, 0},
                                                      {255, 255, 255},
                                                      {255, 255, 0},
                                                      {255, 128, 0},
                                                      {255, 0, 0},
                                                      {255, 128, 128},
                                                      {255, 0, 255},
                                                      {128, 0, 255},
                                                      {0, 0, 255},
                                                      {0, 128, 255},
                                                      {0, 255, 255},
                                                      {0, 255, 0},
                                                      {0, 128, 0},
                                                      {211, 178, 125},
                                                      {128, 64, 64},
                                                      {128, 0, 0}});
  const Fields fields(text);
  const auto* found =
      std::ranges::find(palette, Rgb{fields.integer(1), fields.integer(2), fields.integer(3)});
  return found == palette.end() ? -1 : static_cast<int>(found - palette.begin());
}

}  // namespace dorvinal
