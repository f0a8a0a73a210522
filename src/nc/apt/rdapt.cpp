/*
 * Reads an APT program one statement at a time and turns its moves into paths and symbols in the
 * store. The word of a statement selects a handler from a table, and the handlers share the
 * position, the switches, the cycle and the attributes that later moves use. A move extends the
 * open path when the switches let it cut and no cycle is active; otherwise a GOTO may leave a
 * symbol. A path is loaded only when it closes, with the attributes of that moment, so the order
 * of closing and changing attributes matters. Texts, joints and hits come after the last
 * statement.
 */
#include "nc/apt/rdapt.h"

#include <array>

#include "base/numbers.h"
#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"
#include "nc/apt/cycles.h"
#include "nc/apt/end_passes.h"
#include "nc/apt/tool_path.h"
#include "nc/apt/trvews.h"
#include "readers/common/reader_frame.h"
#include "run/options.h"
#include "setup/dflint.h"
#include "store/loaders.h"
#include "store/views.h"
#include "tooling/rempun.h"

namespace dorvinal::apt {
namespace {

enum class Variant { Plain, Aptl, Apte };

Variant variantOf(const TypeCode& code) {
  if (code.is("APTL", "aptl")) return Variant::Aptl;
  return code.is("APTE", "apte") ? Variant::Apte : Variant::Plain;
}

/// Statements that steer the machine but draw nothing.
bool isIgnored(const Statement& statement) {
  const std::string_view word = statement.word;
  // Without a slash a statement is passed over in silence, so only one that has a slash can be
  // reported as unknown.
  return !contains(statement.text, '/') || word.starts_with("PPRINT") || word.starts_with("PRINT") ||
         word.starts_with("REMARK") ||
         isAnyOf(word, {"",       "%",      "ALIGN",  "AUTOPS", "CALL",   "COOLNT", "CUTCOM", "DELAY",
                        "DISPLY", "DRAFT",  "FEDRAT", "INTOL",  "LINTOL", "MACHIN", "OPSTOP", "OUTTOL",
                        "PLABEL", "POSTN",  "PPTOL",  "PPWORD", "READ",   "RETRCT", "REWIND", "SELECT",
                        "SEQNO",  "SMLOFT", "TEXTN",  "TLAXIS", "USONIC"});
}

struct Switches {
  // Any of these three makes moves cut.
  bool perimeter = false;
  bool cutout = false;
  bool motion = false;

  bool station = false;  ///< Another station is at work, so nothing is drawn.
  bool turret = false;   ///< Every move outside a path is a hole.
  bool cover = false;
  // No statement changes this one. With ChainPoints set, cycle symbols need the cover switch, and
  // paths need cover or perimeter.
  bool hits = !option(Option::ChainPoints);
  bool profile = false;
  bool outsideProfile = false;
  bool tapped = false;
  bool multiAxis = false;
  bool lastWasOn = false;  ///< The latest statement that switches anything said ON.
  bool rearSide = false;

  bool pathMode() const { return perimeter || cutout || motion; }
  bool drawsCycles() const { return !station && (cover || hits); }
  bool drawsPaths() const { return pathMode() && !station && (cover || perimeter || hits); }
};

class Reader {
 public:
  explicit Reader(LineSource& records) : records_(records) {}

  Status read();

 private:
  using Action = void (Reader::*)(const Statement&);
  struct Command {
    std::string_view word;
    Action action;
    // The variant that alone obeys the command; empty means all of them.
    std::optional<Variant> only = {};
  };

  static const Command* commandFor(std::string_view word);
  void carryOut(const Statement& statement);

  // Moves.
  void goTo(const Statement& statement);
  void goDelta(const Statement& statement);
  void goAlongCircle(const Statement& statement);
  void setPoint(const Statement& statement) { position_ = statement.arguments.point(); }
  void aimAtPoint(const Statement& statement);
  void aimAlongVector(const Statement& statement);
  void transform(const Statement& statement) { setTransform(statement.arguments.text); }

