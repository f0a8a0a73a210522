#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/input_file.h"

namespace dorvinal {

/// A file of working data that is written and read back at any place, and deleted when it is closed. A
/// failure is remembered, so its user checks once, at `close`.
class ScratchFile {
 public:
  /// An empty file in place of any earlier one; nothing when that cannot be had.
  static std::optional<ScratchFile> create(std::string_view path);

  ScratchFile(ScratchFile&& other) noexcept = default;
  ScratchFile& operator=(ScratchFile&& other) noexcept;
  ~ScratchFile() { discard(); }

  /// Puts bytes at an offset.
  void write(std::int64_t offset, std::span<const std::byte> bytes);
  /// Fills `bytes` from an offset; after a failure they mean nothing.
  void read(std::int64_t offset, std::span<std::byte> bytes);

  /// Deletes the file; false when any write, any read or the close failed.
  [[nodiscard]] bool close();

 private:
  ScratchFile(FileHandle file, std::string path);
  bool prepare(std::int64_t offset, std::size_t size, bool writing);
  void discard() noexcept;

  FileHandle file_;
  std::string path_;
  std::int64_t position_ = 0;
  bool writing_ = true;
  bool failed_ = false;
};

}  // namespace dorvinal
