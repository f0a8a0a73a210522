/*
 * Reads a cutter file as a state machine. The words of a record update the position, and an M, S
 * or D word, or else the state left by an earlier record, tells `obey` what to do. With the knife
 * down the points gather in a `CutRun`, which is loaded when the knife is lifted or the reading
 * ends; `Labels` takes further records from the same source. In paired variants a second file
 * carries on with the same state.
 */
#include "readers/cutting/gerber/rdger.h"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "nc/words.h"
#include "readers/common/reader_frame.h"
#include "readers/cutting/gerber/companions.h"
#include "readers/cutting/gerber/cut_run.h"
#include "readers/cutting/gerber/labels.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/loaders.h"

namespace dorvinal::gerber {
namespace {

constexpr InputFormat format{"RDGER:ERROR OPENING FILE ", LineFormat::stream(recordWidth, '*')};
constexpr std::string_view unexpectedEnd = "RDGER: UNEXPECTED EOF FOUND ON INPUT DATA";
/// `prcval` knows the coordinates by their places in this list.
constexpr std::string_view addressLetters = "GDHNMXYSQIJ";

constexpr Attributes closedCut{LineKind::secondContour, 7, 0};
constexpr Attributes penLine{LineKind::punch, 6, 0};
constexpr Attributes pointMark{LineKind::punch, 10, 0};

/// What the table does with a record: its last M code, which the records that follow repeat.
enum class State : int {
  Idle = 0,
  KnifeDown = 14,
  KnifeUp = 15,
  TakeBack = 19,
  Message = 20,
  Label = 31,
  FirstDrill = 43,
  SecondDrill = 44,
  ThirdDrill = 45,
  NewOrigin = 70,
  PenDown = 10014,  ///< D1.
  PenUp = 10015,    ///< D2.
};

// D1 gives 10014 and D2 gives 10015, away from the M codes above. The sum is taken in `double`,
// where a large D value cannot overflow.
State stateOfPenWord(int value) { return State{truncated(static_cast<double>(State::PenDown) - 1 + value)}; }

/// True for the codes that work the machine and mean nothing to a drawing.
bool isMachineCode(State state) {
  static constexpr auto ranges = std::to_array<std::pair<int, int>>(
      {{0, 1}, {17, 18}, {25, 26}, {30, 30}, {40, 42}, {46, 51}, {60, 69}, {71, 71}});
  const int code = static_cast<int>(state);
  return std::ranges::any_of(ranges,
                             [code](auto range) { return code >= range.first && code <= range.second; });
}

class CutterReader {
 public:
  CutterReader(std::string_view path, LineSource& lines, Piece& piece)
      : path_(inputPath(path)), lines_(lines), piece_(piece), labels_(variant_, path_, lines, piece) {}

  Status read();

 private:
  Status readRecords();
  void readPoint(char xLetter, char yLetter, Point& point) const;
  State requestedState();
  bool obey(State state);
  void cutOn();
  void endRun(State lift);

  // `labels_` is built from `variant_` and `path_`, so these two must be declared ahead of it.
  const Variant variant_ = Variant::ofRun();
  const std::string path_;
  LineSource& lines_;
  Piece& piece_;
  Labels labels_;
  CutRun run_;

