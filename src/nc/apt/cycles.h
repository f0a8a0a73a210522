#pragma once

#include "base/codes.h"
#include "nc/apt/redapt.h"

// While a cycle is active a move cuts nothing: it leaves a symbol of what the machine does at that point.

namespace dorvinal::apt {

/// What the last CYCLE statement asked for.
struct Cycle {
  enum class Kind { Off, Drill, Tap, Pocket, Mark };

  Kind kind = Kind::Off;
  float markCode = 0;                    ///< Tells the marking cycles apart, as the height of their circles.
  float p2 = 0, p3 = 0, p4 = 0, p5 = 0;  ///< The statement's second to fifth value.

  /// The cycle of a statement. An unknown word switches cycles off.
  static Cycle from(Values arguments);

  /// The height of the circle of a drilled hole.
  float drillHeight() const;
};

/// The stroke across a drilled hole, which slopes from the height of the move to that of the circle.
void drawDrillTick(Point at, float toolWidth, float circleHeight, int style);
/// A circle with a stroke that shows the direction of the mark.
void drawMark(Point at, const Cycle& cycle, Attributes attributes);
/// A point.
void drawTap(Point at, Attributes attributes);
/// A circle with a cross.
void drawPocket(Point at, const Cycle& cycle, Attributes attributes);

/// The attributes of the strokes that go with a symbol.
constexpr Attributes tickAttributes(int style) { return {LineKind::extra, 15, style}; }

}  // namespace dorvinal::apt
