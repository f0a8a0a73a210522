/*
 * Holds the tables that turn the words, G codes and M codes of a program into steps, one table for
 * each machine or group of machines. Several tables can be on together, and a word or code goes to
 * the first of them that has a rule for it, so a specific machine overrides its group and the
 * group overrides the common table. A rule without steps is therefore not idle: it keeps a code
 * from reaching a later table that would act on it. The steps of a rule run in the order written
 * and act on the shared state in `nccom`.
 */
#include "nc/text/machines.h"

namespace dorvinal::textnc {
namespace {

using namespace step;

// Makes a plain function for Machine::isOn out of a list of switches; one that is set is enough.
// The switches are read at each call, so the answer follows selectDialect() when the second pass
// changes them.
template <NcSwitch... Switches>
bool on() {
  return ((nccom.*Switches != 0) || ...);
}

// Punch presses

const Machine finl{
    .isOn = on<&NcState::dialectFinl>,
    .words = {{"START_CUTTING", {down, endLine}},
              {"STOP_CUTTING", {up, endLine}},
              {"LASER_START", {tool, laserComment, endLine}},
              {"S|L", {endLine}},
              {"TOOL ", {tool}},
              {"T"}},
};

// Also on for FINL, whose own table comes first: there L ends the line, while on other FINN-POWER
// programs L reaches the rule here. The closing "*" swallows the remaining M codes, so M98 calls
// no subprogram.
const Machine finnpower{
    .isOn = on<&NcState::dialectFinnpower, &NcState::dialectFinl>,
    .words = {{"Z", {angleAsCoordinate}}, {"L", {callToolByL80, endLine}}},
    .mCodes = {{"20", {punchOff}}, {"22|25", {noCycle, punch, firstTool}}, {"*"}},
};

// Motion codes set absolute distances themselves, since G90 and G91 fall to the "*" and change
// nothing. The X and Y words have no rule here and go on to the common table.
const Machine farley{
    .isOn = on<&NcState::dialectFarley>,
    .gCodes = {{"0-3", {absolute, motion}},
               {"7", {letterComment}},
               {"82",
                {set<&NcState::motionMode, GCode::drillCycle>, drillCycle, down, cycleChanged,
                 set<&NcState::cycleEndNextLine, 1>, endLine}},
               {"*"}},
    .mCodes = {{"77", {down, endLine}}, {"79", {up, endLine}}, {"*", {endLine}}},
};

// G91 and G92 do not set the distance mode or the position as in the common table: they raise the
// tool, retract and end the line.
const Machine pulmax{
    .isOn = on<&NcState::dialectPulmax>,
    .words = {{"T", {firstTool, quotedComment, endLine}}, {"W"}},
    .gCodes = {{"0", {absolute, motion, punchNextLine, tool}},
               {"1-3", {absolute, motion}},
               {"20", {endLine}},
               {"60|91-93", {up, retract, endLine}},
               {"62", {noCycle, endLine}},
               {"64", {up, endLine}},
               {"80", {set<&NcState::commentSeen, 0>, drillCycle, noPunch, down, cycleChanged}},
               {"*"}},
    .mCodes = {{"27", {noCycle, up}}, {"*"}},
};

// G codes pass on to the later tables, but no M code does: apart from 23 and 111 they just end the
// line.
const Machine wiederman{
    .isOn = on<&NcState::dialectWiederman>,
    .words = {{"L", {endLine}}},
    .mCodes = {{"23", {up, endLine}}, {"111", {down, endLine}}, {"*", {endLine}}},
};

// T both calls the tool and starts punching, so M101 is needed only to resume after M100. Without
// the rules for W, U and G31 the common table would treat them as unknown.
const Machine apelio{
    .isOn = on<&NcState::dialectApelio>,
    .words = {{"T", {callTool, noCycle, punch, firstTool, resetAngle}}, {"W", {downIfOdd, endLine}}, {"U"}},
    .gCodes = {{"31"}},
    .mCodes = {{"100", {punchOff, tool}}, {"101", {noCycle, punch, firstTool}}, {"*"}},
};

// M8 and M88 are accepted without effect here, because the common table would lower the tool for
// them. E marks the next hit as covered, which loadHits() later draws with a line to the hit after
// it.
const Machine tc260{
    .isOn = on<&NcState::dialectTc260>,
    .words = {{"Q|1", {abandon}}, {"E", {set<&NcState::nextHitCovered, 1>, mark<&LineMarks::e>}}},
    .gCodes = {{"6", {abandon}}},
    .mCodes = {{"8|59|88"}, {"22|25", {noCycle, punch, firstTool}}},
};

/// Beside a torch control these three codes work the torch.
const Machine tc260WithoutTorch{
    .isOn = [] { return nccom.dialectTc260 && !nccom.dialectGroupB; },
    .mCodes = {{"4"}, {"6", {callToolByM6, noPunch, retract}}, {"20", {punchOff}}},
};

// A WHITNEY 647 has the general WHITNEY switch on as well, so this table has to come first; it
// replaces only the arc codes and leaves the others to the next table.
const Machine whitney647{
    .isOn = on<&NcState::dialectWhitney647>,
    .gCodes = {{"2|102", {set<&NcState::motionMode, Motion::counterClockwise>}},
               {"3|103", {set<&NcState::motionMode, Motion::clockwise>}}},
};

// The work offsets are stored without clearing the shift, unlike in the common table. M3, M4, M21
// and M88 are listed without steps to keep them from raising or lowering the tool.
const Machine whitney{
    .isOn = on<&NcState::dialectWhitney>,
    .gCodes = {{"26|76-79", {nibbling}},
               {"52-59", {modal<&NcState::workOffsetCode>}},
               {"70|72", {noPunch, punchNextLine, retract}},
               {"160|161"},
               {"175|178", {stayInPlace}}},
    .mCodes = {{"3|4|21|88"},
               {"6", {callToolByM6, noPunch, retract}},
               {"8|9|89", {unknownMCode}},
               {"17", {noCycle, down, tool, plasmaComment}},
               {"18|19|25", {up}},
               {"23|75", {drillCycle, punch, firstTool}},
               {"26", {noCycle, down, tool}},
               {"27", {punch, retract}},
               {"29|31", {referenceReturn}},
               {"85", {noPunch, retract}},
               {"87", {stayInPlace}}},
};

// Its keywords have to be seen before the bare P, which ends the line.
const Machine trumpf600{
    .isOn = on<&NcState::dialectTrumpf600>,
    .words = {{"PUNCH_ON", {noCycle, punch, firstTool, endLine}},
              {"PUNCH_OFF", {punchOff, endLine}},
              {"P", {endLine}}},
};

// Lasers and cloth cutters: group A

const Machine trumpfKeywords{
    .isOn = on<&NcState::dialectTrumpf, &NcState::dialectTrumpf600>,
    .words = {{"TC_LASER_ON|TC_WHEEL_ON|TC_MARK_ON|TC_BEAD_ON", {down, tool, endLine}},
              {"TC_LASER_OFF|TC_WHEEL_OFF|TC_MARK_OFF|TC_BEAD_OFF", {up, endLine}},
              {"TC_TOOL_LOAD|TC_TOOL_NO", {skipKeyword}},
              {"TC_TAP_ON", {noCycle, punch, firstTool, endLine}},
              {"TC_TAP_OFF", {punchOff, endLine}},
              {"TC_|TRAILON", {endLine}},
              {"TRANS", {skipKeyword, shiftToPosition}},
              {"T"}},
};

// The rules of group A apply after these, but T never gets that far: the keyword table before this
// one accepts it, where group A would abandon the program.
const Machine trumpf{
    .isOn = on<&NcState::dialectTrumpf>,
    .words = {{"L|STOP_TEXT|ENDE_PROGRAMM", {endLine}}, {"Q", {downIfEven, endLine}}},
    .gCodes = {{"60", {shiftToPosition}}, {"914", {down}}, {"919", {up}}},
};

// A FORM comment can name a TRUMPF while the type code is GFMA; in that case ED is not a keyword.
const Machine trumpfOutsideGfma{
    .isOn = [] { return nccom.dialectTrumpf && !nccom.typeGfma; },
    .words = {{"ED", {endLine}}},
};

// M3 lowers the tool here and M21 punches, while the common table raises it for both. G0 and G100
// also break the path, so that what follows starts a new one.
const Machine gfm{
    .isOn = on<&NcState::dialectGfm>,
    .words = {{"(", {originComment, comment}}, {"L", {endLine}}, {"B"}},
    .gCodes = {{"0", {motion, breakPath}}, {"4"}, {"100", {down, breakPath}}},
    .mCodes = {{"3", {down}}, {"4|8|10|21|88", {punch}}, {"5|11", {up}}, {"18", {endLine}}},
};

// Goes by the type code and not by the FORM comment, so it can be on beside another dialect's
// table. The common table skips these three signs, and it does not know M44.
const Machine gfmTypes{
    .isOn = on<&NcState::typeGfm>,
    .words = {{"#|=|)", {conditional, endLine}}},
    .mCodes = {{"44"}},
};

const Machine gfmaType{
    .isOn = on<&NcState::typeGfma>,
    .gCodes = {{"641"}},
};

// Serves MAZAK, LUMONICS, CINCI, CL707 and others that have no table of their own, and fills the
// gaps of those that have one. It comes late for that reason: G100 on a GFM has to find the rule
// that also breaks the path.
const Machine groupA{
    .isOn = on<&NcState::dialectGroupA>,
    .words = {{"T", {abandon}}, {"P", {downIfEven, endLine}}, {"[|]", {cancelSetPosition}}},
    .gCodes = {{"84|85|100", {down}}, {"101", {up}}},
    .mCodes = {{"23|35|47|135", {up}}},
};

const Machine byst{
    .isOn = on<&NcState::dialectByst>,
    .words = {{"L"}},
    .mCodes = {{"5", {up}}},
};

// Routers

const Machine multi{
    .isOn = on<&NcState::dialectMulti>,
    .words = {{"Z", {depth}}},
    .mCodes = {{"12", {spindleOn}}, {"22", {spindleOff}}, {"*"}},
};

// The "*" stops the remaining M codes here, so that only the spindle codes have an effect.
const Machine shoda{
    .isOn = on<&NcState::dialectShoda>,
    .mCodes = {{"3|8", {spindleOn}}, {"5|9", {spindleOff}}, {"*"}},
};

// THERMWOOD53 and THERMWOOD-SUPER turn on the next table too; standing first, this one makes their
// Z a height instead of a depth.
const Machine thermwoodSuper{
    .isOn = on<&NcState::dialectThermwoodSuper>,
    .words = {{"Z", {height}}},
};

const Machine thermwood{
    .isOn = on<&NcState::dialectThermwood>,
    .words = {{"Z", {depth}}, {"L"}},
    .mCodes = {{"82", {home}}},
};

// G100 to G103 drill here, whereas the common table takes them for motion. M3 is accepted without
// effect so that it does not raise the tool.
const Machine thermal{
    .isOn = on<&NcState::dialectThermal>,
    .words = {{"Q|E|W|U"}, {"$", {endLine}}},
    .gCodes = {{"80", {noCycle, lift}}, {"100-103", {drillCycle, down, cycleChanged}}},
    .mCodes = {{"3|40"}, {"80", {noCycle, lift}}},
};

// The common table accepts G98 and M26 but does nothing for them, and has no rule for M24.
const Machine talmor{
    .isOn = on<&NcState::dialectTalmor>,
    .gCodes = {{"98", {referenceReturn}}},
    .mCodes = {{"24", {drillCycle}}, {"26", {noPunch, retract}}},
};

const Machine acramat{
    .isOn = on<&NcState::dialectAcramat>,
    .mCodes = {{"90|91"}},
};

// Torch controls: group B

/// A router, although it writes its arcs as the torch controls do.
const Machine komo{
    .isOn = on<&NcState::dialectKomo>,
    .gCodes = {{"8|49", {mark<&LineMarks::keepZ>}}},
    .mCodes = {{"3-5|9|10|20|21|52"},
               {"6", {lift, set<&NcState::shiftZ, 1>}},
               {"7", {lift, set<&NcState::shiftZ, 0>}},
               {"8", {unknownMCode}}},
};

// Comes before the MG table because M8 has the opposite meaning here: it raises the tool instead
// of lowering it.
const Machine mgnType{
    .isOn = [] { return nccom.typeMgn && nccom.dialectGroupB; },
    .mCodes = {{"8", {up}}},
};

// M3 and M20 lower the tool, the reverse of the group B table, which is why this one has to
// precede it.
const Machine mg{
    .isOn = on<&NcState::dialectMg>,
    .mCodes = {{"3|7|8|20", {down}}, {"5|9|10|21", {up}}},
};

// G21 to G23 are motion here, so they must be caught before group B ignores G21 and before the
// common table takes it as a units code.
const Machine ltec{
    .isOn = on<&NcState::dialectLtec>,
    .words = {{"Q", {abandon}}},
    .gCodes = {{"5", {setPosition}}, {"21-23", {motion}}, {"83|84|160"}},
    .mCodes = {{"3|4|7|8|20", {down}},
               {"65|74", {downToMark}},
               {"70", {downUnlessMarking}},
               {"66|71|73|75", {up}}},
};

// M10 is listed without steps, as either group B table would move the tool for it.
const Machine flow{
    .isOn = on<&NcState::dialectFlow>,
    .words = {{"A"}},
    .gCodes = {{"75"}},
    .mCodes = {{"8", {down}}, {"9", {up}}, {"10|29"}},
};

const Machine pedi{
    .isOn = on<&NcState::dialectPedi>,
    .words = {{"L"}},
    .mCodes = {{"60|61", {down}}, {"63", {up}}},
};

// The sheet advance is recognised by the whole text of a comment, so it needs its own keyword
// ahead of the common rule for "(".
const Machine huffman{
    .isOn = on<&NcState::dialectHuffman>,
    .words = {{"(CLS,LOAD/MP0)", {advanceSheet, comment}}},
    .gCodes = {{"79"}},
    .mCodes = {{"61", {down}}, {"71", {up}}},
};

// Type codes such as XL2 and LTC start with family 1. For them M3 and M20 lower the tool and M4 to
// M10 raise it; the next table says the opposite, so the order of the two decides the result.
const Machine groupBFamily1{
    .isOn = [] { return nccom.dialectGroupB && nccom.controlFamily == 1; },
    .mCodes = {{"3|20", {down}}, {"4-10|21|52", {up}}},
};

// The length and radius compensation codes are accepted but not stored. G70 and G71 only record
// the units, where the common table runs scaleUnits.
const Machine groupB{
    .isOn = on<&NcState::dialectGroupB>,
    .gCodes = {{"20|21|40-49"},
               {"70", {set<&NcState::unitsCode, GCode::inches>}},
               {"71", {set<&NcState::unitsCode, GCode::millimetres>}}},
    .mCodes = {{"3|20", {up}}, {"4-10|21|52", {down}}, {"88"}, {"89", {unknownMCode}}},
};

// What the machines have in common

const Machine common{
    .isOn = [] { return true; },
    .words = {{"X", {coordinate<&NcState::x, &LineMarks::x>}},
              {"Y", {coordinate<&NcState::y, &LineMarks::y>}},
              {"Z", {height}},
              {"I", {coordinate<&NcState::i, &LineMarks::i>}},
              {"J", {coordinate<&NcState::j, &LineMarks::j>}},
              {"K", {coordinate<&NcState::k, &LineMarks::k>}},
              {"R", {coordinate<&NcState::r, &LineMarks::r>}},
              {"G", {checkGCode}},
              {"M", {checkMCode}},
              {"C", {angle}},
              {"F", {feed}},
              {"S", {speed}},
              {"H", {lengthRegister}},
              {"D", {diameterRegister}},
              {"N", {lineNumber}},
              {"T", {callTool}},
              {"L", {repeatCount}},
              {"(", {comment}},
              {"%(|&(|;(|#|=|)|,|[|]"},
              {"O|P|/|%|&|;", {endLine}},
              {":|V", {abandon}},
              {"*", {unknownWord}}},
    .gCodes =
        {{"0-3|100-103", {motion}},
         {"4", {mark<&LineMarks::keepX>}},
         {"17-19", {modal<&NcState::planeCode>}},
         {"20|21", {modal<&NcState::unitsCode>}},
         {"28", {referenceReturn}},
         {"40-42", {modal<&NcState::radiusCompCode>}},
         {"43-49", {modal<&NcState::lengthCompCode>, clearance}},
         {"52-59", {modal<&NcState::workOffsetCode>, clearShift}},
         {"70|71", {scaleUnits}},
         {"80-89", {modal<&NcState::cycleCode>, cycleChanged}},
         {"90|91", {modal<&NcState::distanceMode>}},
         {"92", {setPosition}},
         {"5|7|9|24|27|29|50|51|61|64|65|68|69|74|94|97-99|106|150|177|778|801|915|924|928|929|934|990"},
         {"*", {unknownGCode}}},
    .mCodes = {{"3|9|21|89", {up}},
               {"4|8|88", {down}},
               {"98|99", {subprogram}},
               {"0-2|5-7|10-20|22|23|25-28|30-39|41-43|45|46|48-58|60-77|80-83|86|87|92-95|97"},
               {"100-104|109|110|120-124|140|141|190|341-344|381-386"},
               {"*", {unknownMCode}}},
};

// clang-format off
constexpr std::array inOrderOfPrecedence{
    // These decide every M code by themselves.
    &finl, &finnpower, &farley, &pulmax, &wiederman, &apelio, &multi, &shoda,
    &tc260, &tc260WithoutTorch, &whitney647, &whitney, &trumpf600,
    &trumpfKeywords, &trumpf, &trumpfOutsideGfma, &gfm, &gfmTypes, &gfmaType, &byst,
    &thermwoodSuper, &thermwood, &thermal, &talmor, &acramat,
    &komo, &mgnType, &mg, &ltec, &flow, &pedi, &huffman,
    &groupA, &groupBFamily1, &groupB, &common};
// clang-format on

}  // namespace

// A new machine takes part only once it stands in this array, ahead of its group and of `common`,
// which answers everything and has to stay last. The span and the pointers stay valid, as the
// tables live as long as the program.
std::span<const Machine* const> machines() { return inOrderOfPrecedence; }

}  // namespace dorvinal::textnc
