#include "nc/rdiso.h"

#include <algorithm>
#include <array>
#include <span>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "nc/arc_centre.h"
#include "nc/words.h"
#include "readers/common/labels.h"
#include "readers/common/polyline_builder.h"
#include "readers/common/reader_frame.h"
#include "run/messages.h"
#include "run/options.h"
#include "store/coment.h"
#include "store/loaders.h"

namespace dorvinal::iso {
namespace {

/// The G codes that say how the tool moves.
enum class Motion {
  Rapid = 0,
  Straight = 1,
  Clockwise = 2,
  CounterClockwise = 3,
  PointChain = 5,  ///< Each line draws a stroke of its own, to the point I, J, K.
  TwoStrokes = 6,  ///< By way of the point I, J, K.
};

/// The G codes of `Motion`.
constexpr auto motionCodes = std::to_array({0, 1, 2, 3, 5, 6});

constexpr int setOrigin = 52;
constexpr int absoluteCoordinates = 90;
constexpr int incrementalCoordinates = 91;
/// G codes that change nothing, and those that change nothing in an EXCITECH program.
constexpr auto harmlessCodes = std::to_array({70, 71, 94, 98});
constexpr auto harmlessExcitechCodes = std::to_array({10, 17, 27, 40, 79, 80});

/// M codes that end the program, and those that lift the tool: their line goes on as a rapid move.
constexpr auto endCodes = std::to_array({2, 30});
constexpr auto liftCodes = std::to_array({2, 30, 32});
/// M codes after which I, J and K are coordinates, for good.
constexpr auto centreCoordinateCodes = std::to_array({10, 11, 15});

// The places of the shift in `CMDL.transform`.
constexpr int shiftX = 10;
constexpr int shiftY = 11;

constexpr bool isAmong(int code, std::span<const int> codes) {
  return std::ranges::find(codes, code) != codes.end();
}

constexpr std::string_view withoutLast(std::string_view text) { return cut(text, lens(text) - 1); }

/// The text that the next label shows.
struct Label {
  std::string text;
  int length = 1;        ///< The number of characters by which it is fitted; never below 1.
  bool pending = false;  ///< The next path is the label's base line, and is not cut.

  void set(std::string_view characters) {
    text = characters;
    length = std::max(1, static_cast<int>(characters.size()));
  }
  /// The size of a character when the text is spread over a span.
  float fitted(float span) const { return span / static_cast<float>(length); }
};

class Reader {
 public:
  void read(LineSource& lines);

 private:
  void readLine(std::string_view line);
  bool isSkipped(std::string_view line) const;
  bool takeLabelCommand(std::string_view line);
  void takeLabelText(std::string_view line);
  void takeDialectWords(std::string_view line);
  void takePen();
  void pretendOrigin(float x, float y);

  void runWords();
  bool runM(int code);
  void runG(int code);
  Point resolveTarget();
  Point resolveCentre(Point target) const;
  void move(Point target, Point centre);
  void addArc(const Arc& arc);
  void endPath();
  void loadLabel(Point begin, Point end, const TextStyle& style);

  Sense sense() const {
    return motion_ == Motion::CounterClockwise ? Sense::CounterClockwise : Sense::Clockwise;
  }
  int& pen() { return words_['D'].integer; }

  // Styles of program, which the text gives away.
  bool accurate_ = false;
  bool excitech_ = false;

