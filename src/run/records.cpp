/*
 * Defines the global records that the library shares with its host and pins their sizes and chosen
 * offsets at compile time, so that a field that grows or shrinks stops the build.
 */
#include <cstddef>
#include <type_traits>

#include "run/host.h"
#include "run/settings.h"

namespace dorvinal {

Settings CMDL;
HostData DVDATA;
Text<64> PRG_ID;

// Hosts in other languages address these records by offset.
static_assert(std::is_standard_layout_v<Settings> && std::is_trivial_v<Settings>);
static_assert(sizeof(Settings) == 36568);
static_assert(offsetof(Settings, searchDirectories) == 1040);
// The four paths take 4 x 260 = 1040 bytes, the 400 directories of 80 bytes another 32000, and two
// integers 8 more.
static_assert(offsetof(Settings, inputTypeCode) == 33048);
static_assert(offsetof(Settings, warningFlag) == 33064);
static_assert(offsetof(Settings, compressionTolerances) == 33616);
static_assert(offsetof(Settings, batchLine) == 33712);
static_assert(offsetof(Settings, optionWord) == 34768);
static_assert(offsetof(Settings, scaleFactor) == 34824);
static_assert(offsetof(Settings, transform) == 35108);
static_assert(offsetof(Settings, userName) == 35724);
static_assert(offsetof(Settings, partLabels) == 36564);

static_assert(sizeof(HostData) == 1332);
static_assert(offsetof(HostData, message) == 4);
static_assert(offsetof(HostData, hostDirectory) == 1028);
static_assert(offsetof(HostData, userName) == 1288);

static_assert(sizeof(PRG_ID) == 64);

}  // namespace dorvinal
