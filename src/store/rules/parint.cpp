#include "store/rules/parint.h"

#include "run/messages.h"

namespace dorvinal {

void parint(std::string_view /*ruleFile*/, std::string_view /*ruleText*/, int pass) {
  if (pass != 0) warn("ERROR: NOT BUILT YET: parint");
}

}  // namespace dorvinal
