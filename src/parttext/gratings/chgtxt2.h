#pragma once

#include <string>

#include "parttext/listing.h"

namespace dorvinal {

/// Matches a grating part with its record, turns and marks it, and gives its list line.
std::string chgtxt2(parttext::Listing& part);

}  // namespace dorvinal
