#include "nc/text/prclin.h"

#include <algorithm>
#include <utility>

#include "foundation/text/text.h"
#include "nc/arc_centre.h"
#include "run/settings.h"

namespace dorvinal::textnc {
namespace {

// Before the words

/// Carries the modal state over into a new line.
void beginLine(Walk& walk) {
  constexpr float downInUnits = -10;

  if (nccom.dialectWiederman) {
    nccom.distanceMode = GCode::absolute;
  } else if (nccom.movesOnArc()) {
    nccom.arcModeMemory = nccom.motionMode;
  }
  if (nccom.dialectWiederman || nccom.dialectGroupB) nccom.motionMode = Motion::line;
  if (std::exchange(nccom.punchNextLine, 0)) nccom.punchPending = 1;
  nccom.setLast(nccom.position());
  if (std::exchange(nccom.cycleEndNextLine, 0)) {
    nccom.cycleCode = GCode::noCycle;
    nccom.z = 0;
  }
  nccom.previousTool = nccom.activeTool;

  walk.downHeight = downInUnits * (nccom.unitsCode == GCode::millimetres ? millimetresPerInch : 1);
  walk.marks = {};
  walk.position = 0;
}

/// Makes a plain word, which ends the line, of one like X=DC(5.0). The marker begins with the `kept`
/// characters of the word.
void unwrapValue(std::string& line, std::string_view marker, std::size_t kept) {
  const std::size_t start = line.find(marker);
  if (start == line.npos) return;
  line.erase(start + kept, marker.size() - kept);
  line.resize(std::min(line.find(')', start), line.size()));
}

void rewriteFinlLine(std::string& line) {
  unwrapValue(line, "=DC(", 0);
  if (const std::size_t remark = line.find(';'); remark != line.npos) {
    line[remark] = '(';
    line += ')';
  }
  for (const char* word : {"DEEP_DRAW", "LASER_END", "ATRANS", "PART_", "REPOSIT", "SORTING", "S1=", "H1="}) {
    if (contains(line, word)) line.clear();
  }
}

/// Turns what is not written in words into words, or takes it away.
void rewrite(std::string& line) {
  if (nccom.typeGfma) {
    for (const char* statement : {"EXTERN", "SOFT", "ELSE", "STOPRE", "ENDIF", "IF", "Fine", "Set"}) {
      if (line.starts_with(statement)) line = ";";
    }
  }
  if (nccom.dialectGroupA && line.starts_with("(G100)")) line = "G100";
  if (nccom.dialectGroupA && line.starts_with("(G101)")) line = "G101";
  replaceBraces(line);
  if (nccom.dialectTrumpf600) {
    unwrapValue(line, "C1=DC(", 1);
  } else if (nccom.dialectFinl) {
    rewriteFinlLine(line);
  } else if (nccom.dialectGroupA && contains(line, "M47")) {
    line = "M47";
  }
}

bool takesNumber(char letter) {
  switch (upcase(letter)) {
    case '(':
    case ':':
    case 'V':
    case '/':
    case '%':
    case '&':
    case ';': return false;
    default: return true;
  }
}

// After the words

/// Takes back the words that were no position.
void keepPosition(LineMarks& marks) {
  if (marks.keepX) nccom.x = nccom.lastX, marks.x = false;
  if (marks.keepY) nccom.y = nccom.lastY, marks.y = false;
  if (marks.keepZ) nccom.z = nccom.lastZ, marks.z = false;
}

/// A hit is a drill cycle that starts at the first position after the punch was armed.
void strike(Walk& walk) {
  if (!nccom.punchPending || !(walk.marks.x || walk.marks.y || walk.marks.e)) return;
  step::down(walk);
  step::noPunch(walk);
  if (nccom.dialectGfm || nccom.dialectPulmax) return;
  step::drillCycle(walk);
  step::cycleChanged(walk);
}

void convertToInches(const LineMarks& marks) {
  const auto convert = [](bool given, float& value) {
    if (given) value *= inchesPerMillimetre;
  };
  convert(marks.x, nccom.x), convert(marks.y, nccom.y), convert(marks.z, nccom.z);
  convert(marks.i, nccom.i), convert(marks.j, nccom.j), convert(marks.k, nccom.k), convert(marks.r, nccom.r);
}

/// The heights that codes stand for are absolute, or "up" would leave the tool where it is.
void addLastPosition(const LineMarks& marks) {
  if (marks.x) nccom.x += nccom.lastX;
  if (marks.y) nccom.y += nccom.lastY;
  if (marks.z && marks.zIsWord && !nccom.dialectGroupB) nccom.z += nccom.lastZ;
}

void moveOrigin(const LineMarks& marks) {
  if (marks.setsPosition && !marks.shiftsToPosition && !nccom.dialectTc260 && !nccom.dialectApelio) {
    nccom.setShift(nccom.shift() + (nccom.last() - nccom.position()));
    nccom.setLast(nccom.position());
    return;
  }
  if (marks.returnsToReference) {
    nccom.setLast(nccom.last() + nccom.shift());
    nccom.setShift({});
  }
  if (marks.shiftsToPosition) nccom.setShift(nccom.position());
}

void settleHeight(const LineMarks& marks) {
  constexpr float spindleClearance = 0.1F;
  const bool cycleEnds = marks.cycleChanged && nccom.cycleCode == GCode::noCycle;
  if (marks.cycleChanged && nccom.dialectKomo) {
    nccom.shiftZ = cycleEnds ? 1 : 0;
  } else if (cycleEnds || (marks.wantsClearance && !marks.z)) {
    nccom.z = nccom.isSpindleRouter() ? spindleClearance : -nccom.shiftZ;
  }
}

bool centresAreAbsolute() {
  const bool followsDistanceMode = nccom.dialectGroupB || nccom.dialectGfm || nccom.dialectByst ||
                                   nccom.dialectThermal || nccom.dialectAcramat || nccom.dialectWiederman ||
                                   nccom.dialectPulmax;
  return followsDistanceMode && nccom.distanceMode == GCode::absolute && !nccom.typeMg && !nccom.dialectKomo;
}

Point wayToCentre(const LineMarks& marks) {
  const Point way{marks.i ? nccom.i : 0, marks.j ? nccom.j : 0};
  return nccom.dialectTalmor ? withImpliedSigns(way, nccom.position() - nccom.last(), nccom.arcSense()) : way;
}

Point arcCentre(const LineMarks& marks) {
  if (marks.r) return centreFromRadius(nccom.last(), nccom.position(), nccom.r, nccom.arcSense());
  const bool absolute = (marks.i || marks.j) && centresAreAbsolute();
  const Point centre = absolute ? Point{nccom.i, nccom.j} : nccom.last() + wayToCentre(marks);
  return centre.withZ(marks.z ? nccom.lastZ + nccom.z : nccom.lastZ);
}

/// Turns the words of the line into a position, a shift and an arc centre.
void finishLine(Walk& walk) {
  LineMarks& marks = walk.marks;
  if (nccom.dialectGfm && nccom.motionMode == Motion::rapid) nccom.toolChangeFlag = 1;
  keepPosition(marks);
  // The torch controls leave out the G code of a further arc. It is known by its I, or by any height, but not
  // by a J.
  if (nccom.dialectGroupB && nccom.motionMode == Motion::line && (marks.z || marks.i))
    nccom.motionMode = toShort(nccom.arcModeMemory);
  strike(walk);
  if (nccom.unitsCode == GCode::millimetres && CMDL.metricUnits == 0) convertToInches(marks);
  if (nccom.distanceMode == GCode::incremental) addLastPosition(marks);
  moveOrigin(marks);
  settleHeight(marks);
  if (nccom.movesOnArc()) nccom.setCentre(arcCentre(marks));
}

}  // namespace

void Control::prclin(std::string_view line) {
  assignWithReplacements(walk_.text, line);
  beginLine(walk_);
  rewrite(walk_.text);
  while (walk_.position < walk_.text.size()) {
    walk_.wordStart = walk_.position++;
    if (takesNumber(walk_.text[walk_.wordStart])) walk_.number = nexval(walk_.text, walk_.position);
    vocabulary_.obey(walk_);
  }
  if (!walk_.marks.abandoned) finishLine(walk_);
}

}  // namespace dorvinal::textnc
