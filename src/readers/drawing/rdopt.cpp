/*
 * Turns a cutting program of one-letter words into polylines, single lines, points and one text.
 * Each line sets one word in a table, and the line that ends a block makes the reader carry out
 * what the block orders. Moves hand vertices and arc centres to the store as pending rows, which
 * the end of the contour commits or discards. After the end-of-program line a trailer gives the
 * text of the label, whose place and angle come from an earlier block. The corner-join flags live
 * in the shared constants, so they are cleared before and after the program.
 */
#include "readers/drawing/rdopt.h"

#include <cmath>
#include <string>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "readers/common/labels.h"
#include "readers/common/reader_frame.h"
#include "run/messages.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

/// Every letter that may open a line. Those without a name below are accepted and not used.
constexpr std::string_view wordLetters = "XYhIJcCa=vG,%$!Zt";

// Each letter here must also stand in wordLetters, since its position there is its slot in the
// value table. Case matters: c is the pen and C the turn.
enum class Word : char {
  X = 'X',
  Y = 'Y',
  Contour = 'h',
  CentreX = 'I',
  CentreY = 'J',
  Pen = 'c',
  Turn = 'C',  ///< The angle of the label, and the height of a point.
  Special = 'a',
  Move = 'G',
  EndOfProgram = '%',
  EndOfBlock = '$',
  PointColour = 't',
};

// The values of the words that give orders.
constexpr float contourStart = 1, contourEnd = 2;
// The rapid and the straight move are carried out alike.
constexpr float rapidMove = 0, straightMove = 1, clockwiseMove = 2, counterClockwiseMove = 3;
constexpr float placeLabel = 346, joinCorner = 181;

// In a contour that starts with this pen, straight moves place points instead of vertices.
constexpr int pointPen = 3;
// Open or closed, pens up to this one keep a cutting kind. A contour of this very pen that has one
// pending row loads nothing.
constexpr int lastCuttingPen = 5;

/// The words read so far. A value lasts until it is overwritten, but gives an order only in its own block.
class Words {
 public:
  // Stores the value and marks the word as given in this block. G is at position 10 of
  // wordLetters, so it uses values_[10] and bit 10 of present_.
  void set(Word word, float value) { values_[slot(word)] = value, present_ |= 1U << slot(word); }
  float operator[](Word word) const { return values_[slot(word)]; }
  // Needs the mark as well as the value, so a G1 kept from an earlier block does not repeat its
  // move. The comparison has a tolerance because the values are read as reals.
  bool orders(Word word, float value) const {
    return (present_ & (1U << slot(word))) != 0 && equalt((*this)[word], value);
  }
  // Clears the marks but not the values: a block that gives just X still moves to the Y given
  // before.
  void endBlock() { present_ = 0; }

 private:
  // Valid for letters of wordLetters only; readProgram turns others away before it calls set.
  static int slot(Word word) { return static_cast<int>(wordLetters.find(static_cast<char>(word))); }

  Table<float, wordLetters.size(), 0> values_{};
  unsigned present_ = 0;
};

// The kind follows from the pen and from whether the contour closes. Pen 3 gives a contour of
// colour 3 when closed and a marking of colour 2 when open; pen 7 goes to the dropped layer either
// way.
Attributes contourAttributes(int pen, bool closed) {
  constexpr int droppedLayer = 15;
  const auto penIs = [pen](auto... pens) { return ((pen == pens) || ...); };

  const int colour = closed ? pen : truncated(pen - 1.0);
  if (penIs(91, 94)) return {LineKind::extra, colour, 0};
  if (penIs(90, 92, 93) || pen <= lastCuttingPen)
    return {closed ? LineKind::contour : LineKind::marking, colour, 0};
  return {droppedLayer, colour, 0};
}

// Called at both ends of a contour, so that a join ordered in one does not reach into the next.
void cancelCornerJoin() { constants.joinCorners = constants.cornerPending = 0; }

