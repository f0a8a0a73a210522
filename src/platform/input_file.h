#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dorvinal {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

/// A file read through a buffer, by lines or by bytes. A view that it gives lasts until the next read.
class InputFile {
 public:
  /// The bytes up to a delimiter, which is passed but not included.
  struct Piece {
    std::string_view text;
    bool delimited;  ///< False when the file ended first.
  };

  /// Opens an existing file, found as `findFile` finds it, to be read as long as it is now.
  static std::optional<InputFile> open(std::string_view path);

  /// The next line without its LF or CR LF; a last line without a line end counts. Nothing at the end of
  /// the file and after a read error.
  std::optional<std::string_view> readLine();
  /// Reads up to the first of two delimiters, which may be the same.
  Piece readUntil(char delimiter, char otherDelimiter) {
    // Written here, since most pieces are short lines that the buffer holds already.
    const char* const start = buffer_.get() + next_;
    const char* const end = buffer_.get() + end_;
    const char* const found = findEither(start, end, delimiter, otherDelimiter);
    if (found == end) return readAcrossFill(delimiter, otherDelimiter);
    const auto length = static_cast<std::size_t>(found - start);
    next_ += length + 1;
    return {{start, length}, true};
  }
  /// The most that `readShortLine` gives: the line feed lies among sixteen bytes.
  static constexpr std::size_t longestShortLine = 15;
  /// The next line, up to a line feed, when the buffer is known to hold no carriage return and the line feed
  /// lies among the next sixteen bytes, as it does for most lines. Nothing otherwise, and nothing is read.
  std::optional<std::string_view> readShortLine() {
    if (carriageReturnInBuffer_.value_or(true)) return std::nullopt;
    const char* const start = buffer_.get() + next_;
    const char* const found = findNear(start, buffer_.get() + end_, '\n');
    if (found == nullptr) return std::nullopt;
    const auto length = static_cast<std::size_t>(found - start);
    next_ += length + 1;
    return std::string_view(start, length);
  }
  /// Whether a byte in the buffer is a carriage return. A piece that was just read lies in the buffer, so
  /// that it holds none when this is false.
  bool bufferHasCarriageReturn() {
    if (!carriageReturnInBuffer_) carriageReturnInBuffer_ = std::memchr(buffer_.get(), '\r', end_) != nullptr;
    return *carriageReturnInBuffer_;
  }
  /// Fills `bytes`; false when the file has too few left.
  [[nodiscard]] bool read(std::span<std::byte> bytes);

  std::int64_t size() const { return size_; }
  std::int64_t position() const { return bufferOffset_ + static_cast<std::int64_t>(next_); }
  void seek(std::int64_t offset);
  void rewind() { seek(0); }

  /// Tells a read error from the end of the file.
  bool failed() const { return failed_; }

 private:
  InputFile(FileHandle file, std::int64_t size);
  static const char* findEither(const char* from, const char* end, char one, char other) {
    if (one != other) return findEitherOf(from, end, one, other);
    const void* const found = std::memchr(from, one, static_cast<std::size_t>(end - from));
    return found != nullptr ? static_cast<const char*>(found) : end;
  }

  /// The byte among the next sixteen, if it is there, found eight bytes at a time without a call: a byte that
  /// equals the one becomes zero, and the lowest byte that borrows is the first zero. Nothing near the end.
  static const char* findNear(const char* from, const char* end, char one) {
    constexpr std::ptrdiff_t word = sizeof(std::uint64_t);
    if constexpr (std::endian::native != std::endian::little) return nullptr;
    if (end - from < 2 * word) return nullptr;
    if (const std::uint64_t zeros = zerosOf(from, one)) return from + std::countr_zero(zeros) / 8;
    if (const std::uint64_t zeros = zerosOf(from + word, one))
      return from + word + std::countr_zero(zeros) / 8;
    return nullptr;
  }
  /// The high bit of each of eight bytes that borrows once the one is taken away; the lowest is a byte equal
  /// to it.
  static std::uint64_t zerosOf(const char* from, char one) {
    constexpr std::uint64_t lowBits = 0x0101'0101'0101'0101U;
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, from, sizeof bytes);
    bytes ^= lowBits * static_cast<unsigned char>(one);
    return (bytes - lowBits) & ~bytes & (lowBits << 7);
  }
  static const char* findEitherOf(const char* from, const char* end, char one, char other);
  bool fill();
  /// The rest of `readUntil`, for a piece that goes on behind the bytes in the buffer.
  Piece readAcrossFill(char delimiter, char otherDelimiter);

  FileHandle file_;
  std::int64_t size_;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  std::int64_t bufferOffset_ = 0;  // of the buffer's first byte in the file
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool failed_ = false;
  std::optional<bool> carriageReturnInBuffer_;  // until the buffer is filled again
};

/// All bytes of a file; nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(std::string_view path);

}  // namespace dorvinal
