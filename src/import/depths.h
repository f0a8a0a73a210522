#pragma once

namespace dorvinal {

/// Measures the shapes, and gives each shape and each extra its father and the shapes their order. A shape at
/// an even depth is the outline of a part, and one at an odd depth a hole or a feature of its father.
/// In layer mode it only groups the shapes by line kind.
void depths();

}  // namespace dorvinal
