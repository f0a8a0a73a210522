#pragma once

#include <cstdint>
#include <string_view>

#include "base/status.h"
#include "base/text.h"

namespace dorvinal {

/// The last message and the state of the message channel.
struct MessageRecord {
  Text<1024> message;
  std::int32_t noNewline;           ///< Lines are written without a leading blank and a line end.
  std::int32_t skipClassification;  ///< Set for good by the first `INIT_DV`.
  std::int32_t partErrorSeen;       ///< A message about the current part was a warning or an error.
  std::int32_t partErrorMark;       ///< The same, for the mark that the part's shapes get.
};

/// The channel numbers that the run log names; 0 is the standard error stream.
struct Channels {
  std::int32_t inputChannel, logChannel, errorChannel;
};

/// The channel to which classified messages are echoed.
struct EchoChannel {
  std::int32_t echoChannel;
};

extern "C" MessageRecord errorc;
extern "C" Channels commio;
extern "C" EchoChannel ioioio;

/// Reports a message: one line of the error log, a copy in `DVDATA.message` and a call of `OnDVMsg`.
void outerr(std::string_view text);

/// Reports a message and leaves the warning flag alone.
void note(std::string_view text);
/// Reports a message and sets the warning flag.
void warn(std::string_view text);
/// Warns and gives the status of the failure: `return fail("ERROR: ...");`
inline Status fail(std::string_view text, Status status = Status::Failed) {
  warn(text);
  return status;
}

void setWarningFlag();

/// Writes a blank and the text to the error log only; the host does not hear of it.
void logLine(std::string_view text);
/// Writes one line to the standard output.
void printLine(std::string_view text);
/// Leaves a text, with a NUL behind it, in `DVDATA.message` without calling a hook.
void storeHostMessage(std::string_view text);

/// The error log. While it is not open its lines go to the standard error stream.
[[nodiscard]] bool openErrorLog(std::string_view path);
void closeErrorLog();
/// Closes the error log and deletes its file.
void discardErrorLog();

}  // namespace dorvinal
