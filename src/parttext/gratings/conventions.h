#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the sites that cut gratings find out what a part is. Each convention turns `newPart` and describes it.

namespace dorvinal::gratings {

/// What the part list says about a grating. Every text enters the line exactly as it stands here.
struct Listing {
  std::string mark, material, quantity;
  /// For the nesting program, with ";" between them: whether the part has a leading and a trailing edge,
  /// its two end gages, its span, whether a bar runs along its top and its bottom, and what a site adds.
  std::string edges;
  std::optional<std::string> shortName;  ///< Where it is not the mark.
  std::string_view rotation = "0.0";
};

/// The label is the key of a panel record. `material` stands unless the drawing names its grating type.
Listing matchPanelRecord(std::string_view label, std::string_view material);
/// The label is the piece mark of a grating record.
Listing matchGratingRecord(std::string_view label);
/// The label is the mark of a piece of the quote; a piece without one answers to the running number.
Listing matchQuotedPiece(std::string_view label, int runningNumber);
/// A marker gives the direction, and the nearest note the material.
Listing alignByMarker(std::string_view label);
/// The same, with the part's centre moved to the origin.
Listing centreByMarker(std::string_view label);
/// The same, but a text gives the direction, and the drawn rods and bars give the gages.
Listing centreByDrawnBars(std::string_view label);

}  // namespace dorvinal::gratings
