#pragma once

#include <string_view>

#include "base/list.h"
#include "nc/router/flavour.h"

namespace dorvinal::router {

/// The tool in one of the machine's slots.
struct Slot {
  bool isRouter = false;  ///< It cuts paths; otherwise it drills holes.
  int libraryIndex = 0;   ///< 0 for none.
  float diameter = 0;
  int pen = 0;
};

/// The slots of the machine, numbered from 1, and the one in use. Any other number is an empty slot.
class ToolSlots {
 public:
  /// Fills the slots up to the router's with the tools of a list, whose names are separated by "/". A name
  /// that the library lacks warns.
  void fill(const Flavour& flavour, std::string_view toolList);

  /// Changes to a slot.
  void select(int number) { number_ = number; }
  /// The number of the slot in use.
  int number() const { return number_; }
  /// What is in the slot in use.
  Slot current() const { return exists() ? slots_[number_ - 1] : Slot{}; }

  /// Gives the slot in use another pen.
  void setPen(int pen);
  /// Puts the drill that a message to the operator asks for, if any, into the slot in use.
  void mountDrill(std::string_view message);

 private:
  static constexpr int capacity = 2000;

  bool exists() const { return number_ >= 1 && number_ <= capacity; }

  List<Slot> slots_ = List<Slot>(capacity);
  int number_ = 0;
};

}  // namespace dorvinal::router
