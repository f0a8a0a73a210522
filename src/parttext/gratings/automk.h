#pragma once

namespace dorvinal {

/// Gives the turned `newPart` a new first shape: a small corner where its first cross rod meets its first
/// bearing bar, by a grating record of `pelva`.
void automk(int record);

}  // namespace dorvinal
