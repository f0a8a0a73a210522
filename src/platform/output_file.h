#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/descriptor.h"

namespace dorvinal {

/// A file written through a buffer. A failed write is remembered, so a writer checks once, at `close`.
class OutputFile {
 public:
  /// A file that takes its name only when `close` succeeds. Until then it has no name, or a scratch name
  /// beside the final one, and is gone after any failure; an earlier file stays as it was. Nothing when the
  /// file cannot be created or the earlier one may not be written.
  static std::optional<OutputFile> replace(std::string_view path);
  /// The same for a name that the caller has just found free or emptied, which is not tested again.
  static std::optional<OutputFile> replaceFreed(std::string_view path);
  /// Adds to an existing or a new file. Unless `close` succeeds, the file gets its old length back.
  static std::optional<OutputFile> append(std::string_view path);
  /// Empties or creates a file and keeps whatever reaches it: for logs, which are read while they grow.
  static std::optional<OutputFile> create(std::string_view path);

  OutputFile(OutputFile&& other) noexcept = default;
  OutputFile& operator=(OutputFile&& other) noexcept;
  ~OutputFile() { abandon(); }

  void write(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= bufferSize) flush();
  }
  void write(std::span<const std::byte> bytes) {
    write({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  }
  void writeLine(std::string_view text, std::string_view lineEnd) {
    write(text);
    write(lineEnd);
  }

  /// True once a write has failed, for a writer that would otherwise go on for long.
  bool failed() const { return failed_; }
  /// False once anything has failed.
  bool flush();
  /// Finishes the file; false when any write, the close or the renaming failed.
  [[nodiscard]] bool close();

  /// The name that the finished file has.
  const std::string& path() const { return path_; }

 private:
  enum class Mode { Replace, Append, Create };
  enum class Check { Name, Nothing };
  static constexpr std::size_t bufferSize = std::size_t{64} * 1024;

  OutputFile(Mode mode, Descriptor file, std::string path);
  static std::optional<OutputFile> replaceAs(std::string_view path, Check check);
  bool closeUnnamed();
  bool nameUnnamed();
  void abandon() noexcept;
  void undo() noexcept;

  Mode mode_;
  Descriptor file_;
  std::string path_;
  std::string scratchPath_;
  std::optional<std::int64_t> earlierLength_;
  std::string buffer_;
  bool failed_ = false;
};

/// Replaces a file by the given bytes, or leaves it as it was.
[[nodiscard]] bool writeWholeFile(std::string_view path, std::string_view bytes);

enum class FileOperation { Create, Write, Close, Rename };

/// Lets a test stand in for a full or failing disk: an operation fails when the probe answers true for
/// it and the file's final name. Null, as at the start, lets everything through.
using FaultProbe = bool (*)(FileOperation operation, std::string_view path);
void setFaultProbe(FaultProbe probe);
/// Asks the probe.
bool isMadeToFail(FileOperation operation, std::string_view path);

}  // namespace dorvinal