  // Switches.
  void comment(const Statement& statement);
  void cutout(const Statement& statement) { switchPath(switches_.cutout, statement.arguments); }
  void perimeter(const Statement& statement) { switchPath(switches_.perimeter, statement.arguments); }
  void spindle(const Statement& statement);
  void rapid(const Statement& statement);
  void station(const Statement& statement);
  void insert(const Statement& statement);
  void canon(const Statement& statement) { switches_.lastWasOn = statement.arguments.is(1, "ON"); }
  void bounds(const Statement& statement);
  void feature(const Statement& statement);
  void mode(const Statement& statement);
  void cycle(const Statement& statement);

  // Tools and material.
  void head(const Statement& statement);
  void selectTool(const Statement& statement);
  void toolNumber(const Statement& statement);
  void loadTool(const Statement& statement) { attributes_.colour = truncated(statement.arguments.real(1)); }
  void cutter(const Statement& statement);
  void turret(const Statement& statement);
  void material(const Statement& statement);
  void multiAxis(const Statement& /*statement*/) { switches_.multiAxis = true; }
  void from(const Statement& statement);
  void partNumber(const Statement& statement) { partText_.takeNames(statement); }
  void print(const Statement& statement) { partText_.takeMaterial(statement); }

  bool cuts() const { return switches_.drawsPaths() && cycle_.kind == Cycle::Kind::Off; }
  void extendPath();
  void drawCycle();
  Attributes symbolAttributes(int lineKind);
  void switchPath(bool& which, Values arguments);
  void beginOutsideProfile();
  void setLineKind(int lineKind) { attributes_.layer = baseLineKind_ = lineKind; }
  void restoreLineKind();
  void closePath();
  void discardPath();
  void updateMirror() const;

