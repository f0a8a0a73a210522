/*
 * Builds file names from the directories and user name that the host or the run settings supply.
 * For user U1, `getwkd` looks for `workdir.U1` through `getnam`, which falls back on the directory
 * from `getftd`.
 */
#include "run/environment.h"

#include "platform/files.h"
#include "run/host.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {

std::string getftd() {
  if (const std::string_view given = DVDATA.hostDirectory.trimmed(); !given.empty())
    return std::string(given);
  // Set here directly and not through `warn`, so no log line is written and no hook called.
  setWarningFlag();
  storeHostMessage("GETFTD: defaulting to C:\\tmp");
  return "C:\\tmp";
}

std::string getusr() { return std::string(DVDATA.userName.isBlank() ? noUser : DVDATA.userName.trimmed()); }

std::string getwkd() { return getnam("workdir." + getusr()); }

std::string geterr(std::string_view base) {
  const std::string user = getusr();
  // Base RUN and user U1 end in RUN.U1.ERR.
  return user == noUser ? join(base, ".ERR") : join(getftd(), '/', base, '.', user, ".ERR");
}

std::string getnam(std::string_view base) {
  return fileExists(trimmed(base)) ? std::string(base) : join(getftd(), '/', base);
}

int mnargs() { return 1; }

Argument mgetarg(int /*number*/) { return {"", 1}; }

std::string workPath(std::string_view name) { return join(CMDL.workDirectory.trimmed(), '/', name); }

std::string setupPath(std::string_view name) {
  return CMDL.machineSubdirectory != 0 ? workPath(join(CMDL.machineName.trimmed(), '/', name))
                                       : workPath(name);
}

}  // namespace dorvinal
