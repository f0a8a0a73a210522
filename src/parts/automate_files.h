#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "platform/output_file.h"

// The two files in the work directory that automate mode carries from run to run. Failures are reported.

namespace dorvinal {

/// The part position file, which holds the running part number.
class PositionFile {
 public:
  /// Reads the file; a missing one is created empty.
  static std::optional<PositionFile> open();

  /// The number that follows the stored one.
  int nextNumber() const { return nextNumber_; }
  /// Replaces the stored number.
  Status store(int number) const;

 private:
  PositionFile(std::string path, int nextNumber) : path_(std::move(path)), nextNumber_(nextNumber) {}

  std::string path_;
  int nextNumber_;
};

/// The assembly file, which lists one part per line.
class AssemblyFile {
 public:
  /// Opens the file of the run's user at its end.
  static std::optional<AssemblyFile> open();

  /// Appends the line of a part.
  void add(std::string_view line);
  /// Unless this succeeds, none of the new lines stay.
  Status close();

 private:
  AssemblyFile(OutputFile file, bool lacksLineEnd) : file_(std::move(file)), lacksLineEnd_(lacksLineEnd) {}

  OutputFile file_;
  bool lacksLineEnd_;
};

}  // namespace dorvinal
