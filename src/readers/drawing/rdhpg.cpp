#include "readers/drawing/rdhpg.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "readers/common/characters.h"
#include "readers/common/labels.h"
#include "readers/common/polyline_builder.h"
#include "readers/common/reader_frame.h"
#include "readers/common/swept_arc.h"
#include "run/messages.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

constexpr int nameWidth = 2;

// An inch is that of the cutting tables; a pen plotter has 1016 units to it.
constexpr float unitsPerInch = 1000;
constexpr float unitsPerMillimetre = 40;

constexpr std::string_view labelEscape = "!ES";
constexpr char startOfText = '\x02';

/// The commands that mean nothing for the geometry, by how much of the record belongs to them.
struct IgnoredCommand {
  static constexpr int restOfRecord = -1;

  std::string_view name;
  int integerCount = restOfRecord;
};

constexpr IgnoredCommand ignoredCommands[] = {
    {"PW", 1}, {"TL", 2}, {"PT", 1}, {"IP", 4}, {"SC", 4}, {"IW", 4}, {"RO", 1}, {"XT", 0},
    {"YT", 0}, {"PG", 0}, {"XP"},    {"SK"},    {"MS"},    {"DT"},    {"PB"},    {"VS"},
    {"VU"},    {"TR"},    {"AU"},    {"PS"},    {"FS"},    {"FF"},    {"SD"},    {"BP"}};

Token takeParameter(std::string_view& rest, bool (*belongs)(char)) {
  const std::string_view run{rest.begin(), std::ranges::find_if_not(rest, belongs)};
  rest.remove_prefix(run.size());
  if (rest.starts_with(',')) rest.remove_prefix(1);
  return {run};
}

/// The angle of a table's marker, given as "H", a number of steps, a comma and "0" for clockwise.
float markerAngle(std::string_view record) {
  constexpr int fieldWidth = 40;
  constexpr float degreesPerStep = 1.8F;
  const std::string_view field = cut(strtok(record, 'H', 2), fieldWidth);
  const float angle = static_cast<float>(inttok(field, ',', 1)) * degreesPerStep;
  const int comma = columnOf(field, ",");
  return comma > 0 && column(field, comma + 1) == '0' ? -angle : angle;
}

class PlotReader {
 public:
  explicit PlotReader(LineSource& lines) : lines_(lines) {}

  Status read();

 private:
  enum class Mode { Absolute, Relative };

  void interpretRecord();
  void execute(std::string_view name);
  void ignore(std::string_view name);

  void initialise();
  void penUp();
  void penDown();
  void plotAbsolute() { plotIn(Mode::Absolute); }
  void plotRelative() { plotIn(Mode::Relative); }
  void arcAbsolute() { arcAround(nextPoint(Mode::Absolute)); }
  void arcRelative() { arcAround(nextPoint(Mode::Relative)); }
  void threePointArc();
  void circle();
  void selectLineType();
  void selectPen() { attributes_.colour = hpint(rest_); }
  void selectFillType();
  void feed() { xOffset_ += static_cast<float>(hpint(rest_)) / unitsPerLength_; }
  void skipSymbol() { rest_ = columnsFrom(rest_, 2); }
  void selectUnit();
  void escape();

  Point nextPoint(Mode mode);
  void plotIn(Mode mode);
  void plotPairs();
  void drawTo(Point point);
  void arcAround(Point centre);
  void liftPen();
  void readLabel();
  void placeLabel();

  LineSource& lines_;
  std::string record_;     ///< Without its blanks, which do not even separate numbers.
  std::string_view rest_;  ///< What is left of it.

  PolylineBuilder figure_;
  Point position_;
  Point figureStart_;  ///< Where the pen was last up.
  bool penIsDown_ = false;
  Mode mode_ = Mode::Absolute;
  float unitsPerLength_ = unitsPerInch;
  float xOffset_ = 0;
  Attributes attributes_;  ///< Fill type, pen and line type; a figure gets those in force when it ends.

  std::optional<std::string> label_;  ///< Waits for the next "PU" to give it a place.
  float labelAngle_ = 0;
};

Status PlotReader::read() {
  bool skipping = false;
  while (const auto line = lines_.next()) {
    if (skipping || line->starts_with("POST") || columnsFrom(*line, 2).starts_with("POST")) {
      skipping = !line->starts_with("START");
    } else {
      record_ = allspc(*line);
      interpretRecord();
    }
  }
  if (lines_.failed()) return readFailure("RDHPG: UNEXPECTED ERROR FOUND ON INPUT DATA");
  liftPen();
  return Status::Ok;
}

void PlotReader::interpretRecord() {
  for (rest_ = record_; !rest_.empty();) {
    if (rest_.starts_with('\'')) return logLine(record_);
    if (rest_.starts_with(';')) {
      rest_.remove_prefix(1);
    } else {
      const std::string_view name = cut(rest_, nameWidth);
      rest_.remove_prefix(name.size());
      execute(name);
    }
  }
}

void PlotReader::execute(std::string_view name) {
  struct Command {
    std::string_view name;
    void (PlotReader::*run)();
  };
  static constexpr Command commands[] = {
      {"PD", &PlotReader::penDown},        {"PU", &PlotReader::penUp},
      {"PA", &PlotReader::plotAbsolute},   {"PR", &PlotReader::plotRelative},
      {"AA", &PlotReader::arcAbsolute},    {"AR", &PlotReader::arcRelative},
      {"AT", &PlotReader::threePointArc},  {"CI", &PlotReader::circle},
      {"LT", &PlotReader::selectLineType}, {"SP", &PlotReader::selectPen},
      {"FT", &PlotReader::selectFillType}, {"FL", &PlotReader::feed},
      {"IN", &PlotReader::initialise},     {"DF", &PlotReader::initialise},
      {"SM", &PlotReader::skipSymbol},     {"!R", &PlotReader::selectUnit}};

  for (const Command& command : commands) {
    if (command.name == name) return (this->*command.run)();
  }
  name.starts_with('!') ? escape() : ignore(name);
}

