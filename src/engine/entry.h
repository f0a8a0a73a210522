#pragma once

#include <string>

#include "base/status.h"
#include "engine/batch_line.h"
#include "engine/converted_inputs.h"
#include "engine/merge.h"

namespace dorvinal {

/// What the entries of one batch share.
struct BatchState {
  ConvertedInputs convertedInputs;
  float scaleFactor;           ///< The host's. A reader may replace it, but only for its own entry.
  std::string outputPath;      ///< Of the last export.
  Status status = Status::Ok;  ///< Of the first failure.
  bool stopped = false;        ///< No further entry may be taken.
  MergeTarget mergeTarget;

  /// Keeps a first failure. True when the step succeeded.
  bool record(Status outcome) {
    if (status == Status::Ok) status = outcome;
    return outcome == Status::Ok;
  }

  /// Ends the batch early, with this status whatever failed before.
  void stop(Status outcome) {
    status = outcome;
    stopped = true;
  }
};

/// Where an entry's part file goes. When parts lie beside their drawings, `CMDL.outputDirectory` follows.
std::string partFileFor(const Request& request, const Source& source);

/// Imports, merges, learns and exports one file, as far as the settings ask for each. Whatever goes wrong,
/// a defect of ours included, is reported and recorded in the batch's state.
void processEntry(const Request& request, BatchState& batch);

/// Reports the exception that is being handled.
Status reportInternalError();

/// Reports that the batch list, or the list that an export hands on, cannot be opened.
Status reportUnopenedList();

}  // namespace dorvinal
