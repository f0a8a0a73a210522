#pragma once

#include <string>
#include <string_view>

#include "parts/pakext.h"
#include "parts/part_finder.h"
#include "platform/output_file.h"

namespace dorvinal {

/// What a part keeps of a name that is too long for it: the end, where the names of a series differ.
std::string_view endOfName(std::string_view name);

/// True when only the part of the largest net area is wanted.
bool keepsLargestPartOnly();

/// What all passes over the parts of one drawing share.
struct PartSource {
  std::string baseName;  ///< What the parts are named after.
  int shapeMark;         ///< 1 when the drawing holds several parts, else 0.
  ExtrasByShape extras;
};

/// One pass over the parts of a drawing, each of which it builds in `newPart`. For every part the caller
/// takes the steps in the order in which they stand here, and may add its own between them.
class PartPass {
 public:
  explicit PartPass(const PartSource& source);

  /// Packs the extras outside every part into `thirdPart`; false when there are none.
  bool packLooseExtras() const;

  /// Moves on to the next part and empties `newPart` for it; false behind the last.
  bool next();
  /// Packs the shapes that lie directly inside the part.
  void packHoles();
  /// Packs the outer shape, names the part and adds the etch marks that the profile asks for.
  void packOuter();
  /// False when only the largest part is wanted and an earlier one was at least as large.
  bool isWanted() const { return wanted_; }
  /// Packs the part's extras into `thirdPart`; false when it has none.
  bool packExtras(std::string_view name) const;

  /// Reports a pass that has found no part.
  void finish() const;

 private:
  void nameThePart() const;

  const PartSource& source_;
  const std::string_view partName_;  // what the parts are named when nothing names them otherwise
  PartFinder finder_;
  int outer_ = 0;
  float holesArea_ = 0;
  float largestNetArea_ = -1;  // none yet
  bool wanted_ = true;
};

/// Reshapes the outline of `newPart` as the settings ask. Its measures stay as they were.
void processOutline();

/// Writes `newPart` or, in wide-line mode, the outline of each of its segments.
void writeFinishedPart(OutputFile& file);

}  // namespace dorvinal
