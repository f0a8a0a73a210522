/*
 * Puts the run settings in `CMDL` at their starting values. `CMDLIN` calls `setDefaults`, which
 * asks `getwkd` for the name of the hand-over file, takes that file's first line as the work
 * directory and then sets the names and, after them, the numbers. If the file cannot be opened or
 * read, a failure status is returned with neither step done.
 */
#include "platform/input_file.h"
#include "run/environment.h"
#include "run/messages.h"
#include "run/options.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

/// The fields that every run starts at 0. Those named nowhere here last from run to run on purpose.
constexpr std::int32_t Settings::* zeroByDefault[] = {
    &Settings::typeCounter,
    &Settings::diagnosticLevel,
    &Settings::listMode,
    &Settings::warningFlag,
    &Settings::allToSplines,
    &Settings::extensionDataMode,
    &Settings::duplicateCount,
    &Settings::dropZeroLength,
    &Settings::geometryBit1,
    &Settings::largestPartMode,
    &Settings::mirrorX,
    &Settings::automateMode,
    &Settings::autoTooling,
    &Settings::compressArcs,
    &Settings::partsToOutputDirectory,
    &Settings::dxfBlockMode,
    &Settings::geometryBit2,
    &Settings::optionWord,
    &Settings::metricUnits,
    &Settings::duplicateBeforeCompress,
    &Settings::inputKind,
    &Settings::perUserFiles,
    &Settings::acknowledge,
    &Settings::smoothingFeatures,
    &Settings::blockNameOrder,
    &Settings::threeDMode,
    &Settings::layerMode,
    &Settings::skipLastPart,
    &Settings::machineSubdirectory,
    &Settings::mergeEnabled,
    &Settings::mergeMode,
    &Settings::outputFilterA,
    &Settings::exportArcsToSplines,
    &Settings::wideLineMode,
    &Settings::textAsStrokes,
    &Settings::partLabels,
};

void setDefaultNames(std::string_view workDirectory) {
  CMDL.workDirectory = workDirectory;
  CMDL.outputDirectory = workDirectory;
  CMDL.batchListFile = "cdl2tvs.cdl";
  CMDL.fontFile = getftd() + "/SIMPLE.KFT";
  // A bare name, unlike the font file's: `vworld` trims it and hands it on without adding a
  // directory.
  CMDL.calibrationFile = "CALIB.DAT";
  CMDL.inputTypeCode = "tvs";
  CMDL.outputTypeCode = "tvs";
  CMDL.batchSelectValue = "Yes";
  CMDL.mapExtension = "MAP";
  // Emptied because `CMDL` outlives a run; a name from the last one would otherwise still be
  // there.
  CMDL.learningFile = CMDL.mergeTarget = "";
  CMDL.machineName = CMDL.etchToolName = "";
  CMDL.ruleFile = CMDL.gridFile = CMDL.mergeScratch = CMDL.ncTextReplacements = "";
}

void setDefaultNumbers() {
  // The table holds member pointers, so an entry added there is cleared here with no other change.
  // `warningFlag` is among them, which also lowers a flag that `getftd` raised while the names
  // were set.
  for (const auto field : zeroByDefault) CMDL.*field = 0;
  CMDL.rasterDpi = 150;
  CMDL.rasterPageSize = {8, 10};
  CMDL.compressionTolerances = {0.01F, 0.01F, 0.01F, 0.01F};
  CMDL.compressOnImport = 1;
  CMDL.smoothingLimits = {0, 0};
  CMDL.batchNameColumn = 1;
  CMDL.batchSelectColumn = 11;
  CMDL.scaleFactor = CMDL.baseScale = 1;
  CMDL.textScale = {1, 1};
  CMDL.transform = {};
  CMDL.leadInMode = -1;
  CMDL.outputFilterB = -1;
  CMDL.mapMode = MapMode::onImport;
}

Status setDefaults() {
  const std::string handOverFile = getwkd();
  CMDL.userName = getusr();

  std::optional<InputFile> file = InputFile::open(handOverFile);
  if (!file) return fail("ERROR: CAN NOT OPEN WORK DIRECTORY FILE:" + handOverFile);
  const std::optional<std::string_view> workDirectory = file->readLine();
  if (!workDirectory) return fail("ERROR: CAN NOT READ WORK DIRECTORY FILE:" + handOverFile);

  setDefaultNames(*workDirectory);
  setDefaultNumbers();
  return Status::Ok;
}

}  // namespace

// `status` must point to an int of the caller's; it receives the number of the `Status`.
void CMDLIN(int* status) { *status = static_cast<int>(setDefaults()); }

}  // namespace dorvinal
