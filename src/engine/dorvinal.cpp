#include <cmath>
#include <cstdint>

#include "engine/batch_line.h"
#include "engine/entry.h"
#include "engine/learning.h"
#include "engine/run.h"
#include "engine/setup_files.h"
#include "engine/type_codes.h"
#include "engine/version.h"
#include "foundation/geometry/tolerances.h"
#include "platform/input_file.h"
#include "platform/listings.h"
#include "run/messages.h"
#include "run/notify.h"
#include "run/options.h"
#include "store/rules/parint.h"

namespace dorvinal {
namespace {

/// A cutter file is taken in the order in which it cuts. The two options are added, not set, so a word
/// that has them already carries over into the next bits.
void addCutterOptions() {
  constexpr std::uint32_t added = bitOf(Option::NoChaining) + bitOf(Option::NoNesting);
  CMDL.optionWord = static_cast<std::int32_t>(static_cast<std::uint32_t>(CMDL.optionWord) + added);
}

void processList(BatchState& batch) {
  std::optional<InputFile> list = InputFile::open(CMDL.batchListFile.trimmed());
  if (!list) return batch.stop(reportUnopenedList());

  DirectoryWatch watch;
  while (const auto wholeLine = list->readLine()) {
    const std::string_view line = cut(*wholeLine, CMDL.batchLine.width);
    const std::optional<Request> request = parseBatchLine(line);
    if (!request) continue;
    CMDL.batchLine = line;
    processEntry(*request, batch);
    if (batch.stopped) return;
  }
  if (list->failed()) batch.stop(fail(join("ERROR: READING BATCH FILE:", CMDL.batchListFile.trimmed())));
}

Status processEntries() {
  BatchState batch{.convertedInputs = ConvertedInputs(normaliseTypeCodes()), .scaleFactor = CMDL.scaleFactor};
  const bool learning = !CMDL.learningFile.isBlank();
  if (learning && !batch.record(lrnint(CMDL.learningFile.trimmed()))) return batch.status;

  if (CMDL.listMode != 0) {
    processList(batch);
  } else {
    processEntry(requestFor(CMDL.batchListFile.trimmed()), batch);
  }
  // A table that cannot be written back only warns: the status is that of the entries.
  if (learning && !batch.stopped) lrnfin();
  return batch.status;
}

Status runBatch() {
  blankPadTypeCodes();
  notifyProgress(Progress::RunStarted);
  announceVersion();
  iconst();
  if (CMDL.scaleFactor == 0 || !std::isfinite(CMDL.scaleFactor)) return fail("ERROR: INVALID SCALE FACTOR");

  switchRulesOff();  // an earlier run may have left its rules on
  if (CMDL.inputTypeCode.is("GER", "ger")) addCutterOptions();

  switch (checkMachine()) {
    case MachineCheck::Unreadable: return Status::Failed;
    case MachineCheck::OtherMachine: return Status::Ok;  // the batch is not meant for us
    case MachineCheck::Passed: break;
  }
  loadSetupTables();
  return processEntries();
}

/// Only a line of the log: nothing waits for a key.
void askForAttention() {
  if (CMDL.diagnosticLevel >= 0) return note("        PRESS ANY KEY TO CONTINUE");
  note("DORVINAL:NOTICE");
  note("DORVINAL:NOTICE: WARN set, wait for acknowledge Disabled");
  note("DORVINAL:NOTICE");
}

void endRun() {
  const bool warned = CMDL.warningFlag != 0;
  const bool acknowledged = CMDL.acknowledge != 0;
  if (warned && !acknowledged) askForAttention();
  if (warned) note("FINISHED CONVERTING");

  if (commio.errorChannel != ioioio.echoChannel) {
    if (acknowledged && !warned) discardErrorLog();
    closeErrorLog();
  }
  if (acknowledged) CMDL.warningFlag = 0;
  notifyProgress(Progress::RunEnded);
}

Status runGuardedBatch() {
  try {
    return runBatch();
  } catch (...) {
    return reportInternalError();
  }
}

}  // namespace

int DORVINAL() {
  try {
    const Status status = runGuardedBatch();
    endRun();
    return static_cast<int>(status);
  } catch (...) {
    // Reporting itself has failed: memory is exhausted, or the host's hook throws.
    setWarningFlag();
    return static_cast<int>(Status::Failed);
  }
}

}  // namespace dorvinal
