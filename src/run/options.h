#pragma once

#include "run/settings.h"

namespace dorvinal {

/// The bits of `CMDL.optionWord`, by number.
enum class Option {
  DropZeroLength = 0,
  DropLeadingTail = 1,
  StyleForLineKind = 2,
  AllContours = 3,
  DropTexts = 4,
  DropSmallShapes = 5,
  NoChaining = 6,
  NoNesting = 7,
  ChainPoints = 8,
  ContoursFromLayers11And13 = 9,
  Quiet = 10,  ///< No repairs, and no reports of open shapes and duplicates.
  LineKindFromColour = 11,
  ChainWithinKind = 12,
  ExchangeLayerAndColour = 13,
  LineKindFromStyle = 14,
  NestOnlyWholeBoxes = 15,
  InvertToolOffset = 16,
  RestylePolylines = 17,
  KeepHighLevels = 18,   ///< IGES levels above 7 stay what they are.
  KeepStrayShapes = 19,  ///< Points and texts that lie in no outline are written too.
  ChainOnlyContours = 20,
  UpperCaseTexts = 21,
  GatherAttributes = 22,
  StopAtClosure = 23,
  QuietPartOutput = 24,  ///< No reports of multiple parts and small shapes.
  ChainWithinBlock = 25,
  NestWithinBlock = 26,
  ChainWithinColour = 27,
  Monochrome = 28,
};

/// The bits of `CMDL.mapMode`: when the map files apply.
struct MapMode {
  static constexpr int onImport = 1;
  static constexpr int onExport = 2;
};

constexpr int bitOf(Option which) { return 1 << static_cast<int>(which); }

/// A negative word has no option set.
inline bool option(Option which) { return CMDL.optionWord >= 0 && (CMDL.optionWord & bitOf(which)) != 0; }

/// Adds the option's value to the word unless the option is set.
inline void addOption(Option which) {
  if (!option(which)) CMDL.optionWord += bitOf(which);
}

}  // namespace dorvinal
