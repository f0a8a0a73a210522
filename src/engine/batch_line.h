#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dorvinal {

/// What one line of the batch list asks for.
struct Request {
  std::string file;                     ///< The input file, spelt as it was given.
  std::string material;                 ///< The code that follows the file's name after a ";".
  std::optional<std::string> baseName;  ///< Names the part file in the place of the input file.
  std::string ruleFile;                 ///< For the rule compiler, when `CMDL.ruleFile` is not blank.
  std::string ruleText;                 ///< Statements that run ahead of the rule file's.
};

/// The request of a name field alone, as a run without a batch list has it.
Request requestFor(std::string_view nameField);

/// The request of a line of the batch list; nothing for a line that is not selected or names no file.
std::optional<Request> parseBatchLine(std::string_view line);

}  // namespace dorvinal
