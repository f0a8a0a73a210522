#pragma once

#include <memory>
#include <string>

#include "KORDVDorvinalOptions.h"

/// The engine: give it a work directory and options, and run a batch. What is set takes effect at the next
/// `Run`. Its state is process-wide, so there is one engine at a time, used from one thread.
class KORDVDorvinal {
 public:
  /// Throws std::runtime_error while another engine exists.
  KORDVDorvinal();
  virtual ~KORDVDorvinal();

  KORDVDorvinal(const KORDVDorvinal&) = delete;
  KORDVDorvinal& operator=(const KORDVDorvinal&) = delete;

  /// The calling program, after which the logs are named.
  std::string GetCallingProgram() const;
  void SetCallingProgram(const std::string& program);

  /// The calling user, whose name keeps the logs of several users apart; it may be empty.
  std::string GetCallingUser() const;
  void SetCallingUser(const std::string& user);

  /// An existing directory. It holds the setup files, and gets the logs, the part files and the exports.
  std::string GetWorkDirectory() const;
  void SetWorkDirectory(const std::string& directory);

  /// The options of the next run. Later changes to the value that was handed over do not reach the engine.
  KORDVDorvinalOptions GetOptions() const;
  void SetOptions(const KORDVDorvinalOptions& options);

  /// Works through the input files. A file that fails does not stop the others.
  void Run();

  /// The status of the last run: 0, or that of its first failure.
  int GetError() const;
  /// True when the last run reported a warning or an error.
  bool IsWarning() const;
  /// What the host itself has written into `CMDL.logFilePath`.
  std::string GetLogFilePath() const;

 private:
  struct Data;
  std::unique_ptr<Data> data_;
};
