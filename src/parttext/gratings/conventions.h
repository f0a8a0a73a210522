#pragma once

#include <optional>
#include <string_view>

#include "parttext/field.h"

// How the sites that cut gratings find out what a part is. Each convention turns `newPart` and describes it.

namespace dorvinal::gratings {

using parttext::Field;

/// What the part list says about a grating.
struct Match {
  Field mark, material, quantity;
  /// For the nesting program, with ";" between them: whether the part has a leading and a trailing edge,
  /// its two end gages, its span, whether a bar runs along its top and its bottom, and what a site adds.
  Field edges;
  std::optional<Field> shortName;  ///< Where it is not the mark.
  std::string_view rotation = "0.0";
};

/// The label is the key of a panel record. `material` stands unless the drawing names its grating type.
Match byPanelRecord(std::string_view label, const Field& material);
/// The label is the piece mark of a grating record.
Match byGratingRecord(std::string_view label);
/// The label is the mark of a piece of the quote; a piece without one answers to the running number.
Match byQuotedPiece(std::string_view label, std::string_view runningNumber);
/// A marker gives the direction, and the nearest note the material.
Match byMarker(std::string_view label);
/// The same, with the part's centre moved to the origin.
Match centredByMarker(std::string_view label);
/// The same, but a text gives the direction, and the drawn rods and bars give the gages.
Match centredByDrawnBars(std::string_view label);

}  // namespace dorvinal::gratings
