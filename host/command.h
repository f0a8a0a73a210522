#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fields.h"

namespace dorvinal::host {

/// Bad usage; its text is the one-line reason.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// One `--set`, whose value suits its field.
struct Assignment {
  const Field* field;
  std::string value;
};

/// What the command line asks for.
struct Command {
  bool help = false;
  std::string from;
  std::string to;  ///< Empty when nothing is exported.
  std::string workDirectory = ".";
  std::vector<Assignment> assignments;
  std::vector<std::string> lines;  ///< Of the batch list.
};

/// Reads the arguments that follow the program's name. Throws `UsageError`.
Command parseCommand(std::span<char* const> arguments);

/// What `--help` prints.
extern const std::string_view helpText;

}  // namespace dorvinal::host
