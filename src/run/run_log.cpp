/*
 * Keeps the one run log in an optional; each line is flushed at once, so the result covers the
 * line just written.
 */
#include "run/run_log.h"

#include <optional>

#include "base/text.h"
#include "platform/files.h"
#include "platform/output_file.h"

namespace dorvinal {
namespace {

std::optional<OutputFile> runLog;

}  // namespace

void openRunLog(std::string_view path) { runLog = OutputFile::create(path); }

bool writeToRunLog(std::string_view text) {
  if (!runLog) return false;
  runLog->writeLine(join(' ', text), platformLineEnd);
  return runLog->flush();
}

void closeRunLog() { runLog.reset(); }

}  // namespace dorvinal