/// The label's first four fields: the name, split before its last word, and two fixed columns.
std::string nameFields(std::string_view nameLine) {
  // Commas and semicolons become blanks because the semicolon separates the fields of the label.
  const std::string line = repchr(repchr(nameLine, ',', ' '), ';', ' ');
  const std::string field = repchr(repchr(columns(line, 2, 41), '<', ' '), '>', ' ');
  const std::string_view name = trimmed(field);
  const int gap = rindex(name, " ");
  // "SIDE PLATE 12" has its last blank at column 11 and becomes "SIDE PLATE;12". A name of one
  // word gets a dash as its second part, which keeps the number of fields the same.
  const std::string words = contains(stripped(name), ' ')
                                ? join(trimmed(cut(name, gap)), ';', columnsFrom(name, gap + 1))
                                : join(stripped(name), ";-");
  return join(words, ';', trimmed(columns(line, 42, 47)), ';', trimmed(columns(line, 48, 68)));
}

class OptReader {
 public:
  explicit OptReader(LineSource& lines) : lines_(lines) {}

  Status read() {
    cancelCornerJoin();
    const bool programComplete = readProgram();
    cancelCornerJoin();
    // Rows of a contour that was never ended must not be left for whatever is loaded next.
    discardPendingRows();
    // The trailer is looked for only when the program reached its end word.
    if (programComplete && readTrailer()) return Status::Ok;
    return lines_.failAt("RDOPT: UNEXPECTED EOF FOUND WHEN READING HEADER AT");
  }

 private:
  bool readProgram() {
    while (const auto line = lines_.next()) {
      const char letter = column(*line, 1);
      if (!contains(wordLetters, letter)) {
        lines_.warnAt(join("RDOPT: UNKNOWN CHARACTER:", letter, " AT LINE:"));
        continue;
      }
      const auto word = static_cast<Word>(letter);
      // Returns before the word is stored, so words since the last end of block are not carried
      // out.
      if (word == Word::EndOfProgram) return true;
      words_.set(word, reltok(columnsFrom(*line, 2), ' ', 1));
      if (word == Word::EndOfBlock) {
        runBlock();
        words_.endBlock();
      }
    }
    return false;
  }

  /// A block carries out one order at most.
  void runBlock() {
    // The order of the tests decides: a block with both h1 and G1 starts a contour at its X and Y
    // and makes no move.
    if (words_.orders(Word::Contour, contourStart)) return startContour();
    if (words_.orders(Word::Contour, contourEnd)) return endContour();
    if (moves(rapidMove) || moves(straightMove)) return moveStraight();
    if (moves(clockwiseMove)) return moveAlongArc(Sense::Clockwise);
    if (moves(counterClockwiseMove)) return moveAlongArc(Sense::CounterClockwise);
    if (words_.orders(Word::Special, placeLabel)) {
      // The label goes to the start of the contour begun last before this order, not to the
      // current position.
      labelAt_ = start_;
      labelAngle_ = words_[Word::Turn];
    } else if (words_.orders(Word::Special, joinCorner)) {
      constants.joinCorners = 1;
      constants.cornerPending = 0;
    }
  }

  // Outside a contour a move gives no order, though its X and Y stay in the table for later
  // blocks.
  bool moves(float kind) const { return inContour_ && words_.orders(Word::Move, kind); }
  Point target() const { return {words_[Word::X], words_[Word::Y]}; }
  // The tolerance keeps a pen read as slightly less than 3 from being truncated to 2.
  int penWord() const { return truncated(words_[Word::Pen] + tolern.coincidence); }

  // The pen read here decides how straight moves act; endContour reads it again for the attributes
  // of the result.
  void startContour() {
    start_ = current_ = target();
    pen_ = penWord();
    inContour_ = true;
    cancelCornerJoin();
    constants.cornerX = start_.x;
    constants.cornerY = start_.y;
  }

