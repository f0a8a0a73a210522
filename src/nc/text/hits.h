#pragma once

namespace dorvinal::textnc {

/// Loads the outlines of the hits in `cmpunc`, at the end of a program.
void loadHits(int style);

}  // namespace dorvinal::textnc
