#include "run/host.h"

namespace dorvinal {

int OnDVMsg() { return 0; }

void MyDVEvt(const char* /*code*/) {}

int SetTitle() { return 0; }

}  // namespace dorvinal
