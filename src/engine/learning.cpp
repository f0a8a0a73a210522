#include "engine/learning.h"

#include "run/messages.h"

namespace dorvinal {

Status lrnint(std::string_view /*file*/) { return fail("ERROR: NOT BUILT YET: lrnint"); }

void updlrn(std::string_view /*partFile*/) { warn("ERROR: NOT BUILT YET: updlrn"); }

void lrnfin() { warn("ERROR: NOT BUILT YET: lrnfin"); }

}  // namespace dorvinal
