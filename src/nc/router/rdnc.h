#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads a router, drill or rivet program of the types NC, BFZ, CNC and MCD as cut paths and holes. On a
/// THERMWD machine the files that are numbered on from it belong to the same sheet, and are read too.
Status rdnc(std::string_view path);

}  // namespace dorvinal
