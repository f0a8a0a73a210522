#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dorvinal::bench {

/// One batch, with the default settings, in a work directory of its own that also holds its inputs.
class Job {
 public:
  /// Empties the directory. An empty code stands for part files.
  Job(const std::filesystem::path& directory, std::string_view from, std::string_view to);

  /// Writes an input and puts it on the batch list.
  void addInput(const std::string& name, std::string_view bytes);
  /// Writes a file that the run finds by itself.
  void addSetupFile(const std::string& name, std::string_view bytes);

  /// Enters the directory and removes what earlier runs wrote.
  void reset() const;
  /// From `CMDLIN` to `KILL_DV`, after a `reset`. Throws when the batch fails.
  void run() const;
  /// The peak memory of the command-line host on this batch.
  double hostMegabytes() const;

  const std::vector<std::string>& inputs() const { return inputs_; }
  /// The bytes that the last run made of an input.
  std::string outputOf(std::string_view input) const;

 private:
  std::filesystem::path directory_;
  std::string from_, to_;
  std::vector<std::string> inputs_;
  std::set<std::filesystem::path> ownFiles_;
};

}  // namespace dorvinal::bench
