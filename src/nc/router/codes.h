#pragma once

#include <optional>

// What the G and M codes mean to each flavour.

namespace dorvinal::router {

/// What a G code does.
enum class Preparation {
  Nothing,
  SetMotion,
  SetCentreMode,
  Inches,
  Millimetres,
  Absolute,
  Incremental,
  Stay,         ///< The line's numbers are no coordinates.
  Rename,       ///< The present position gets the line's coordinates.
  ClearOffset,  ///< Undoes that, and stays.
  Lift,
  Park,  ///< The router leaves the sheet until the next tool is called.
  StartDrilling,
  StopDrilling,
};

/// What an M code does.
enum class Command {
  Nothing,
  SelectDrill,  ///< Changes to the drill in a slot.
  Drill,        ///< The same, and drills a hole.
  Cut,          ///< Takes up the router.
  StartSpindle,
  StopSpindle,
  StopDrilling,
  PutToolAway,
  Lower,
  RaiseDrill,
  RaiseRouter,
  ClosePath,
  SavePosition,
  RestorePosition,
};

/// An M code's command, with the slot for those that take a drill.
struct Order {
  Command command;
  int slot = 0;
};

/// The meaning of a G code under the traits that hold; nothing for an unknown code.
std::optional<Preparation> meaningOfG(int code, unsigned traits);
/// The same for an M code.
std::optional<Order> meaningOfM(int code, unsigned traits);

}  // namespace dorvinal::router
