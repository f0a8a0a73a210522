#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/settings.h"

namespace dorvinal::testing {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/// A test with an empty directory of its own, which is the current one while it runs. It starts with the
/// default settings and the inch tolerances.
class InDirectory : public ::testing::Test {
 protected:
  InDirectory();
  ~InDirectory() override;

  static void write(const std::string& name, std::string_view bytes);
  /// The bytes of a file; the test fails when there is none.
  static std::string read(const std::string& name);
  /// True for a file of exactly this name.
  static bool exists(const std::string& name);
  /// The names in a directory, sorted.
  static std::vector<std::string> files(const std::string& directory = ".");

  /// What has been reported outside a batch since the test began.
  static std::string messages();

 private:
  std::string home_, directory_;
};

/// What a batch gave its host.
struct Outcome {
  int status;
  bool warned;
  std::string log;  ///< The error log, its lines ended by "\n".

  bool clean() const { return status == 0 && !warned; }
  friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome);
};

/// A test that runs the real batch, with its own directory as the work directory. `CMDL` has its defaults,
/// so the tolerances are those for inches. An internal error fails the test.
class Batch : public InDirectory {
 protected:
  /// Changes `CMDL` just before the run starts.
  using Adjust = std::function<void()>;

  /// Runs one batch line per entry. An empty code stands for part files.
  static Outcome run(std::string_view from, std::string_view to, const std::vector<std::string>& lines,
                     const Adjust& adjust = {});
  /// Writes a file and imports it.
  static Outcome import(std::string_view from, const std::string& name, std::string_view bytes,
                        const Adjust& adjust = {});
  /// Runs the inputs, already written, in one batch and again in the reverse order, and expects every part
  /// file to come out the same both times: no input may change how another is read.
  static void expectReadAlike(std::string_view from, const std::vector<std::string>& inputs,
                              const Adjust& adjust = {});
};

}  // namespace dorvinal::testing