  void endContour() {
    current_ = target();
    pen_ = penWord();
    // One straight move leaves a single row and is loaded as a plain line from start to end. An
    // arc passes two rows, centre and end, and so needs a polyline.
    if (pendingRowCount() > 1) {
      loadContour();
    } else if (pendingRowCount() == 1 && pen_ != lastCuttingPen) {
      loadLine(start_, current_, contourAttributes(pen_, false));
    }
    discardPendingRows();
    cancelCornerJoin();
    inContour_ = false;
  }

  /// The contour's end takes the place of its last vertex, and of a tab that nothing follows.
  void loadContour() const {
    const bool endsInTab = constants.cornerPending != 0;
    if (endsInTab) {
      logLine("TAB AT END");
      setWarningFlag();
    }
    // The argument is the number of rows to keep: of five, four stay, or three when the contour
    // ends in a tab.
    discardPendingRows(pendingRowCount() - (endsInTab ? 2 : 1));
    if (const auto polyline = commitPendingRows()) {
      // Closed means that start and end coincide within the tolerance, which turns a marking into
      // a contour for the cutting pens.
      const Attributes attributes = contourAttributes(pen_, coincide(start_, current_));
      loadse({start_, current_, Geometry::Polyline, *polyline, attributes});
    }
  }

  void moveStraight() {
    current_ = target().withZ(words_[Word::Turn]);
    if (pen_ != pointPen) return lodspl(target());
    // A point is loaded as a line of no length at the height given by the turn word.
    loadLine(current_, current_, {LineKind::extra, truncated(words_[Word::PointColour]), 0});
    // Without this the next point that gives no height would take over this one's.
    words_.set(Word::Turn, 0);
  }

  /// The offsets of the centre have no sign: an arc keeps to one quadrant, so its direction tells them.
  void moveAlongArc(Sense sense) {
    const Point back = current_ - target();
    const float across = std::abs(words_[Word::CentreX]);
    const float up = std::abs(words_[Word::CentreY]);
    // From (0,0) to (1,1) back is (-1,-1). Clockwise with I 1 and J 0 the offset is (1,0), so the
    // centre is (1,0). Counter-clockwise with I 0 and J 1 the offset (0,-1) is negated and the
    // centre is (0,1).
    const Point clockwise{back.y < 0 ? across : -across, back.x < 0 ? -up : up};
    // The centre row must come before the end vertex it leads to. The height is dropped because a
    // point move may have left one in current_.
    lodspl(Row::centre(current_.withZ(0) + (sense == Sense::Clockwise ? clockwise : -clockwise), sense));
    current_ = target();
    lodspl(current_);
  }

  // Skips to the line that opens with "@", takes the name fields from the next one and the fifth
  // field from the line two further on. False when the file ends on the way, and then no label is
  // loaded.
  bool readTrailer() {
    constexpr float inchSize = 0.5F, metricSize = 12.5F;
    constexpr Attributes label{LineKind::contour, 5, 1};

    do {
      if (!lines_.next()) return false;
    } while (!lines_.line().starts_with('@'));
    if (!lines_.next()) return false;
    const std::string name = nameFields(lines_.line());
    if (!lines_.skip(2)) return false;

    const std::string text = join(name, ';', strtok(columns(lines_.line(), 48, 58), ' ', 1).text);
    const float size = sizeByUnits(inchSize, metricSize);
    loadText(labelAt_, labelAt_, text, {size, size, labelAngle_}, label);
    return true;
  }

  LineSource& lines_;
  Words words_;
  bool inContour_ = false;
  int pen_ = 0;
  Point start_, current_, labelAt_;
  float labelAngle_ = 0;
};

}  // namespace

Status rdopt(std::string_view path) {
  return runReader(path, {"RDOPT:ERROR OPENING FILE ", LineFormat::streamWithLastLine()},
                   [](LineSource& lines) { return OptReader(lines).read(); });
}

}  // namespace dorvinal
