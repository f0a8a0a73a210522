/*
 * Turns the words of a router program into holes and cut paths by keeping the machine's state. A
 * run first prepares the axes and the tool slots, then splits each line into passes. A pass
 * applies its G, T and M words in that order, resolves the coordinates, and then drills or cuts by
 * the state that has resulted. Cut moves gather in the open path until the tool rises or the
 * program ends; closing it chooses the pen by feed and the line kind by flavour.
 */
#include "nc/router/control.h"

#include <utility>

#include "foundation/text/tokens.h"
#include "run/messages.h"
#include "run/options.h"
#include "store/coment.h"
#include "store/loaders.h"

namespace dorvinal::router {
namespace {

// The heights to which the M codes of a BFZ program move the tool.
constexpr float raised = 0;
// Over the BFZ divisor of 1000 this is -3.5. The BFZ cutting level is that plus the coincidence
// tolerance, so the lowered tool counts as down in spite of rounding.
constexpr float lowered = -3500;

/// Only BFZ programs give the centre line of the cutter where the outline is wanted.
bool offsetsPaths(const Flavour& flavour) { return flavour.is(Bfz) && !option(Option::InvertToolOffset); }

/// The sense of an arc by its G code; nothing for the straight moves.
std::optional<Sense> turnOf(int motionCode) {
  constexpr int clockwiseArc = 2;
  constexpr int counterClockwiseArc = 3;

  if (motionCode == clockwiseArc) return Sense::Clockwise;
  return motionCode == counterClockwiseArc ? std::optional(Sense::CounterClockwise) : std::nullopt;
}

}  // namespace

Control::Control(const Flavour& flavour, ToolLookup tools)
    : flavour_(flavour), tools_(std::move(tools)), style_(offsetsPaths(flavour) ? 0 : 1) {
  // setUp copies the mode from the axes back into the flavour, so it must be here before the first
  // run.
  axes_.centreMode = flavour.centreMode;
}

void Control::run(Program& program) {
  setUp(program);
  while (const auto line = program.next()) {
    if (flavour_.is(Thermwd) && line->starts_with('[')) continue;
    block_.assign(*line);
    // Taken before runLine, which works through the block pass by pass, since followCall must
    // search the whole line for a call.
    const std::string_view whole = block_.text();
    runLine();
    // The line's own words take effect before the subprogram's first line is fetched.
    program.followCall(whole);
  }
  // The flag makes a BFZ path that is still open return to its start, even under the type code
  // "bfz".
  closePath(lastPathKind(), true);
}

void Control::setUp(const Program& program) {
  // A centre mode that a G code set in the previous program stays in force, unless the heading
  // carries the marker R0229, which makes it Relative. The marker must be read before the divisor
  // and the slots are set, because both depend on it.
  flavour_.centreMode = axes_.centreMode;
  flavour_.noteMarker(program.heading());
  axes_.centreMode = flavour_.centreMode;
  axes_.setDivisor(flavour_.divisor(), flavour_.is(R0228));
  for (Layout* layout : {&axes_.alongX, &axes_.alongY}) layout->mirror = layout->shift = 0;
  const std::optional<DrillLine>& drillLine = program.drillLine();
  // A drill line in the program takes precedence over the flavour's own list.
  slots_.fill(flavour_, drillLine ? drillLine->toolList : flavour_.toolList);
}

/// A letter that comes again starts a new line.
void Control::runLine() {
  // This is a reference, so every pass sees the words that prceks has just read into the axes.
  const AddressWords& words = axes_.words;
  for (bool more = true; more;) {
    const std::string_view line = block_.text();
    axes_.startLine();
    more = prceks(block_, axes_.words);
    // Noted before runG, which may withdraw or rename the coordinates.
    const bool positioned = words['X'].seen || words['Y'].seen;
    holeHere_ = false;

    if (flavour_.is(Thermwd) && line.starts_with('(')) takeSetting(line.substr(1));
    if (words['G'].seen) runG(words['G'].integer, line);
    if (words['T'].seen) runT(words['T'].integer);
    if (words['M'].seen) runM(words['M'].integer, line);
    // This comes after T and M because it depends on the slot they chose. It also replaces the
    // values that they gave routing_ and holeHere_.
    if (drilling_) applyDrillMode(positioned);
    // The hole and the cut both use the resolved end position, so neither may come earlier.
    axes_.resolve();
    if (holeHere_) drillHole();
    if (routing_) cut();
  }
}

void Control::takeSetting(std::string_view line) {
  constexpr int lastFrontMedia = 3;

  const auto setting = [line](std::string_view key) {
    return line.starts_with(key) ? std::optional(strtok(getcom(key), '=', 1)) : std::nullopt;
  };
  if (const auto value = setting("THICK")) flavour_.cuttingLevel = value->real();
  // MEDIA=4 gives style 4 and counts as rear media, which flips Y below; 3 gives style 3 and does
  // not.
  if (const auto value = setting("MEDIA")) style_ = value->integer(), rearMedia_ = style_ > lastFrontMedia;
  if (const auto value = setting("FLIPY")) axes_.alongY.mirror = value->real(), flipsY_ = true;
  if (const auto value = setting("WIDTH")) axes_.alongY.mirror = -value->real();
  if (const auto value = setting("FLIPX")) axes_.alongX.mirror = value->real(), axes_.alongX.flipped = true;
  if (const auto value = setting("SHIFTX")) axes_.alongX.shift = value->real();
  if (const auto value = setting("SHIFTY")) axes_.alongY.shift = value->real();
  // flipsY_ remembers a FLIPY setting, so that a later MEDIA of 3 or less does not undo the flip.
  axes_.alongY.flipped = flipsY_ || rearMedia_;
}

// Worked out afresh at each call: a T word that changes from a drill to the router already affects
// the meaning of an M code in the same pass.
unsigned Control::traits() const {
  return flavour_.traits | (slots_.current().isRouter ? WithRouter : WithoutRouter);
}

void Control::runG(int code, std::string_view line) {
  const std::optional<Preparation> meaning = meaningOfG(code, traits());
  // An unknown code costs a warning, but the other words of the line still run.
  if (!meaning) return warn(join("WARNING:UNKNOWN G CODE:", line));

  using enum Preparation;
  switch (*meaning) {
    case Nothing: break;
    case SetMotion: turn_ = turnOf(code); break;
    // The cast works because the enumerators have the numbers of their G codes, 74 to 76.
    case SetCentreMode: axes_.centreMode = static_cast<CentreMode>(code); break;
    case Inches:
    case Millimetres: axes_.metric = meaning == Millimetres; break;
    case Absolute:
    case Incremental: axes_.absolute = meaning == Absolute; break;
    case ClearOffset: axes_.offset = {}; [[fallthrough]];
    case Stay: axes_.withdraw(); break;
    case Rename: axes_.rename(flavour_.is(Bfz)); break;
    case Lift: axes_.jumpToHeight(safeHeight()); break;
    case Park:
      axes_.offset.z = safeHeight();
      routing_ = false;
      break;
    case StartDrilling:
    case StopDrilling: drilling_ = meaning == StartDrilling; break;
  }
}

/// The flavours that are not named here choose their tools by M codes.
void Control::runT(int number) {
  // T1203 selects slot 3, while T12 keeps the present slot and still raises the tool below.
  if (flavour_.is(R0229)) {
    // Only the four-digit words change the tool, and their last two digits are its slot.
    if (number > 1000) slots_.select(number % 100);
    routing_ = slots_.current().isRouter;
  } else if (flavour_.is(Thermwd)) {
    slots_.select(number);
    // Takes back the height that Park put into the offset.
    axes_.offset.z = 0;
    routing_ = true;
  } else if (flavour_.is(R0228)) {
    slots_.select(number);
    routing_ = slots_.current().isRouter;
    // A drill switches drill mode on; a router leaves the mode as it was.
    drilling_ = drilling_ || !routing_;
  } else if (flavour_.is(Mcd)) {
    slots_.select(number);
  }
  // One unit above the cutting level the tool is not down, so nothing is cut until the program
  // lowers it again.
  if (flavour_.is(R0229 | Thermwd | R0228)) axes_.jumpToHeight(safeHeight());
}

void Control::runM(int code, std::string_view line) {
  const std::optional<Order> order = meaningOfM(code, traits());
  if (!order) return warn(join("WARNING:UNKNOWN M CODE:", line));

  using enum Command;
  switch (order->command) {
    case Nothing: break;
    case SelectDrill:
    case Drill:
      slots_.select(order->slot);
      routing_ = false;
      // The hole waits for runLine to resolve the coordinates, as they may stand on the same line.
      holeHere_ = order->command == Drill;
      break;
    case Cut:
      // An MCD program has chosen its tool by a T word, and a BFZ program has yet to lower it.
      if (!flavour_.is(Mcd)) slots_.select(flavour_.routerSlot);
      // For BFZ, Lower turns on drill mode, and applyDrillMode then starts routing if the slot
      // holds a router.
      routing_ = !flavour_.is(Bfz);
      break;
    case StartSpindle:
    // Starting and stopping the spindle both end drill mode.
    case StopSpindle: routing_ = order->command == StartSpindle; [[fallthrough]];
    case StopDrilling: drilling_ = false; break;
    case PutToolAway:
      slots_.select(0);
      routing_ = false;
      [[fallthrough]];
    case RaiseDrill:
    case RaiseRouter:
      axes_.moveToHeight(raised);
      drilling_ = false;
      if (order->command == RaiseRouter) closePath(LineKind::contour);
      break;
    case Lower: lower(); break;
    case ClosePath: closePath(pathKind()); break;
    case SavePosition: axes_.saved = axes_.previous; break;
    case RestorePosition: axes_.restore(); break;
  }
}

/// The latest message to the operator says which drill goes down.
void Control::lower() {
  axes_.moveToHeight(lowered);
  drilling_ = true;
  // A router stays in its slot whatever the message says.
  if (!slots_.current().isRouter) slots_.mountDrill(getcom(""));
}

// A router in the slot cuts paths and a drill makes holes, provided a slot is selected. The marked
// flavours drill wherever the tool is down, the others wherever the line gives X or Y.
void Control::applyDrillMode(bool positioned) {
  routing_ = slots_.current().isRouter;
  holeHere_ = !routing_ && slots_.number() > 0 && (flavour_.is(R0228 | R0229) ? isDown() : positioned);
}

void Control::drillHole() const {
  const Slot slot = slots_.current();
  loadCircle((axes_.end() + axes_.offset).withZ(0), slot.diameter / 2, {holeKind(), slot.pen, style_});
}

void Control::cut() {
  // A raised tool ends the path, so the next move with the tool down begins a new one.
  if (!isDown()) return closePath(pathKind());
  // An arc needs its start and centre before its end. A straight move adds just its end, so a path
  // begins where the tool came down.
  if (turn_) {
    paths_.add({axes_.start() + axes_.offset});
    if (const auto arc = axes_.arc(*turn_)) paths_.add(Row::centre(arc->centre + axes_.offset, arc->sense));
  }
  paths_.add({axes_.end() + axes_.offset});
  // Every move that adds rows is counted here, which keeps the divisor of the mean feed above zero
  // while a path is open.
  paths_.noteFeed(axes_.words['F'].real);
}

void Control::closePath(int lineKind, bool alwaysCloses) {
  // Without this an empty path would have its mean feed divided by zero moves.
  if (!paths_.isOpen()) return;
  const Slot slot = slots_.current();
  // The local copy keeps the old pen as input to chgcol; the new one is read back from the slot
  // when the path is closed.
  slots_.setPen(tools_.chgcol(paths_.meanFeed(), slot.pen, slot.libraryIndex));

  Finish finish;
  // The width is the negated radius: a diameter of 0.3125 gives -0.15625.
  if (offsetsPaths(flavour_)) finish.offsetWidth = -slot.diameter / 2;
  if (flavour_.is(Bfz)) {
    finish.cutsLeads = CMDL.geometryBit1 != 0;
    finish.closes = alwaysCloses || !CMDL.inputTypeCode.is("bfz");
  }
  paths_.close(finish, {lineKind, slots_.current().pen, style_});
}

int Control::pathKind() const { return flavour_.is(Bfz) ? LineKind::contour : lastPathKind(); }

/// A BFZ path that the program leaves open is no outline.
int Control::lastPathKind() const {
  constexpr int outlineSlot = 3;

  // An MCD path cut with slot 3 becomes a contour and one with slot 2 a punch line, unless the
  // machine is a THERMWD.
  const bool byOutlineTool = flavour_.is(Mcd) && !flavour_.is(Thermwd) && slots_.number() == outlineSlot;
  return flavour_.is(Cnc) || byOutlineTool ? LineKind::contour : LineKind::punch;
}

// Slot 1 of a plain NC or MCD program gives second contours, slot 2 marking; BFZ holes are second
// contours whatever the slot.
int Control::holeKind() const {
  const bool byFirstDrill =
      flavour_.is(Nc | Mcd) && !flavour_.is(R0228 | R0229 | Thermwd) && slots_.number() == 1;
  return flavour_.is(Bfz) || byFirstDrill ? LineKind::secondContour : LineKind::marking;
}

}  // namespace dorvinal::router
