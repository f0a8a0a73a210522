#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/numbers.h"
#include "nc/text/nccom.h"
#include "nc/words.h"

// The things that a word can do to the control. A dialect is a table that says which of them each of its
// words and codes does.

namespace dorvinal::textnc {

/// What the words of a line have said, beyond what they have put into `nccom`. It is acted on at the line's
/// end.
struct LineMarks {
  bool x = false, y = false, z = false, i = false, j = false, k = false, r = false;  ///< The value was given.
  bool e = false, c = false;
  bool zIsWord = false;  ///< The height is that of a Z word, not that of a code.
  bool keepX = false, keepY = false, keepZ = false;
  bool wantsClearance = false;  ///< The tool goes to its clearance height unless a height is given.
  bool cycleChanged = false;
  bool setsPosition = false, returnsToReference = false, shiftsToPosition = false;
  bool abandoned = false;  ///< Nothing is to be done at the line's end.
};

/// A line that is being walked through, and the word that has been reached.
struct Walk {
  std::string text;
  std::size_t wordStart = 0;
  std::size_t keywordLength = 1;  ///< Of the letter or keyword that the word was known by.
  std::size_t position = 0;       ///< Of the next word.
  WordNumber number;
  float downHeight = 0;
  LineMarks marks;

  // These last through the program.
  bool ltflag = false;  ///< An LTEC program that marks with M65 or M74 does not cut with M70.
  bool subprogramReported = false;

  int code() const { return number.integer(); }
  /// The line behind the word's letter.
  std::string_view afterLetter() const { return std::string_view(text).substr(wordStart + 1); }
};

using Step = void (*)(Walk&);

namespace step {

/// Gives a field of `nccom` a value.
template <auto Field, int Value>
void set(Walk& /*walk*/) {
  nccom.*Field = Value;
}

/// Makes the G code the current one of a modal group.
template <std::int16_t NcState::* Group>
void modal(Walk& walk) {
  nccom.*Group = toShort(walk.code());
}

/// Leaves a mark for the line's end.
template <bool LineMarks::* Mark>
void mark(Walk& walk) {
  walk.marks.*Mark = true;
}

// The walk itself.

/// The rest of the line is ignored.
void endLine(Walk& walk);
/// The same, and what the line has said so far is left unfinished.
void abandon(Walk& walk);
/// The next word begins behind the keyword.
void skipKeyword(Walk& walk);

// Values.

/// The number as a length: without a point it counts the dialect's smallest steps.
float lengthOf(const Walk& walk);
/// The word gives a coordinate.
template <float NcState::* Field, bool LineMarks::* Given>
void coordinate(Walk& walk) {
  nccom.*Field = lengthOf(walk);
  walk.marks.*Given = true;
}
/// The word gives the height.
void height(Walk& walk);
/// The word gives the height, counted downwards.
void depth(Walk& walk);
/// The word gives the angle of the punch in degrees.
void angle(Walk& walk);
/// The same, written like a coordinate.
void angleAsCoordinate(Walk& walk);
/// The F word.
void feed(Walk& walk);
/// The S word.
void speed(Walk& walk);
/// The H word.
void lengthRegister(Walk& walk);
/// The D word.
void diameterRegister(Walk& walk);
/// The N word.
void lineNumber(Walk& walk);

// The tool's height.

/// The tool cuts.
void down(Walk& walk);
/// The tool goes to height 0.
void up(Walk& walk);
/// The tool goes to height 1, for the routers that still cut at 0.
void lift(Walk& walk);
/// Down for an even number, up for an odd one.
void downIfEven(Walk& walk);
/// The other way round.
void downIfOdd(Walk& walk);
/// Down, in a program that marks.
void downToMark(Walk& walk);
/// Down, unless the program marks.
void downUnlessMarking(Walk& walk);
inline constexpr Step clearance = mark<&LineMarks::wantsClearance>;
inline constexpr Step spindleOn = set<&NcState::geometryEnabled, 1>;
inline constexpr Step spindleOff = set<&NcState::geometryEnabled, 0>;

// Motion and the origin.

/// The last digit of the code is the motion.
void motion(Walk& walk);
/// The line's X and Y words are no position.
void stayInPlace(Walk& walk);
/// The shift in x and y ends.
void clearShift(Walk& walk);
/// Position and shift become 0.
void home(Walk& walk);
/// Takes back a G92 of this line, and the shift with it.
void cancelSetPosition(Walk& walk);
/// The sheet is moved on by the position that the tool has reached.
void advanceSheet(Walk& walk);
/// G70 and G71 as the scale of the whole drawing.
void scaleUnits(Walk& walk);
/// A line such as #if(CB2), #else or #endif selects the stretch of the table that is cut.
void conditional(Walk& walk);
inline constexpr Step absolute = set<&NcState::distanceMode, GCode::absolute>;
inline constexpr Step setPosition = mark<&LineMarks::setsPosition>;
inline constexpr Step referenceReturn = mark<&LineMarks::returnsToReference>;
inline constexpr Step shiftToPosition = mark<&LineMarks::shiftsToPosition>;
inline constexpr Step breakPath = set<&NcState::toolChangeFlag, 1>;

// Cycles and hits.

/// The cycle ends and the tool goes to its clearance height.
void retract(Walk& walk);
/// The same, and no hit is pending or covered any more.
void punchOff(Walk& walk);
inline constexpr Step noCycle = set<&NcState::cycleCode, GCode::noCycle>;
inline constexpr Step drillCycle = set<&NcState::cycleCode, GCode::drillCycle>;
inline constexpr Step cycleChanged = mark<&LineMarks::cycleChanged>;
inline constexpr Step punch = set<&NcState::punchPending, 1>;
inline constexpr Step noPunch = set<&NcState::punchPending, 0>;
inline constexpr Step punchNextLine = set<&NcState::punchNextLine, 1>;

// Tools.

/// The T word: the tool's name is expected in a comment that follows.
void callTool(Walk& walk);
/// The last two characters of an L80 line are the T word.
void callToolByL80(Walk& walk);
/// M6 as the T word 6, with the punch unturned.
void callToolByM6(Walk& walk);
/// The tool that the last plain comment names is taken.
void tool(Walk& walk);
/// The same, as the T word 1.
void firstTool(Walk& walk);
/// The punch is unturned unless the line has given an angle.
void resetAngle(Walk& walk);

// Comments.

/// A comment in parentheses.
void comment(Walk& walk);
/// A comment that may move the origin; its line is taken in upper case.
void originComment(Walk& walk);
/// The text up to the line's last double quote is a plain comment.
void quotedComment(Walk& walk);
/// The rest of the line, such as L"TEXT", is a key of one letter and its value.
void letterComment(Walk& walk);
/// Stands for a comment that names the plasma torch.
void plasmaComment(Walk& walk);
/// Stands for a comment that names the laser.
void laserComment(Walk& walk);

// Warnings. The first pass gives none, since it does not know the dialect yet.

/// Reports a G word that has a point.
void checkGCode(Walk& walk);
/// Reports an M word that has a point.
void checkMCode(Walk& walk);
/// Reports a letter that the dialect does not have.
void unknownWord(Walk& walk);
/// Reports a G code that the dialect does not have.
void unknownGCode(Walk& walk);
/// Reports an M code that the dialect does not have.
void unknownMCode(Walk& walk);
/// Reports that nibbling is not drawn.
void nibbling(Walk& walk);
/// Reports that repeats are not drawn.
void repeatCount(Walk& walk);
/// Reports, once for the program, that subprograms are not drawn.
void subprogram(Walk& walk);

}  // namespace step
}  // namespace dorvinal::textnc
