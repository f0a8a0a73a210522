#pragma once

namespace dorvinal {

/// Gives `newPart` a label as its last shape: the height of its first point and a running letter, as in
/// "12A".
void autotx();

}  // namespace dorvinal
