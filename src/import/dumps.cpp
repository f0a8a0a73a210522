#include "import/dumps.h"

#include "run/messages.h"

namespace dorvinal {

void dgread() { warn("ERROR: NOT BUILT YET: dgread"); }
void dgsort(const SortTables& /*tables*/) { warn("ERROR: NOT BUILT YET: dgsort"); }
void dgcnct() { warn("ERROR: NOT BUILT YET: dgcnct"); }
void dgdpth() { warn("ERROR: NOT BUILT YET: dgdpth"); }

}  // namespace dorvinal