  LineSource& records_;
  const Variant variant_ = variantOf(CMDL.inputTypeCode);
  const ToolNumbers tools_;
  Switches switches_;
  Point position_;
  Point direction_;  // in which the next circular move sets out
  Cycle cycle_;
  float toolWidth_ = 0.01F;
  // These outlast a path and a statement: each handler changes only some of them, and the next
  // thing drawn takes what is left.
  Attributes attributes_;
  int baseLineKind_ = LineKind::contour;  // of the head in use, which APTL lets no switch override
  std::string feature_;
  ToolPath path_;
  PartText partText_;
  HitRecorder hits_;
};

Status Reader::read() {
  startTransforms();
  for (std::string text; redapt(records_, text);) {
    const Statement statement(text);
    if (statement.word == "FINI") break;
    carryOut(statement);
  }
  // A read error returns before the open path is loaded and before the end passes run.
  if (records_.failed()) return readFailure("RDAPT: UNEXPECTED ERROR FOUND ON INPUT DATA");

  // The last path has to be in the store before markJoints looks for its ends.
  closePath();
  if (variant_ == Variant::Aptl) partText_.load();
  if (variant_ == Variant::Apte) markJoints();
  drawHits(tools_);
  return Status::Ok;
}

const Reader::Command* Reader::commandFor(std::string_view word) {
  static constexpr auto commands = std::to_array<Command>({
      {"GOTO", &Reader::goTo},
      {"GODLTA", &Reader::goDelta},
      {"TLON,GOFWD", &Reader::goAlongCircle},
      {"SET=POINT", &Reader::setPoint},
      {"INDIRP", &Reader::aimAtPoint},
      {"INDIRV", &Reader::aimAlongVector},
      {"TRACUT", &Reader::transform},
      {"$", &Reader::comment},
      {"CUTOUT", &Reader::cutout},
      {"PERIF", &Reader::perimeter},
      {"SPINDL", &Reader::spindle},
      {"RAPID", &Reader::rapid},
      {"STATON", &Reader::station},
      {"INSERT", &Reader::insert},
      {"CANON", &Reader::canon},
      {"BOUNDS", &Reader::bounds},
      {"FEATUR", &Reader::feature},
      {"MODE", &Reader::mode},
      {"CYCLE", &Reader::cycle},
      {"LOADTL", &Reader::loadTool},
      {"CUTTER", &Reader::cutter},
      {"TURRET", &Reader::turret},
      {"MATRL", &Reader::material},
      {"MULTAX", &Reader::multiAxis},
      {"FROM", &Reader::from},
      {"HEAD", &Reader::head, Variant::Aptl},
      {"SELCTL", &Reader::selectTool, Variant::Aptl},
      {"TOOLNO", &Reader::toolNumber, Variant::Aptl},
      {"PARTNO", &Reader::partNumber, Variant::Aptl},
      {"PPRINT", &Reader::print, Variant::Aptl},
  });
  // No slash parts these two from their text.
  for (const std::string_view opening : {"$", "PARTNO"}) {
    // The word of "PARTNO WING RIB" is that whole text, which the table lacks. Shortening it to
    // "PARTNO" finds the command.
    if (word.starts_with(opening)) word = opening;
  }
  const auto found = std::ranges::find(commands, word, &Command::word);
  return found == commands.end() ? nullptr : &*found;
}

void Reader::carryOut(const Statement& statement) {
  if (const Command* command = commandFor(statement.word)) {
    // A command without a variant is compared with the reader's own and so runs. One that belongs
    // to another variant was still found, so HEAD in a plain program does nothing and gives no
    // warning.
    if (command->only.value_or(variant_) == variant_) (this->*command->action)(statement);
  } else if (!isIgnored(statement)) {
    records_.warnAt(join("RDAPT: UNKNOWN APT COMMAND:", statement.word, " AT LINE:"));
  }
}

// Moves

void Reader::goTo(const Statement& statement) {
  // The position moves even if nothing is drawn, because relative moves and arcs start from it.
  position_ = transformed(statement.arguments.point());
  if (cuts()) {
    extendPath();
  } else {
    drawCycle();
  }
}

/// With fewer than three values the move runs along the tool's axis, out of the sheet.
void Reader::goDelta(const Statement& statement) {
  if (statement.arguments.count() < 3) return closePath();
  Point offset = transformOffset();
  if (views.negateZ != 0) offset.z = -offset.z;
  // A displacement must not carry the offset that the transform adds to a point. With an offset of
  // 10 in x and no rotation, a step of 1 becomes 11 and returns to 1 here.
  position_ = position_ + transformed(statement.arguments.point()) - offset;
  if (cuts()) extendPath();
}

/// The circle is "(CIRCLE/x,y,z,radius)" or "(CIRCLE/CENTER,(POINT/x,y,z),(POINT/x,y,z))". The line behind
/// it points from the centre to where the arc ends.
void Reader::goAlongCircle(const Statement& statement) {
  if (statement.piece(2) != "(CIRCLE") return;
  int piece = 3;
  const bool byTwoPoints = statement.piece(piece).starts_with("CENTER");
  if (byTwoPoints) ++piece;
  // Each call takes the next piece up to its closing parenthesis, so the calls must follow the
  // order of the text. A circle with a radius uses pieces 3 and 4; one by two points skips
  // "CENTER,(POINT" and uses 4, 5 and 6.
  const auto nextValues = [&] { return Values::enclosed(statement.piece(piece++)); };

  const Values circle = nextValues();
  // The centre takes the height of the tool, whatever height the statement gives, and the end of
  // the arc is worked out from it.
  const Point centre = transformed(circle.point()).withZ(position_.z);
  const float radius = byTwoPoints ? distance(centre, transformed(nextValues().point())) : circle.real(4);
  const Values line = nextValues();
  // Only the direction of the line counts. With the centre at the origin, a radius of 2 and a line
  // along x, the arc ends at (2, 0).
  const Point end = centre + radius * gtunvc(transformed(line.point(1)), transformed(line.point(4))).unit;
  // The heading is compared with the left-hand normal of the way to the centre. A tool at (0, 1)
  // that sets out along x round the origin has that normal along x too, so the product is positive
  // and the turn clockwise.
  const bool clockwise = dot(direction_, gtunvc(position_, centre, Side::Left).unit) > 0;

  if (cuts()) path_.add(Arc{position_, centre, end, clockwise ? Sense::Clockwise : Sense::CounterClockwise});
  position_ = end;
}

void Reader::aimAtPoint(const Statement& statement) {
  // The heading is measured from the present position, so this statement has to come after the
  // move that leads to the arc.
  direction_ = gtunvc(position_, transformed(Values::enclosed(statement.piece(3)).point())).unit;
}

void Reader::aimAlongVector(const Statement& statement) {
  // A vector is no place, so the offset comes off again. Its length does not matter, as only the
  // sign of a product with it is used.
  direction_ = transformed(statement.arguments.point()) - transformOffset();
}

void Reader::extendPath() {
  // With a clearance of 1.8, take moves at heights 5, 5, 0, 0, 5, 5. The second replaces the first
  // as the start, the next three join it, and the sixth closes that path and opens another.
  if (path_.endsBefore(position_)) {
    if (path_.count() > 1) path_.close(attributes_);
    path_.discard();
  }
  // Closing a path or throwing a switch may have left another layer in force, so APTL gets the one
  // of its head back before the path grows.
  restoreLineKind();
  path_.add(position_);
}

void Reader::drawCycle() {
  // A turret hole takes precedence over any cycle and is drawn even when the switches hold cycles
  // back.
  if (switches_.turret) {
    loadCircle(position_.withZ(0), toolWidth_ / 2, symbolAttributes(LineKind::punch));
    return;
  }
  switch (switches_.drawsCycles() ? cycle_.kind : Cycle::Kind::Off) {
    case Cycle::Kind::Drill:
      loadCircle(position_.withZ(cycle_.drillHeight()), toolWidth_ / 2, symbolAttributes(LineKind::punch));
      if (variant_ != Variant::Aptl)
        drawDrillTick(position_, toolWidth_, cycle_.drillHeight(), attributes_.style);
      break;
    case Cycle::Kind::Mark: drawMark(position_, cycle_, symbolAttributes(LineKind::marking)); break;
    // A tap takes the attributes as they are, so unlike the other symbols it leaves the line kind
    // alone.
    case Cycle::Kind::Tap: drawTap(position_, attributes_); break;
    case Cycle::Kind::Pocket: drawPocket(position_, cycle_, symbolAttributes(LineKind::punch)); break;
    case Cycle::Kind::Off: break;
  }
}

/// The line kind of a symbol stays in force for what follows it.
Attributes Reader::symbolAttributes(int lineKind) {
  if (variant_ != Variant::Aptl) attributes_.layer = lineKind;
  return attributes_;
}

// Switches

void Reader::comment(const Statement& statement) {
  if (variant_ == Variant::Aptl && contains(statement.text, "PERIMETER")) {
    attributes_.colour = 0;
    attributes_.style = 1;
    baseLineKind_ = LineKind::secondContour;
  }
  if (contains(statement.text, "OUTSIDE PROFILE")) {
    switches_.outsideProfile = true;
    // Cutting starts here only if the latest switch said ON. Otherwise outsideProfile is
    // remembered, and a later RAPID sets cutout from lastWasOn.
    if (switches_.lastWasOn) switches_.cutout = true;
    beginOutsideProfile();
  }
}

void Reader::rapid(const Statement& /*statement*/) {
  if (switches_.outsideProfile || switches_.cutout) {
    switches_.cutout = switches_.lastWasOn;
    beginOutsideProfile();
  } else {
    // The switch comes first because closePath loads the old path with the old attributes and then
    // picks new ones by the switches.
    switches_.motion = true;
    closePath();
  }
}

void Reader::beginOutsideProfile() {
  setLineKind(LineKind::secondContour);
  attributes_.style = 0;
  // After ON the open path is dropped without being loaded. The call of closePath is still needed,
  // since it gives the next path its attributes.
  if (switches_.lastWasOn) path_.discard();
  closePath();
}

void Reader::switchPath(bool& which, Values arguments) {
  // The switch must be set before the path is dealt with, as discardPath reads it. ON drops the
  // open path, OFF loads it, and another word clears the switch but leaves the path open.
  which = switches_.lastWasOn = arguments.is(1, "ON");
  if (which) discardPath();
  if (arguments.is(1, "OFF")) closePath();
}

void Reader::spindle(const Statement& statement) {
  switches_.lastWasOn = statement.arguments.is(1, "ON");
  // Any value but OFF starts motion, so "SPINDL/1200" does too, although lastWasOn is then false.
  // Starting drops the open path; stopping loads it.
  switches_.motion = !statement.arguments.is(1, "OFF");
  if (switches_.motion) path_.discard();
  closePath();
}

void Reader::station(const Statement& statement) {
  const Values arguments = statement.arguments;
  const bool on = arguments.is(2, "ON");
  if (arguments.is(1, "MANUAL")) {
    // "STATON/MANUAL,ON,7" makes the style 7. Neither MANUAL nor FCOVER touches lastWasOn.
    if (on) attributes_.style = truncated(arguments.real(3));
  } else if (arguments.is(1, "FCOVER")) {
    switches_.cover = on;
  } else {
    switches_.station = switches_.lastWasOn = on;
  }
  closePath();
}

void Reader::insert(const Statement& statement) {
  constexpr std::string_view punchHit = "LOADTL/";

  const std::string_view text = statement.arguments.text;
  const bool isNote = text.starts_with("/(");
  // Each note decides this anew: "INSERT//(PROFILE" sets it, and a note with another opening
  // clears it.
  if (isNote) switches_.profile = text.starts_with("/(PROFILE");
  if (isNote || (variant_ == Variant::Apte && text.starts_with("HEAD/OFF"))) {
    switches_.motion = true;
    closePath();
  } else if (variant_ == Variant::Apte && text.starts_with(punchHit)) {
    // "INSERT/LOADTL/12,3.5,4" records tool 12 at (3.5, 4). The hit lies at height 0, while the
    // position keeps its own height.
    const Values values{text.substr(punchHit.size())};
    position_ = {values.real(2), values.real(3), position_.z};
    hits_.add({position_.withZ(0), values[1].integer()});
    attributes_.colour = 0;
  }
}

/// The values are pairs of a word and a number.
void Reader::bounds(const Statement& statement) {
  const int count = statement.arguments.count();
  // This finds the last word of the pairs: the third value both in "A,1,ON,2" and in "A,1,ON".
  switches_.lastWasOn = statement.arguments.is(count % 2 == 0 ? count - 1 : count, "ON");
}

void Reader::feature(const Statement& statement) {
  // The name is stored first, because the mirror and the attributes that closePath picks both
  // depend on it.
  feature_ = statement.arguments[1].text;
  updateMirror();
  closePath();
}

void Reader::mode(const Statement& statement) {
  switches_.rearSide = statement.piece(2) == "REAR";
  updateMirror();
}

/// Steps and ramps on the rear side are programmed upside down.
void Reader::updateMirror() const {
  // The result depends on side and feature together, so both handlers come here, whichever
  // statement arrives first. It goes to the shared views, where goDelta reads it.
  views.negateZ = switches_.rearSide && isAnyOf(feature_, {"STEP", "FEARMP"}) ? 1 : 0;
}

void Reader::cycle(const Statement& statement) {
  cycle_ = Cycle::from(statement.arguments);
  // Nothing clears this again, so from the first tap cycle on toolNumber adds no drill base.
  if (cycle_.kind == Cycle::Kind::Tap) switches_.tapped = true;
}

// Tools and material

void Reader::head(const Statement& statement) {
  if (!statement.arguments.is(1, "DOWN")) return;
  setLineKind(LineKind::punch);
  attributes_.colour = 0;
  attributes_.style = 1;
}

void Reader::selectTool(const Statement& statement) {
  constexpr int tapColour = 15;

  const bool taps = statement.arguments.is(1, "TAP");
  if (!taps && !statement.arguments.is(1, "DRILL")) return;
  setLineKind(LineKind::marking);
  attributes_.style = 0;
  if (taps) attributes_.colour = tapColour;
}

/// The library numbers its drills from 101 and its taps from 1.
void Reader::toolNumber(const Statement& statement) {
  constexpr double drillBase = 100;

  // "TOOLNO/5" means 105 before a tap cycle has been seen and 5 after it.
  attributes_.colour = truncated(statement.arguments[1].integer() + (switches_.tapped ? 0 : drillBase));
  // A number that no tool answers to still becomes the colour, but the width stays that of the
  // tool before.
  if (const int tool = tools_.libptr(attributes_.colour); tool != 0) toolWidth_ = toldat.width[tool];
}

void Reader::cutter(const Statement& statement) {
  // A missing or unreadable width reads as 0 and leaves the earlier one in force.
  if (const float width = statement.arguments.real(1); width > tolern.coincidence) toolWidth_ = width;
}

void Reader::turret(const Statement& statement) {
  if (!contains(statement.text, '/')) return;
  toolWidth_ = statement.arguments.real(3);
  // This stays on to the end of the program.
  switches_.turret = true;
}

void Reader::material(const Statement& statement) {
  constexpr int codeWidth = 12;
  constexpr float aboveSheet = 0.19F;

  const std::string_view code = trimmed(cut(statement.arguments.text, codeWidth));
  for (int record = 1; record <= defalt.count; ++record) {
    // The first record whose id contains the code decides: a value2 of 0.06 gives a clearance of
    // 0.25. Without a match the clearance stays as it was.
    if (contains(defalt.id[record], code)) return path_.setClearance(defalt.value2[record] + aboveSheet);
  }
}

void Reader::from(const Statement& statement) {
  // Up means strictly beyond the clearance, so taking off the tolerance lets a tool at exactly the
  // given height count as up. It works only after MULTAX.
  if (switches_.multiAxis) path_.setClearance(statement.arguments.real(6) - tolern.coincidence);
}

// Paths

void Reader::restoreLineKind() {
  if (variant_ == Variant::Aptl) attributes_.layer = baseLineKind_;
}

void Reader::closePath() {
  // Loading comes before discardPath, which may replace the attributes that belong to the path
  // just finished.
  if (path_.close(attributes_)) restoreLineKind();
  discardPath();
}

/// The switches give the next path its attributes.
void Reader::discardPath() {
  constexpr Attributes ofCutout{LineKind::secondContour, 13, 15};
  constexpr Attributes ofPerimeter{LineKind::contour, 15, 15};

  path_.discard();
  if (!switches_.pathMode()) return;
  // Cutout outranks motion, and motion outranks perimeter. Under motion only the layer changes, so
  // colour and style carry over from before.
  if (switches_.cutout) {
    attributes_ = ofCutout;
  } else if (!switches_.motion) {
    attributes_ = ofPerimeter;
  } else if (switches_.profile) {
    attributes_.layer = LineKind::secondContour;
  } else {
    attributes_.layer = feature_ == "FEACUT" ? LineKind::punch : LineKind::marking;
  }
}

}  // namespace
}  // namespace dorvinal::apt

namespace dorvinal {

Status rdapt(std::string_view path) {
  constexpr int recordWidth = 72;
  // Each call makes a new Reader, so position, switches, cycle and path start from their defaults.
  return runReader(path, {"ERROR OPENING FILE ", LineFormat::records(recordWidth)},
                   [](LineSource& records) { return apt::Reader(records).read(); });
}

}  // namespace dorvinal