  Block block_;
  AddressWords words_{"GDTNMFESXYZIJKRABCH"};
  Motion motion_ = Motion::Rapid;
  bool absolute_ = true;
  bool centresAreCoordinates_ = false;  // otherwise they are distances from the start of their arc
  bool ended_ = false;
  Point previous_;
  Point last_;  // differs from `previous_` only in a point chain
  Point origin_;
  float stripReference_ = 0;
  int stripCount_ = 0;
  int colour_ = 1;
  Label label_;
  Point pathStart_;
  PolylineBuilder path_;
};

void Reader::read(LineSource& lines) {
  for (bool more = true; more && !ended_;) {
    more = lines.next().has_value();
    readLine(lines.line());
  }
  endPath();
}

void Reader::readLine(std::string_view line) {
  if (line.starts_with(';')) return;
  std::string text = allspc(line);
  std::ranges::transform(text, text.begin(), upcase);
  accurate_ = accurate_ || text == "(FORM=ACCURATE)";
  excitech_ = excitech_ || contains(text, "EXCITECH");
  if (isSkipped(text) || takeLabelCommand(text)) return;

  if (text == "M9") text = "G0";
  if (constexpr std::string_view crossRod = "(CROSSRODX"; text.starts_with(crossRod)) {
    const std::string_view shift = columnsFrom(withoutLast(text), lens(crossRod) + 1);
    CMDL.transform[shiftX] = reltok(shift, 'Y', 1);
    CMDL.transform[shiftY] = reltok(shift, 'Y', 2);
  }

  if (text.starts_with('%')) {
    takeLabelText(text);
    takeDialectWords(text);
  } else {
    block_.assign(text);
    const std::string_view whole = block_.text();
    // Only what follows the last repeated letter acts: "G91G1X4" stays in absolute coordinates.
    while (prceks(block_, words_)) words_.clearSeen();
    takeDialectWords(whole);
  }
  runWords();
}

bool Reader::isSkipped(std::string_view line) const {
  if (line.empty() || line.starts_with("M19") || line.starts_with("V$") || contains(line, ';')) return true;
  return excitech_ && (line.starts_with('"') || contains(line, '#') || contains(line, '('));
}

/// True for the lines that announce or place a label; they hold no words.
bool Reader::takeLabelCommand(std::string_view line) {
  const bool metric = CMDL.metricUnits != 0;
  if (line.starts_with("M20(") && numtok(line, ',') > 2) {
    label_.set(strtok(withoutLast(line), ',', 4));
    label_.pending = true;
  } else if (line.starts_with("M7(") && label_.pending) {
    const float span = metric ? 50 : 2;
    loadLabel(pathStart_ - Point{span}, pathStart_, {label_.fitted(span), label_.fitted(span)});
  } else if (line.starts_with("M18(")) {
    const float size = metric ? 17.78F : 0.7F;
    label_.text = strtok(withoutLast(line), ',', 3).text;
    loadLabel(pathStart_, pathStart_, {size, size, reltok(columnsFrom(line, 5), ',', 1)});
  } else {
    return false;
  }
  return true;
}

/// The line is "%nTEXT" or "%n(TEXT)".
void Reader::takeLabelText(std::string_view line) {
  const bool enclosed = column(line, 3) == '(';
  if (enclosed || line.ends_with(')')) line = withoutLast(line);
  label_.set(columnsFrom(line, enclosed ? 4 : 3));
}

void Reader::takeDialectWords(std::string_view line) {
  const std::string_view arguments = columnsFrom(line, 5);
  if (contains(line, "UTX")) {
    label_.set(strtok(getcom(""), ',', 2));
    label_.pending = true;
  } else if (contains(line, "ORGSEL")) {
    const bool complete = numtok(line, ',') >= 3;
    pretendOrigin(complete ? reltok(line, ',', 2) : 0, complete ? reltok(line, ',', 3) : 0);
  } else if (contains(line, "M34")) {
    stripReference_ = reltok(arguments, ')', 1);
  } else if (contains(line, "M36")) {
    words_['M'].seen = false;
    pretendOrigin(stripReference_ - reltok(arguments, ',', 1) + origin_.x, 0);
    pen() = ++stripCount_;
  } else {
    takePen();
  }
}

/// A rapid move ends a path. A D word beside it is meant for the next path, a T word for that one too.
void Reader::takePen() {
  const bool rapid = words_['G'].seen && words_['G'].integer == 0;
  if (words_['D'].seen && !rapid) colour_ = pen();
  if (!words_['T'].seen) return;
  pen() = words_['T'].integer;
  if (rapid) colour_ = pen();
}

void Reader::pretendOrigin(float x, float y) {
  words_['G'] = {.seen = true, .integer = setOrigin};
  words_['X'] = {.seen = true, .real = x};
  words_['Y'] = {.seen = true, .real = y};
}

void Reader::runWords() {
  const bool inChain = motion_ == Motion::PointChain;
  bool leavesChain = inChain;
  if (Word& m = words_['M']; m.seen) {
    // The other words of a line that ends here count as part of the next one.
    m.seen = false;
    if (!runM(m.integer)) return;
  } else {
    const Word& g = words_['G'];
    if (g.seen) runG(g.integer);
    leavesChain = inChain && g.seen && g.integer != static_cast<int>(Motion::PointChain);
  }
  if (leavesChain) previous_ = last_;

  const Point target = resolveTarget();
  const Point centre = resolveCentre(target);
  move(target, centre);

  words_.clearSeen();
  previous_ = target;
  last_ = motion_ == Motion::PointChain ? centre : target;
  colour_ = pen();
}

/// True for the codes that lift the tool, after which the line goes on as a rapid move.
bool Reader::runM(int code) {
  if (isAmong(code, centreCoordinateCodes) && !accurate_ && !excitech_) centresAreCoordinates_ = true;
  ended_ = isAmong(code, endCodes);
  if (!isAmong(code, liftCodes)) return false;
  motion_ = Motion::Rapid;
  return true;
}

void Reader::runG(int code) {
  const auto withdraw = [](Word& word, float before) {
    const float given = word.seen ? word.real : before;
    word = {.real = before};
    return given;
  };
  const bool harmless = isAmong(code, harmlessCodes) || (excitech_ && isAmong(code, harmlessExcitechCodes));

  if (isAmong(code, motionCodes)) {
    motion_ = static_cast<Motion>(code);
  } else if (code == setOrigin) {
    origin_ = {withdraw(words_['X'], previous_.x), withdraw(words_['Y'], previous_.y)};
  } else if (code == absoluteCoordinates || code == incrementalCoordinates) {
    absolute_ = code == absoluteCoordinates;
  } else if (!harmless) {
    (option(Option::Quiet) ? note : warn)(join("RDISO: UNKNOWN G CODE", intField(code, 5)));
  }
}

/// Makes X, Y and Z absolute for good, since a line that leaves one out keeps its value.
Point Reader::resolveTarget() {
  const Point base = absolute_ ? origin_ : previous_;
  const auto resolve = [](Word& word, float from) { return word.seen ? word.real += from : word.real; };
  return {resolve(words_['X'], base.x), resolve(words_['Y'], base.y), resolve(words_['Z'], base.z)};
}

Point Reader::resolveCentre(Point target) const {
  const bool inChain = motion_ == Motion::PointChain;
  if (!inChain && words_['R'].seen) return centreFromRadius(previous_, target, words_['R'].real, sense());

  Point base = previous_;
  if (absolute_ && (inChain || centresAreCoordinates_)) base = origin_;
  if (!absolute_ && !inChain && centresAreCoordinates_) base = {};
  const Point missing = inChain ? last_ : previous_;
  const auto resolve = [](const Word& word, float from, float otherwise) {
    return word.seen ? word.real + from : otherwise;
  };
  return {resolve(words_['I'], base.x, missing.x), resolve(words_['J'], base.y, missing.y),
          resolve(words_['K'], base.z, missing.z)};
}

void Reader::move(Point target, Point centre) {
  switch (motion_) {
    case Motion::Rapid:
      endPath();
      pathStart_ = target;
      break;
    case Motion::PointChain: {
      const Point reached = path_.empty() ? pathStart_ : path_.rows().back().at;
      endPath();
      pathStart_ = reached;
      path_.add(centre);
      break;
    }
    case Motion::Clockwise:
    case Motion::CounterClockwise: addArc({previous_, centre, target, sense()}); break;
    case Motion::TwoStrokes:
      if (words_['I'].seen || words_['J'].seen || words_['K'].seen) path_.add(centre);
      [[fallthrough]];
    case Motion::Straight: path_.add(target); break;
  }
}

void Reader::addArc(const Arc& arc) {
  constexpr float leastSweep = radians(0.1F);

  if (!coincide(arc.centre, arc.start) && arcang(arc) >= leastSweep)
    path_.add(Row::centre(arc.centre, arc.sense));
  path_.add(arc.end);
}

void Reader::endPath() {
  constexpr int labelPen = 4;

  if (path_.empty()) return;
  const Point end = path_.rows().back().at;
  const auto [unit, span] = gtunvc(pathStart_, end);
  if (label_.pending) {
    loadLabel(pathStart_, end, {span, span / 2, textAngle(unit)});
  } else if (path_.count() == 1 && pen() == labelPen) {
    loadLabel(pathStart_, end, {label_.fitted(span), label_.fitted(span) / 2});
  } else {
    path_.loadFrom(pathStart_, {LineKind::contour, colour_, 0});
  }
  path_.clear();
}

void Reader::loadLabel(Point begin, Point end, const TextStyle& style) {
  loadText(begin, end, label_.text, style, {LineKind::punch, colour_, 0});
  label_.pending = false;
}

}  // namespace
}  // namespace dorvinal::iso

namespace dorvinal {

Status rdiso(std::string_view path) {
  constexpr int lineWidth = 512;

  const std::string name = inputPath(path);
  const char delimiter = CMDL.inputTypeCode.beginsWith("iso") ? '\n' : '*';
  initcm();
  auto lines =
      openInputFile(name, name, {"RDISO:ERROR OPENING FILE ", LineFormat::stream(lineWidth, delimiter)});
  if (!lines) return Status::BadInput;

  // A program's cross-rod shift must not move the programs after it.
  const auto hostTransform = CMDL.transform;
  iso::Reader().read(*lines);
  CMDL.transform = hostTransform;
  return finishInput(lines->failed() ? readFailure(join("ERROR: READING FILE:", name)) : Status::Ok);
}

}  // namespace dorvinal
