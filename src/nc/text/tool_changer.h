#pragma once

#include <string_view>
#include <utility>

#include "base/text.h"
#include "tooling/toldfl.h"
#include "tooling/tolint.h"

namespace dorvinal::textnc {

/// Follows which tool is in the machine. Presses name their tools in plain comments, and these are looked up
/// in the library. Routers describe theirs in the +++TOOL comment, and these are looked up in the tool
/// defaults. Torch controls have only one.
class ToolChanger {
 public:
  explicit ToolChanger(ToolLookup defaults) : defaults_(std::move(defaults)) {}

  /// Notes a tool change of the line just obeyed in the first pass.
  void surveyLine();
  /// Settles, between the passes, which tool cuts the contours: the last one of the program.
  void chooseDefault(bool skalar);
  /// Notes what the line just obeyed in the second pass says about the tool.
  void readLine();
  /// Carries out a pending change, as a new path starts.
  void startPath();

  /// The index in the library, or the number that the tool defaults gave; 0 when they have none.
  int current() const { return current_; }
  int pen() const { return pen_; }
  float radius() const { return radius_; }
  /// True when the path is cut by the default tool from the default station.
  bool isDefault() const { return current_ == defaultTool_ && pathStation_ == defaultStation_; }

 private:
  bool hasOneTool() const;
  bool usesDefaults() const;
  int effectiveTool() const;
  std::string_view name() const;
  void takeNamedTool(Reporting reporting);
  void readDescription();
  void lookUpDescription();

  static constexpr float usualDiameter = 0.25F;

  ToolLookup defaults_;
  bool skalar_ = false;
  int current_ = 1, pen_ = 1;
  int defaultTool_ = 1, defaultStation_ = 0;
  int lineStation_ = 0, pathStation_ = 0;
  float diameter_ = usualDiameter, radius_ = usualDiameter / 2;
  Text<12> describedName_{""}, material_{""};
};

}  // namespace dorvinal::textnc
