#pragma once

#include <optional>
#include <string_view>

#include "partmodel/part_model.h"

namespace dorvinal {

/// Appends a shape of `conlis` to `newPart`, closing the gaps of its chain, and gives its number there;
/// nothing when it left no segment. In extension-data mode a label text becomes the part's name and its
/// extension items instead. The shape is not measured.
std::optional<int> pakshp(int shape, ShapeLinks links);

/// Appends a text to the extension items: its length, then its characters four to a word.
void paknam(std::string_view text, ExtensionItems& extension);

/// True when a label text has named `newPart`.
bool isNamedByLabel();

}  // namespace dorvinal
