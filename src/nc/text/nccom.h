#pragma once

#include <cstdint>

#include "base/point.h"
#include "base/text.h"
#include "base/units.h"

namespace dorvinal {

/// The values of `NcState::motionMode`.
struct Motion {
  static constexpr int rapid = 0, line = 1, clockwise = 2, counterClockwise = 3;
};

/// The G codes that the modal groups of `NcState` are compared with.
struct GCode {
  static constexpr int planeXy = 17;
  static constexpr int inches = 20, millimetres = 21;
  static constexpr int inchScale = 70, millimetreScale = 71;
  static constexpr int noRadiusCompensation = 40, noLengthCompensation = 49;
  static constexpr int firstWorkOffset = 54;
  static constexpr int noCycle = 80, drillCycle = 81;
  static constexpr int absolute = 90, incremental = 91;
};

/// The control of the machine whose program is being read. The `dialect` switches follow the program's FORM
/// comment and the `type` switches the input type code; several can be on at once.
struct NcState {
  // The last G code of each modal group.
  std::int16_t motionMode, planeCode, unitsCode, radiusCompCode, lengthCompCode, cycleCode, distanceMode,
      workOffsetCode;
  float x, y, z;  ///< The programmed position. The height decides whether the tool cuts.
  float i, j, k, r, feed;
  float shiftX, shiftY, shiftZ;     ///< Added to every programmed point.
  float lastX, lastY, lastZ;        ///< The position at the start of the line.
  float centreX, centreY, centreZ;  ///< Of the line's arc, before the shift.
  std::int32_t activeTool;          ///< The T word.
  std::int32_t hWord, dWord, lineNumber, sWord;
  std::int32_t previousTool;   ///< `activeTool` at the start of the line.
  std::int32_t dialectGroupA;  ///< Lasers and their like, which switch the beam by G codes and P words.
  std::int32_t dialectGroupB;  ///< Torch controls, whose arcs are not modal.
  std::int32_t controlFamily;  ///< 1 or 2: which way round the M codes of group B work.
  std::int32_t arcModeMemory;  ///< The motion of the last arc.
  std::int32_t dialectGfm, dialectLtec, dialectWhitney;
  std::int32_t punchPending;   ///< The next positioned move is a hit.
  std::int32_t punchNextLine;  ///< The same from the next line on.
  std::int32_t toolChangePending, commentSeen;
  Text<80> lastCommentKey;
  std::int32_t dialectThermwood;
  std::int32_t toolChangeFlag;  ///< The line breaks the cut path.
  std::int32_t dialectTalmor, dialectPedi, dialectOnsrud, dialectMg, typeMg, dialectByst;
  float hitAngle;
  std::int32_t firstPassFlag;
  std::int32_t dialectWhitney647, dialectThermwoodSuper, dialectTrumpf, dialectHeian, dialectHuffman, typeGfm;
  std::int32_t copyNumber;  ///< Of the conditional lines of `typeGfm`.
  std::int32_t dialectKomo, dialectTc260;
  std::int32_t nextHitCovered;
  std::int32_t dialectFlow, dialectThermal, dialectShoda;
  std::int32_t geometryEnabled;  ///< SHODA and MULTI cut only while it is set.
  std::int32_t dialectTrumpf600, dialectTanaka, dialectAcramat, dialectFinnpower, dialectMulti, dialectApelio;
  std::int32_t typeGfms, typeMgn, dialectFinl, dialectWiederman, typeGfml, dialectPulmax, dialectFarley;
  std::int32_t cycleEndNextLine;  ///< The drill cycle ends, and the tool rises, with the next line.
  std::int32_t typeGfma;

  Point position() const { return {x, y, z}; }
  Point last() const { return {lastX, lastY, lastZ}; }
  Point shift() const { return {shiftX, shiftY, shiftZ}; }
  Point centre() const { return {centreX, centreY, centreZ}; }
  void setPosition(Point p) { x = p.x, y = p.y, z = p.z; }
  void setLast(Point p) { lastX = p.x, lastY = p.y, lastZ = p.z; }
  void setShift(Point p) { shiftX = p.x, shiftY = p.y, shiftZ = p.z; }
  void setCentre(Point p) { centreX = p.x, centreY = p.y, centreZ = p.z; }

  bool movesOnArc() const {
    return motionMode == Motion::clockwise || motionMode == Motion::counterClockwise;
  }
  Sense arcSense() const {
    return motionMode == Motion::clockwise ? Sense::Clockwise : Sense::CounterClockwise;
  }

  /// True for the punch presses, whose tools come from the library by name.
  bool isPress() const { return dialectWhitney || isPressOtherThanWhitney(); }
  /// The same, without WHITNEY.
  bool isPressOtherThanWhitney() const {
    return dialectTc260 || dialectTrumpf600 || dialectFinnpower || dialectApelio || dialectFinl ||
           dialectWiederman || dialectPulmax || dialectFarley;
  }
  /// True for the routers that know their tools by the station in the +++TOOL comment.
  bool isStationRouter() const {
    return dialectThermwood || dialectTalmor || dialectThermal || dialectAcramat;
  }
  /// True for the routers that cut only while their spindle runs.
  bool isSpindleRouter() const { return dialectShoda || dialectMulti; }
};

extern "C" NcState nccom;

/// One of the switches of `nccom`.
using NcSwitch = std::int32_t NcState::*;

}  // namespace dorvinal
