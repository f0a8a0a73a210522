#pragma once

#include "../run/host.h"
#include "../run/settings.h"

// For a host that needs more than the options offer: fill `PRG_ID` and `DVDATA`, call `CMDLIN`, write any
// field of `CMDL`, and then call these three in turn.

namespace dorvinal {
extern "C" {

/// Starts a run: opens its logs and clears the warning flag.
void INIT_DV();
/// Works through the batch. Gives the status of the first entry that failed, or 0. It never throws.
int DORVINAL();
/// Ends a run and closes its logs.
void KILL_DV();
}
}  // namespace dorvinal
