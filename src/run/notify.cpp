/*
 * Calls the host's hooks by name, handing `hostFunction` the library's own do-nothing version
 * along with each name.
 */
#include "run/notify.h"

#include "platform/host_functions.h"
#include "run/host.h"

namespace dorvinal {

void notifyMessage() { hostFunction("OnDVMsg", &OnDVMsg)(); }

void notifyProgress(Progress point) {
  const char code[] = {static_cast<char>(point), '\0'};
  hostFunction("MyDVEvt", &MyDVEvt)(code);
}

void notifyTitle() { hostFunction("SetTitle", &SetTitle)(); }

}  // namespace dorvinal
