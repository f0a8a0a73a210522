/*
 * Carries out single words of an NC line. A step writes modal values straight into `nccom`, while
 * whatever depends on the whole line is left in walk.marks for the line's end. Steps that use up
 * more than their own word also move walk.position. Since words act in the order in which they are
 * written, several steps depend on what earlier words of the same line have marked. Tool steps
 * only leave a change pending, together with a flag that tells whether a comment has been seen for
 * it.
 */
#include "nc/text/steps.h"

#include <utility>

#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "run/messages.h"
#include "run/options.h"

namespace dorvinal::textnc::step {
namespace {

bool isSilent() { return nccom.firstPassFlag || option(Option::Quiet); }

void report(std::string_view message) {
  if (!isSilent()) warn(message);
}

void reportCode(std::string_view message, const Walk& walk, std::string_view ending = {}) {
  constexpr int codeWidth = 6;
  if (!isSilent()) warn(join(message, intField(walk.code(), codeWidth), ending));
}

/// The number of a word that counts something; one with a point is reported with its value.
int wholeNumber(const Walk& walk, std::string_view message) {
  // A number with a point is only reported; the line goes on with its integer value.
  if (!walk.number.whole) report(join(message, messageField(walk.number.value)));
  return walk.code();
}

// Clearing zIsWord lets a code override a Z word that came earlier in the line.
void goToHeight(Walk& walk, float z) {
  nccom.z = z;
  walk.marks.z = true;
  walk.marks.zIsWord = false;
}

void changeTool(int number) {
  nccom.activeTool = number;
  nccom.toolChangePending = 1;
  // A comment from before the tool word must not name the new tool, so the change waits for the
  // next one.
  nccom.commentSeen = 0;
}

/// Stores the comment at a position of a text, and gives the position behind it.
std::size_t takeComment(std::string_view text, std::size_t position = 0) {
  // Without a key in the text, the last key is kept.
  if (const auto key = nexcom(text, position)) nccom.lastCommentKey = *key;
  return position;
}

}  // namespace

void endLine(Walk& walk) { walk.position = walk.text.size(); }

void abandon(Walk& walk) {
  endLine(walk);
  walk.marks.abandoned = true;
}

// What follows the keyword is then read as words of its own, not as its number: a keyword of 3
// letters at 4 continues at 7.
void skipKeyword(Walk& walk) { walk.position = walk.wordStart + walk.keywordLength; }

float lengthOf(const Walk& walk) {
  constexpr float thousandths = 1000;
  constexpr float tenThousandths = 10000;
  // A whole 12500 is 1.25 in ten thousandths, but 12.5 for HEIAN and WHITNEY. FINL takes it as
  // 12500, and 1.25 with a point is used as it stands.
  if (!walk.number.whole || nccom.dialectFinl) return walk.number.value;
  return walk.number.value / (nccom.dialectHeian || nccom.dialectWhitney ? thousandths : tenThousandths);
}

void height(Walk& walk) {
  nccom.z = lengthOf(walk);
  walk.marks.z = walk.marks.zIsWord = true;
}

void depth(Walk& walk) {
  // height() sets the value and both marks, so only the sign is left to change: 12500 gives -1.25.
  height(walk);
  nccom.z = -nccom.z;
}

void angle(Walk& walk) {
  nccom.hitAngle = walk.number.value;
  // Keeps a later resetAngle() in this line from clearing the angle.
  walk.marks.c = true;
}

// A whole 450000 gives 45 in ten thousandths. Unlike angle(), it leaves marks.c unset.
void angleAsCoordinate(Walk& walk) { nccom.hitAngle = lengthOf(walk); }
void feed(Walk& walk) { nccom.feed = walk.number.value; }
void speed(Walk& walk) { nccom.sWord = walk.code(); }

void lengthRegister(Walk& walk) {
  nccom.hWord = wholeNumber(walk, "WARNING:PRCLIN:\"H CODE\" TOOL OFFSET REGISTER SHOULD BE INTEGER");
}

void diameterRegister(Walk& walk) {
  nccom.dWord = wholeNumber(walk, "WARNING:PRCLIN:\"D CODE\" TOOL DIAMETER REGISTER SHOULD BE INTEGER");
}

void lineNumber(Walk& walk) {
  nccom.lineNumber = wholeNumber(walk, "WARNING:PRCLIN:\"N CODE\" LINE # SHOULD BE INTEGER");
}

void down(Walk& walk) { goToHeight(walk, walk.downHeight); }
void up(Walk& walk) { goToHeight(walk, 0); }
void lift(Walk& walk) { goToHeight(walk, 1); }
void downIfEven(Walk& walk) { goToHeight(walk, walk.code() % 2 == 0 ? walk.downHeight : 0); }
void downIfOdd(Walk& walk) { goToHeight(walk, walk.code() % 2 != 0 ? walk.downHeight : 0); }

void downToMark(Walk& walk) {
  down(walk);
  walk.ltflag = true;
}

void downUnlessMarking(Walk& walk) {
  if (!walk.ltflag) down(walk);
}

void motion(Walk& walk) { nccom.motionMode = toShort(walk.code() % 10); }
void stayInPlace(Walk& walk) { walk.marks.keepX = walk.marks.keepY = true; }
void clearShift(Walk& /*walk*/) { nccom.shiftX = nccom.shiftY = 0; }

void home(Walk& walk) {
  nccom.setPosition({});
  nccom.setShift({});
  // Coordinates given earlier in the line are dropped too, so that they do not count as given at
  // its end.
  walk.marks.x = walk.marks.y = walk.marks.z = false;
}

void cancelSetPosition(Walk& walk) {
  // Works only on a mark left by an earlier word of this line. Clearing it keeps the line's end
  // from setting the position after all.
  if (!std::exchange(walk.marks.setsPosition, false)) return;
  clearShift(walk);
  nccom.workOffsetCode = GCode::firstWorkOffset;
}

// The shift adds up: with lastX at 48, two such codes move the sheet by 96.
void advanceSheet(Walk& /*walk*/) { nccom.shiftX += nccom.lastX; }

void scaleUnits(Walk& walk) {
  modal<&NcState::unitsCode>(walk);
  // Starting from the base scale keeps a repeated code from converting twice. A factor is applied
  // only where the code's unit differs from metricUnits.
  CMDL.scaleFactor = CMDL.baseScale;
  if (walk.code() == GCode::millimetreScale && CMDL.metricUnits == 0) CMDL.scaleFactor *= millimetresPerInch;
  if (walk.code() == GCode::inchScale && CMDL.metricUnits == 1) CMDL.scaleFactor /= millimetresPerInch;
}

void conditional(Walk& walk) {
  constexpr float copyPitch = 144;
  constexpr std::string_view copyMarker = "(CB";
  const std::string_view text = walk.afterLetter();
  // The copy number is kept from the last #if for the #else and #endif behind it. After #if(CB2)
  // the shift is (1 - 2) * 144 = -144, after #else -144 - 72 = -216, and after #endif -144 again.
  const auto copyShift = [] { return (1 - static_cast<float>(nccom.copyNumber)) * copyPitch; };

  nccom.shiftX = 0;
  // An #if without the marker clears shiftX but leaves shiftY and the copy number as they were.
  if (text.starts_with("if") && contains(text, copyMarker)) {
    nccom.copyNumber = inttok(text.substr(text.find(copyMarker) + copyMarker.size()), ')', 1);
    nccom.shiftY = copyShift();
  } else if (text.starts_with("else") || text.starts_with("elif")) {
    nccom.shiftY = copyShift() - copyPitch / 2;
  } else if (text.starts_with("endif")) {
    nccom.shiftY = copyShift();
  }
}

void retract(Walk& walk) {
  noCycle(walk);
  cycleChanged(walk);
}

void punchOff(Walk& walk) {
  retract(walk);
  nccom.punchPending = nccom.nextHitCovered = 0;
}

void callTool(Walk& walk) {
  if (!walk.number.whole) report("WARNING:PRCLIN:\"T CODE\" SHOULD BE INTEGER");
  changeTool(walk.code());
}

void callToolByL80(Walk& walk) {
  constexpr int toolChangeRoutine = 80;
  // In L80T05 the last two characters give tool 5; if they cannot be read as a number, the tool is
  // 0.
  if (walk.code() == toolChangeRoutine)
    changeTool(readIntField(columnsFrom(walk.text, lens(walk.text) - 1)).value_or(0));
}

void callToolByM6(Walk& walk) {
  changeTool(walk.code());
  nccom.hitAngle = 0;
}

// Unlike changeTool(), this marks the comment as already seen, so the stored one can name the tool
// at once.
void tool(Walk& /*walk*/) { nccom.toolChangePending = nccom.commentSeen = 1; }

void firstTool(Walk& walk) {
  tool(walk);
  nccom.activeTool = 1;
}

void resetAngle(Walk& walk) {
  // The angle has to stand before this word in the line to be kept.
  if (!walk.marks.c) nccom.hitAngle = 0;
}

void comment(Walk& walk) {
  const bool doubled = walk.afterLetter().starts_with('(');
  // The text begins behind the opening parentheses, one or two of them. commentSeen then lets a
  // pending tool change take its name from it.
  walk.position = takeComment(walk.text, walk.wordStart + (doubled ? 2 : 1));
  nccom.commentSeen = 1;
}

void originComment(Walk& walk) {
  std::ranges::transform(walk.text, walk.text.begin(), upcase);
  const std::string_view text = walk.text;
  const bool selects = text.starts_with("(ORGSEL:");
  if (!selects && !text.starts_with("(ORGSHIFT:")) return;

  // (ORGSEL:2,10,20) leaves "2,10,20", whose first field is skipped, and (ORGSHIFT:10,20) leaves
  // "10,20"; both give x 10 and y 20.
  const std::string_view values = text.substr(0, text.find(')')).substr(text.find(':') + 1);
  const int xField = selects ? 2 : 1;
  nccom.x = reltok(values, ',', xField);
  nccom.y = reltok(values, ',', xField + 1);
  breakPath(walk);
  shiftToPosition(walk);
}

void quotedComment(Walk& walk) { takeComment(cut(walk.afterLetter(), rindex(walk.afterLetter(), "\""))); }

void letterComment(Walk& walk) {
  if (walk.position >= walk.text.size()) return;
  // Rewrites L"TEXT" as L=TEXT and a blank, the key and value form that takeComment() reads. The
  // position must be at the letter itself.
  if (walk.position + 1 < walk.text.size()) walk.text[walk.position + 1] = '=';
  walk.text.back() = ' ';
  walk.position = takeComment(walk.text, walk.position);
}

void plasmaComment(Walk& /*walk*/) { takeComment("Plasma"); }
void laserComment(Walk& /*walk*/) { takeComment("TOOL_CHANGE,ID+LASER+LASER"); }

void checkGCode(Walk& walk) {
  constexpr int codeWithVariants = 53;
  // G53.1 passes without a warning, while G54.1 is reported.
  if (!walk.number.whole && walk.code() != codeWithVariants)
    report("WARNING:PRCLIN:\"G CODE\" SHOULD BE INTEGER");
}

void checkMCode(Walk& walk) {
  if (!walk.number.whole) report("WARNING:PRCLIN:\"M CODE\" SHOULD BE INTEGER");
}

void unknownWord(Walk& walk) {
  if (!nccom.typeGfma && !isSilent())
    warn(join("WARNING:PRCLIN: UNKNOWN KEY WORD CODE:", walk.text[walk.wordStart]));
}

void unknownGCode(Walk& walk) { reportCode("WARNING:PRCLIN: UNKNOWN \"G CODE\"", walk); }
void unknownMCode(Walk& walk) { reportCode("WARNING:PRCLIN: UNKNOWN \"M CODE\"", walk); }
void nibbling(Walk& walk) { reportCode("WARNING:PRCLIN: NIBBLE \"G CODE\"", walk); }
void repeatCount(Walk& /*walk*/) { report("WARNING:PRCLIN:\"L CODE\" REPETITIVE COUNT NOT SUPPORTED"); }

void subprogram(Walk& walk) {
  // Silence is tested first, so that the first pass does not use up the only report.
  if (!isSilent() && !std::exchange(walk.subprogramReported, true))
    reportCode("WARNING:PRCLIN: SUBPROGRAM \"M CODE\"", walk, "NOT SUPPORTED");
}

}  // namespace dorvinal::textnc::step