void PlotReader::ignore(std::string_view name) {
  const auto* command = std::ranges::find(ignoredCommands, name, &IgnoredCommand::name);
  if (command == std::end(ignoredCommands)) {
    lines_.warnAt("RDHPG: UNKNOWN HPGL TYPE AT LINE");
    note(name);
    rest_ = {};
  } else if (command->integerCount == IgnoredCommand::restOfRecord) {
    rest_ = {};
  } else {
    for (int left = command->integerCount; left > 0; --left) hpint(rest_);
  }
}

void PlotReader::initialise() {
  liftPen();
  attributes_ = {};
  xOffset_ = 0;
  mode_ = Mode::Absolute;
}

void PlotReader::penUp() {
  liftPen();
  plotPairs();
  if (label_) placeLabel();
}

void PlotReader::penDown() {
  if (!penIsDown_) drawTo(figureStart_);
  plotPairs();
}

/// Only its three points are drawn, with straight lines between them.
void PlotReader::threePointArc() {
  drawTo(nextPoint(mode_));
  drawTo(nextPoint(mode_));
}

/// With the pen down the centre is still the start of the figure, not the pen's position.
void PlotReader::circle() {
  const float radius = hprel(rest_) / unitsPerLength_;
  hprel(rest_);  // the chord angle
  loadCircle(figureStart_, radius, attributes_);
}

void PlotReader::selectLineType() {
  attributes_.style = hpint(rest_);
  hprel(rest_);  // the length of the pattern
}

void PlotReader::selectFillType() {
  attributes_.layer = hpint(rest_);
  hprel(rest_);  // the spacing of the hatch
  hprel(rest_);  // its angle
}

void PlotReader::selectUnit() {
  unitsPerLength_ = rest_.starts_with('M') ? unitsPerMillimetre : unitsPerInch;
  rest_ = {};
}

/// Of the commands that cutting tables add, only those for the marker count.
void PlotReader::escape() {
  rest_ = {};
  if (!record_.starts_with(labelEscape)) return;
  if (std::string_view(record_).substr(labelEscape.size()).starts_with(startOfText)) {
    labelAngle_ = markerAngle(record_);
  } else {
    readLabel();
  }
}

Point PlotReader::nextPoint(Mode mode) {
  const Point pair = Point{hprel(rest_), hprel(rest_)} / unitsPerLength_;
  return pair + (mode == Mode::Absolute ? Point{xOffset_, 0} : position_);
}

void PlotReader::plotIn(Mode mode) {
  mode_ = mode;
  plotPairs();
}

void PlotReader::plotPairs() {
  while (!rest_.empty() && isint(rest_.front())) {
    const Point point = nextPoint(mode_);
    if (penIsDown_) {
      drawTo(point);
    } else {
      position_ = figureStart_ = point;
    }
  }
}

void PlotReader::drawTo(Point point) {
  figure_.add(point);
  position_ = point;
  penIsDown_ = true;
}

/// An arc is drawn even with the pen up.
void PlotReader::arcAround(Point centre) {
  const float sweep = radians(hprel(rest_));
  hprel(rest_);  // the chord angle
  if (sweep == 0) return;

  const Point spoke = position_ - centre;
  const Point end = pointAt({centre, length(spoke)}, std::atan2(spoke.y, spoke.x) + sweep);
  // An arc so short that its ends coincide would be taken for a full circle.
  const bool vanishes = coincide(position_, end) && std::abs(sweep) < pi;
  if (!vanishes) figure_.add(Row::centre(centre, sweep > 0 ? Sense::CounterClockwise : Sense::Clockwise));
  drawTo(end);
}

/// Loads the figure. The vertex at which "PD" began it stays among its rows, although it is also its begin.
void PlotReader::liftPen() {
  if (!penIsDown_) return;
  figure_.rows().pop_back();
  figure_.loadBetween(figureStart_, position_, attributes_);
  figureStart_ = position_;
  penIsDown_ = false;
}

/// A label is the rest of this record and the three that follow, the last of them up to a question mark.
void PlotReader::readLabel() {
  constexpr int labelWidth = 4096;
  std::string text = record_.substr(labelEscape.size());
  if (!lines_.next()) return;
  text += trimmed(lines_.line());
  if (!lines_.next()) return;
  text += join(';', trimmed(lines_.line()));
  if (!lines_.next()) return;
  text += join(';', lines_.line().substr(0, lines_.line().find('?')));
  label_ = cut(text, labelWidth);
}

void PlotReader::placeLabel() {
  constexpr Attributes labelAttributes{LineKind::secondContour, 12, 0};
  constexpr float inchSize = 0.25F, metricSize = 1;
  const float size = sizeByUnits(inchSize, metricSize);
  loadText(figureStart_, figureStart_, label_.value_or(""), {size, size, labelAngle_}, labelAttributes);
  label_.reset();
}

}  // namespace

int hpint(std::string_view& rest) { return takeParameter(rest, isint).integer(); }

float hprel(std::string_view& rest) { return takeParameter(rest, isrel).real(); }

Status rdhpg(std::string_view path) {
  return runReader(path, {"ERROR OPENING FILE ", LineFormat::records(LineFormat::anyWidth)},
                   [](LineSource& lines) { return PlotReader(lines).read(); });
}

}  // namespace dorvinal
