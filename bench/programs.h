#pragma once

#include <span>
#include <string>
#include <string_view>

#include "drawings.h"

namespace dorvinal::bench {

/// A format that follows each contour from point to point. In its patterns, `{x}` and `{y}` stand for the
/// point that is reached, `{i}` and `{j}` for the step from an arc's start to its centre, and `{u}` and `{v}`
/// for that centre.
struct Syntax {
  std::string_view code;  ///< The input type.
  std::string_view head, start, line;
  std::string_view arc;  ///< Empty for a format that gets chords.
  std::string_view end, tail;
  bool inThousandths = false;
};

/// The formats of this kind that the library reads.
std::span<const Syntax> syntaxes();

/// The contours of a drawing, shuffled.
std::string programFile(const Drawing& drawing, const Syntax& syntax);

/// The tools that the NC programs ask for.
extern const std::string_view toolLibrary;

/// A list of grating panels, in blocks of ten.
std::string panelList(int panels);

}  // namespace dorvinal::bench