  std::string record_;
  AddressWords words_{addressLetters};
  Point position_, centre_, origin_;
  State state_ = State::KnifeUp;
  bool justTookBack_ = false;
  bool hasCodedLabels_ = false;
};

Status CutterReader::read() {
  if (variant_.paired) labels_.readHeader();
  Status status = piece_.seekStart(lines_) ? readRecords() : Status::Ok;
  if (status == Status::Ok && variant_.paired) {
    const std::string cutFile = cutFileOf(path_);
    auto rest = openInputFile(cutFile, cutFile, format);
    if (!rest) return Status::BadInput;
    // `labels_` refers to this same source, so the assignment moves the labels on to the second
    // file as well.
    lines_ = std::move(*rest);
    labels_.readHeader();
    status = readRecords();
  }
  // A run still open at the end counts as a cut, not as pen work.
  if (status == Status::Ok) endRun(State::KnifeUp);
  return status;
}

/// Reads to the end of the file or of the piece.
Status CutterReader::readRecords() {
  for (LineSource::Mark start = lines_.mark(); lines_.next(); start = lines_.mark()) {
    // A copy, because a label may read on in `lines_` while this record is still needed for the
    // piece's name.
    record_ = allspc(lines_.line());
    words_.clearSeen();
    prcval(record_, words_, variant_.divisor);
    // An N word after the piece has its name belongs to the next piece; `start` is the mark taken
    // ahead of this record.
    if (words_['N'].seen && piece_.isNamed()) {
      piece_.endBefore(start);
      break;
    }
    readPoint('X', 'Y', position_);
    readPoint('I', 'J', centre_);
    if (!obey(requestedState())) return readFailure(unexpectedEnd);
  }
  return lines_.failed() ? readFailure(unexpectedEnd) : Status::Ok;
}

void CutterReader::readPoint(char xLetter, char yLetter, Point& point) const {
  const auto lengthOf = [this](const Word& word) {
    return static_cast<float>(word.integer) / variant_.divisor;
  };
  // A missing letter leaves its coordinate as it was. With a divisor of 1000 and the origin at 1,
  // X2500 gives 1.5.
  if (words_[xLetter].seen) point.x = lengthOf(words_[xLetter]) - origin_.x;
  if (words_[yLetter].seen) point.y = lengthOf(words_[yLetter]) - origin_.y;
}

State CutterReader::requestedState() {
  State state = words_['M'].seen ? State{words_['M'].integer} : state_;
  // S overrules M, and further down D overrules both, except in paired variants.
  if (words_['S'].seen) {
    state = State::Label;
    hasCodedLabels_ = true;
  }
  if (words_['D'].seen && !variant_.paired) state = stateOfPenWord(words_['D'].integer);
  // The knife is lifted on its way back from a slit, but the outline goes on.
  const bool afterSlit = std::exchange(justTookBack_, false) && state_ == State::KnifeDown;
  // M19 leaves the state at M14, so an M15 in the very next record is taken as M14. The flag lasts
  // for that one record.
  return afterSlit && state == State::KnifeUp ? State::KnifeDown : state;
}

/// False when the file ends in the middle of a label.
bool CutterReader::obey(State state) {
  constexpr int codeWidth = 6;

  switch (state) {
    case State::KnifeDown:
    case State::PenDown: cutOn(); break;
    case State::KnifeUp:
    case State::PenUp: endRun(state); break;
    case State::FirstDrill:
    case State::SecondDrill:
    case State::ThirdDrill: loadLine(position_, position_, pointMark); break;
    // Idle is set first, so that a following record without a code does not ask for another label.
    case State::Label: state_ = State::Idle; return labels_.step(record_, position_, words_['S'].seen);

    // The cases that return act once and leave the state as it was.
    case State::TakeBack:
      run_.takeBack(variant_.openCut);
      justTookBack_ = true;
      return true;
    // The position is relative to the old origin, so the sum is the new one in file coordinates:
    // origin 10 and position 5 make 15.
    case State::NewOrigin: origin_ += position_; return true;
    case State::Idle:
      if (variant_.annotated) labels_.readAnnotations();
      return true;
    case State::Message:
      if (!variant_.hasMessages) return true;
      lines_.next();
      break;
    default:
      // Returns without storing the code, so the records behind it go on with the earlier state.
      if (isMachineCode(state)) return true;
      warn(join("RDGER:UNKNOWN MCODE ", intField(static_cast<int>(state), codeWidth)));
  }
  state_ = state;
  return true;
}

void CutterReader::cutOn() {
  constexpr int clockwiseArc = 2;
  constexpr int counterClockwiseArc = 3;

  const int motion = words_['G'].integer;
  std::optional<Row> centre;
  if ((motion == clockwiseArc || motion == counterClockwiseArc) && (words_['I'].seen || words_['J'].seen)) {
    centre = Row::centre(centre_, motion == clockwiseArc ? Sense::Clockwise : Sense::CounterClockwise);
  }
  run_.cutTo(position_, centre, variant_.pointTolerance);
}

void CutterReader::endRun(State lift) {
  // While the knife is up, each move finds an empty run and only shifts the next start.
  if (run_.empty()) return run_.startAt(position_);
  // Metric files and those with coded labels work the knife with D words; in the others that is the pen.
  if (lift == State::PenUp && CMDL.metricUnits == 0 && !hasCodedLabels_) {
    run_.load(penLine);
  } else if (coincide(run_.end(), run_.start(), variant_.closingTolerance)) {
    // Notches go first, because their removal may change the start that the label is attached to
    // and the run is loaded from.
    if (variant_.losesNotches) run_.removeNotches();
    if (variant_.attachesLabels && !hasCodedLabels_) labels_.attachTo(run_.start());
    run_.load(closedCut);
  } else {
    run_.load(variant_.openCut);
  }
  run_.startAt(position_);
}

}  // namespace
}  // namespace dorvinal::gerber

namespace dorvinal {

Status rdger(std::string_view path) {
  Piece piece(path);
  return runReader(path, gerber::format,
                   [&](LineSource& lines) { return gerber::CutterReader(path, lines, piece).read(); });
}

}  // namespace dorvinal
