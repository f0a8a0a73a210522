#pragma once

#include <optional>
#include <string>

#include "nc/apt/libptr.h"
#include "nc/apt/redapt.h"

// What is drawn only when the whole program has been read.

namespace dorvinal::apt {

/// The text that names the part and its material, gathered from several statements.
class PartText {
 public:
  /// Takes the two names from the fixed columns of a PARTNO statement.
  void takeNames(const Statement& statement);
  /// Takes the type or the gage from a PPRINT statement that gives one.
  void takeMaterial(const Statement& statement);
  /// Loads the text at the origin. A material that is not complete warns.
  void load() const;

 private:
  std::string name_, suffix_;
  std::optional<std::string> type_, gage_;
};

/// Puts a point wherever one open path ends and another begins.
void markJoints();

/// Draws the outline of every hit in `cmpunc`, which holds the program's tool numbers, and a cross on it.
void drawHits(const ToolNumbers& tools);

}  // namespace dorvinal::apt
