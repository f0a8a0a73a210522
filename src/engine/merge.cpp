#include "engine/merge.h"

#include "run/messages.h"

namespace dorvinal {

Status merfil(std::string_view /*partFile*/) { return fail("ERROR: NOT BUILT YET: merfil"); }

Status addfil(std::string_view /*batchLine*/, std::string_view /*partFile*/) {
  return fail("ERROR: NOT BUILT YET: addfil");
}

}  // namespace dorvinal
