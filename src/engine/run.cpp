#include "engine/run.h"

#include <string>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/string_pool.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "run/environment.h"
#include "run/messages.h"
#include "run/run_log.h"
#include "store/gratings.h"
#include "store/maps.h"
#include "tooling/toldfl.h"

namespace dorvinal {
namespace {

constexpr Channels defaultChannels{.inputChannel = 55, .logChannel = 56, .errorChannel = 50};

/// As hhmmss.sss.
std::string timeOfDay() {
  const DateTime time = now();
  return join(intField(time.hour, 2, 2), intField(time.minute, 2, 2), intField(time.second, 2, 2), '.',
              intField(time.millisecond, 3, 3));
}

std::string logChannelField() { return intField(commio.logChannel, 4); }

std::string logPath(std::string_view extension) {
  const std::string user = getusr();
  const std::string path =
      join(getftd(), '/', PRG_ID.trimmed(), user == noUser ? "" : join('.', user), extension);
  return std::string(trimmed(cut(path, DVDATA.hostDirectory.width)));
}

/// Leaves the name of a log that failed where a host can find it.
void recordFailedLog(std::string_view path) {
  constexpr int keptWidth = 127;
  errorc.message = join(trimmed(cut(path, keptWidth)), '\0');
}

void assignChannels() {
  if (commio.inputChannel == 0) commio.inputChannel = defaultChannels.inputChannel;
  if (commio.logChannel == 0) commio.logChannel = defaultChannels.logChannel;
  if (commio.errorChannel == 0) commio.errorChannel = defaultChannels.errorChannel;
}

/// The tables go with the pool: their numbers would stand for other texts in the new run.
void forgetPooledNames() {
  comstr.clear();
  clearMaps();
  forgetTools();
  clearGratingTables();
}

/// False as soon as the run log fails; the rest of the start is then left undone.
bool startRun(std::string_view runLogPath) {
  constexpr int completionTimeWidth = 20;
  const std::string startTime = timeOfDay();
  openRunLog(runLogPath);
  if (!writeToRunLog(join("file=", runLogPath, " opened on unit ", logChannelField()))) return false;
  if (!writeToRunLog(join("Start Time:", startTime))) return false;

  errorc.message = "INIT_DV started...";
  CMDL.warningFlag = 0;
  iconst();
  return writeToRunLog(join("Init Complete at Time:", padded(timeOfDay(), completionTimeWidth)));
}

}  // namespace

void INIT_DV() {
  assignChannels();
  errorc.skipClassification = 1;
  forgetPooledNames();
  closeRunLog();

  if (const std::string path = logPath(".err"); !openErrorLog(path)) {
    recordFailedLog(path);
    return;
  }
  if (const std::string path = logPath(".out"); !startRun(path)) {
    recordFailedLog(path);
    logLine(join("couldnt open stdout file =>", path, "<="));
  }
}

void KILL_DV() {
  writeToRunLog(join("End   Time:", timeOfDay()));
  writeToRunLog(join("OUT file closed on unit ", logChannelField()));
  closeRunLog();
  closeErrorLog();
}

}  // namespace dorvinal
