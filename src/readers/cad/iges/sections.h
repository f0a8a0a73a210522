#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/list.h"
#include "base/status.h"
#include "readers/cad/iges/entry.h"

namespace dorvinal::iges {

/// The records of a file, all of one length, and the sections that they form. It keeps a view of the bytes.
/// Whatever gives nothing or false has met a record that is not there; `unexpectedEnd` reports that.
class Sections {
 public:
  explicit Sections(std::string_view bytes);

  /// Takes the sizes of the sections from the Terminate record.
  [[nodiscard]] bool readSizes();
  /// The parameters of the Global section as one text.
  std::optional<std::string> globalParameters();
  /// The records of the Start section.
  std::optional<List<std::string_view>> startRecords();
  /// The entries of the directory, each of which has all its parameter records.
  std::optional<List<Entry>> directory();

  /// The parameters of an entry of `directory` as one text, the last one ended by a comma like the others.
  void nxigbf(const Entry& entry, std::string& parameters) const;

  /// Reports that the file ends early, with the record last read.
  Status unexpectedEnd() const;

 private:
  std::string_view record(std::int64_t number) const;
  bool reach(std::int64_t first, std::int64_t count);
  std::int64_t firstParameterRecord(const Entry& entry) const;
  Entry entryAt(std::int64_t number) const;
  Type typeInParameters(const Entry& entry) const;

  std::string_view bytes_;
  std::int64_t recordLength_, recordCount_;
  std::int64_t startCount_ = 0, globalCount_ = 0, directoryCount_ = 0;
  std::string_view lastRead_;
};

/// Sets `CMDL.scaleFactor` so that the units of the Global section become those of the run.
void scaleToUnits(std::string_view globalParameters);

}  // namespace dorvinal::iges
