#pragma once

namespace dorvinal {

/// What the machine file says to the run.
enum class MachineCheck { Passed, Unreadable, OtherMachine };

/// Loads the machine file and compares its name with `CMDL.machineName`; a run without that name passes.
MachineCheck checkMachine();

/// Loads the site's tables that the settings call for. It goes by the input type code as it was given.
/// A table that fails warns, and the run goes on.
void loadSetupTables();

}  // namespace dorvinal
