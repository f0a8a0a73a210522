/*
 * Warns, then returns `fiveAndRotation` without setting any column itself.
 */
#include "parttext/chgtxt2.h"

#include "run/messages.h"

namespace dorvinal {

std::string chgtxt2(parttext::Listing& part) {
  warn("ERROR: NOT BUILT YET: chgtxt2");
  return part.fiveAndRotation();
}

}  // namespace dorvinal
