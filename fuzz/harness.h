#pragma once

#include "case.h"

namespace dorvinal::fuzz {

/// Runs the real batch on a case, from fresh records and in an empty temporary directory, and gives the
/// batch's status. An internal error aborts, and so does a file written or deleted outside that directory.
int run(const Case& input);

}  // namespace dorvinal::fuzz
