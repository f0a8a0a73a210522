#include "output/tvs2cad.h"

#include "run/messages.h"

namespace dorvinal {

Export tvs2cad(std::string_view) { return {fail("ERROR: NOT BUILT YET: tvs2cad"), {}}; }

}  // namespace dorvinal
