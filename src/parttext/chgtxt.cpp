#include "parttext/chgtxt.h"

#include "run/messages.h"

namespace dorvinal {

std::string chgtxt(std::string_view /*partText*/, std::string& partName, Text<16>& /*shortName*/,
                   int& /*runningNumber*/) {
  warn("ERROR: NOT BUILT YET: chgtxt");
  return partName;
}

}  // namespace dorvinal
