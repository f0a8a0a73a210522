#pragma once

#include <optional>

namespace dorvinal {

/// What becomes of the text that labels a part. As it starts, a rule only reads the text.
struct LabelRule {
  enum Switch : unsigned {
    FirstTokenOnly = 1U << 0,  ///< The text is cut down to the length of one token.
    Demote = 1U << 1,          ///< It becomes an extra, or is blanked out.
    Frame = 1U << 2,           ///< A rectangle of the label's size takes its place.
    ControlMark = 1U << 3,     ///< A two-byte symbol takes the place of its characters.
    Fit = 1U << 4,             ///< It is sized and moved to a free place.
    Rotate = 1U << 5,          ///< Eight directions are tried for that.
    LargeHeight = 1U << 6,     ///< Its default sizes are larger.
  };

  unsigned switches = 0;
  float widthFactor = 1;   ///< The label's length or, without a height, the scale of the default size.
  int tries = 1;           ///< How many sizes are tried; a negative number is the label's colour instead.
  float labelHeight = 0;   ///< 0 for the default size.
  float shrinkFactor = 1;  ///< Scales the later tries. Above 1, the first direction that fits is taken.
  char delimiter = ';';

  bool has(Switch which) const { return (switches & which) != 0; }
};

/// True when the input is a file of plies in the CPD format.
bool isCpdInput();

/// The rule of the run's kind, input type and units; nothing when its labels are not searched for.
std::optional<LabelRule> labelRule();

}  // namespace dorvinal
