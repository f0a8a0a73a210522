#pragma once

#include <optional>
#include <string_view>

#include "nc/router/axes.h"
#include "nc/router/codes.h"
#include "nc/router/flavour.h"
#include "nc/router/paths.h"
#include "nc/router/program.h"
#include "nc/router/tool_slots.h"
#include "tooling/toldfl.h"

namespace dorvinal::router {

/// Does what the machine's control would do with a program, and loads the paths and holes that it makes.
/// Its state carries over from one program to the next.
class Control {
 public:
  Control(const Flavour& flavour, ToolLookup tools);

  /// Runs a program and closes its last path.
  void run(Program& program);

  /// The flavour, with what the programs have changed of it.
  const Flavour& flavour() const { return flavour_; }
  /// The style of what is loaded.
  int style() const { return style_; }
  /// The paths so far.
  Paths& paths() { return paths_; }

 private:
  void setUp(const Program& program);
  void runLine();
  void takeSetting(std::string_view line);
  void runG(int code, std::string_view line);
  void runT(int number);
  void runM(int code, std::string_view line);
  void lower();
  void applyDrillMode(bool positioned);
  void drillHole() const;
  void cut();
  void closePath(int lineKind, bool alwaysCloses = false);

  unsigned traits() const;
  float safeHeight() const { return flavour_.cuttingLevel + 1; }
  bool isDown() const { return axes_.end().z <= flavour_.cuttingLevel; }
  int pathKind() const;
  int lastPathKind() const;
  int holeKind() const;

  Flavour flavour_;
  ToolLookup tools_;
  ToolSlots slots_;
  Block block_;
  Axes axes_;
  Paths paths_;
  std::optional<Sense> turn_;  // nothing for straight moves
  int style_;
  bool flipsY_ = false;
  bool rearMedia_ = false;
  bool routing_ = false;   // moves with the tool down make a path
  bool drilling_ = false;  // positions make holes
  bool holeHere_ = false;
};

}  // namespace dorvinal::router
