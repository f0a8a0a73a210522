#pragma once

#include <optional>

#include "readers/common/polyline_builder.h"

namespace dorvinal {

/// The attributes of the pieces of a tool path.
struct ToolPathAttributes {
  Attributes leadIn, body;
  std::optional<Attributes> leadOut;  ///< Without them the last element stays in the body.
};

/// Loads a path that was collected from its first vertex on, and leaves the builder empty. The first element
/// is loaded by itself, and so is the last unless the rest is closed. With `CMDL.geometryBit1` the leads are
/// sought by their geometry instead, and dropped.
void loadToolPath(PolylineBuilder& path, const ToolPathAttributes& attributes);

}  // namespace dorvinal
