#pragma once

#include <string_view>

#include "run/settings.h"

namespace dorvinal::host {

/// A field of `CMDL` that can be written by name.
struct Field {
  std::string_view name;
  std::size_t size;
  /// Stores a value given as text, a table's entries separated by commas. False when it does not suit.
  bool (*assign)(Settings& settings, std::string_view value);
};

/// Null when `CMDL` has no such field.
const Field* findField(std::string_view name);

}  // namespace dorvinal::host
