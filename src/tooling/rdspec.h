#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/point_list.h"
#include "tooling/tolint.h"

namespace dorvinal {

/// The outline of a special tool at a hit.
struct SpecialOutline {
  PointList rows;  ///< Just the hit's point when the outline was not found.
  bool found;
};

/// The outlines that tools keep in part files of their own, named after their ids. Each file is read once,
/// so an object must not outlive its input file: the next entry of the batch may rewrite an outline.
class SpecialOutlines {
 public:
  /// A tool's outline, turned by an angle in degrees and moved to the hit. A missing file sets the warning
  /// flag even when silent. Reading a file overwrites `newPart`.
  SpecialOutline rdspec(std::string_view toolId, float angle, Point hit, Reporting reporting);

 private:
  struct Stored {
    bool opened = false;
    PointList rows;  ///< Empty when the file holds no workpiece.
  };

  static Stored read(std::string_view toolId);

  std::map<std::string, Stored, std::less<>> outlines_;
};

}  // namespace dorvinal
