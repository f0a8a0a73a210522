#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads the plies of a CPD file into the entity store. Under a site profile the pieces are labelled and
/// laid out on a grid. A units setting changes `CMDL.scaleFactor`.
Status rdcpd(std::string_view path);

/// The colour number of a text "red,green,blue"; -1 for a colour outside the palette.
int cpdcol(std::string_view text);

}  // namespace dorvinal
