/*
 * Loads the setup tables that a run needs, chosen by the input type, the input kind and the
 * tooling option, and checks the machine file against the machine asked for. The choices depend on
 * `CMDL`, so it must be filled before either function is called.
 */
#include "engine/setup_files.h"

#include <string>

#include "foundation/text/text.h"
#include "run/environment.h"
#include "run/messages.h"
#include "run/settings.h"
#include "setup/asmint.h"
#include "setup/cp1int.h"
#include "setup/dflint.h"
#include "setup/mchint.h"
#include "tooling/tolint.h"

namespace dorvinal {
namespace {

// Values of `CMDL.inputKind`. All from `firstMarkingKind` down mark their parts, most of them as the
// assembly file says.
constexpr int firstMarkingKind = -1000;
constexpr int marksFromPartMarkFile = -1001;
constexpr int marksWithoutTable = -1002;

// The kinds count downwards, so -1000, -1001 and -1002 all mark, though -1002 loads no table.
bool marksParts() { return CMDL.inputKind <= firstMarkingKind; }

bool needsToolLibrary() {
  return CMDL.autoTooling != 0 || marksParts() ||
         CMDL.inputTypeCode.is("661", "260", "600", "ASC", "asc", "LIB", "lib", "FIN", "fin", "WIE", "wie",
                               "APE", "ape", "FAR", "far", "PUL", "pul", "APTE");
}

std::string partMarkFile() {
  return CMDL.userName == noUser ? "PARTMARK.DAT" : join("PARTMARK.", CMDL.userName.trimmed());
}

void loadMarkTable() {
  casm.count = 0;
  const Status status = CMDL.inputKind == marksFromPartMarkFile ? prtint(setupPath(partMarkFile()))
                                                                : asmint(setupPath("PRTASMBY.DAT"));
  // A table that cannot be read only raises the warning flag, and the run goes on with the entries
  // that `casm` then holds.
  if (status != Status::Ok) setWarningFlag();
  casm.sort();
}

}  // namespace

MachineCheck checkMachine() {
  // Without a machine name nothing is compared, and the machine file need not even exist.
  if (CMDL.machineName.isBlank()) return MachineCheck::Passed;
  if (mchint(setupPath("MACHTOOL.DAT")) != Status::Ok) return MachineCheck::Unreadable;
  const bool matches = cmach.machineName == CMDL.machineName || wmatch(CMDL.machineName, cmach.machineName);
  return matches ? MachineCheck::Passed : MachineCheck::OtherMachine;
}

void loadSetupTables() {
  if (needsToolLibrary()) tolint(setupPath("TOOLMAN.DAT"));
  if (marksParts() && CMDL.inputKind != marksWithoutTable) loadMarkTable();
  if (CMDL.inputTypeCode.is("CUP", "cup")) {
    cp1int(setupPath("SUCTION.DAT"));
    cp2int(setupPath("SUCTIONS.DAT"));
  }
  if (needsNestingDefaults()) dflint(workPath("NESTDFLT.DAT"));
}

}  // namespace dorvinal
