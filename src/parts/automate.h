#pragma once

#include <optional>
#include <string_view>

#include "base/status.h"
#include "parts/automate_files.h"
#include "parts/part_pass.h"

namespace dorvinal {

/// Automate mode in the first pass: names `newPart` after its label text.
void nameFromLabel();

/// The files that automate mode keeps, and its second pass over the parts.
class Automation {
 public:
  /// Reads the running part number and opens the assembly file; nothing when that fails (reported).
  static std::optional<Automation> open();

  /// Gives every part a part file of its own and a line in the assembly file, and closes the files.
  Status writeEachPart(const PartSource& source, std::string_view inputName);

 private:
  Automation(PositionFile position, AssemblyFile assembly)
      : position_(std::move(position)), assembly_(std::move(assembly)) {}

  PositionFile position_;
  AssemblyFile assembly_;
};

}  // namespace dorvinal
