/*
 * Carries messages to the error log and the host, and keeps the flags that say whether the current
 * part has had an error. `note` and `warn` go through `outerr`, which logs the text, classifies it
 * unless told not to, leaves it in `DVDATA.message` and then may call the hook. With no log open,
 * lines go to the standard error stream.
 */
#include "run/messages.h"

#include <cstdio>
#include <optional>

#include "platform/files.h"
#include "platform/output_file.h"
#include "run/host.h"
#include "run/notify.h"
#include "run/settings.h"

namespace dorvinal {

MessageRecord errorc;
Channels commio;
EchoChannel ioioio;

namespace {

std::optional<OutputFile> errorLog;

/// True once classification has met the start of a part; until then no error is held against one.
bool partHasBegun = false;

void print(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

void writeToLog(std::string_view text, bool endLine) {
  if (!errorLog) return print(stderr, join(text, endLine ? "\n" : ""));
  errorLog->writeLine(text, endLine ? platformLineEnd : "");
  errorLog->flush();
}

bool containsAny(std::string_view text, std::initializer_list<std::string_view> words) {
  return std::ranges::any_of(words, [&](std::string_view word) { return contains(text, word); });
}

/// Follows which part the messages belong to and whether it has had an error. This runs only for a host
/// that has never called `INIT_DV`.
void classify(std::string_view text) {
  // The start of a part is tested first, so a text with both kinds of word, such as ERROR
  // CONVERTING: X, ends with the marks at 1.
  if (containsAny(text, {"CONVERTING:", "MERGING:", "FINISHED CONVERTING", "PRESS ANY"})) {
    partHasBegun = true;
    errorc.partErrorSeen = errorc.partErrorMark = 0;
  }
  if (containsAny(text, {"WARNING", "UNEXPECTED", "UNKNOWN", "ERROR"})) {
    errorc.partErrorSeen = errorc.partErrorMark = 1;
  }
  if (ioioio.echoChannel == 0 && commio.errorChannel != 0) print(stderr, join(' ', text, '\n'));
}

}  // namespace

void outerr(std::string_view text) {
  if (!partHasBegun) errorc.partErrorSeen = errorc.partErrorMark = 0;
  text = trimmed(text);
  if (errorc.noNewline != 0) {
    writeToLog(text, false);
  } else {
    logLine(text);
  }
  if (errorc.skipClassification == 0) classify(text);
  // Must come before the hook, which takes no argument: the text waits for it in `DVDATA.message`.
  storeHostMessage(text);
  if (CMDL.acknowledge == 0 || errorc.partErrorSeen != 0) notifyMessage();
}

void note(std::string_view text) {
  errorc.message = text;
  outerr(text);
}

void warn(std::string_view text) {
  setWarningFlag();
  note(text);
}

void setWarningFlag() { CMDL.warningFlag = 1; }

void logLine(std::string_view text) { writeToLog(join(' ', text), true); }

void printLine(std::string_view text) { print(stdout, join(text, '\n')); }

void storeHostMessage(std::string_view text) {
  // One place is kept for the NUL, so at width 1024 a text is cut to 1023 characters.
  DVDATA.message = join(cut(text, DVDATA.message.width - 1), '\0');
}

bool openErrorLog(std::string_view path) {
  // The old log is closed even if the new one then cannot be created.
  closeErrorLog();
  errorLog = OutputFile::create(path);
  return errorLog.has_value();
}

void closeErrorLog() { errorLog.reset(); }

void discardErrorLog() {
  if (!errorLog) return;
  // Copied out first, because closing destroys the object that knows the path.
  const std::string path = errorLog->path();
  closeErrorLog();
  removeFile(path);
}

}  // namespace dorvinal
