#include "platform/input_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace dorvinal {
namespace {

constexpr std::int64_t blockSize = std::int64_t{64} * 1024;

}  // namespace

InputFile::InputFile(FileHandle file, std::int64_t size)
    : file_(std::move(file)),
      size_(size),
      capacity_(static_cast<std::size_t>(std::min(size + 1, blockSize))),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {}

std::optional<InputFile> InputFile::open(std::string_view path) {
  const std::optional<std::string> found = findFile(path);
  FileHandle file(found ? std::fopen(found->c_str(), "rb") : nullptr);
  struct stat64 status{};
  if (!file || fstat64(fileno(file.get()), &status) != 0) return std::nullopt;
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  return InputFile(std::move(file), status.st_size);
}

const char* InputFile::findEitherOf(const char* from, const char* end, char one, char other) {
  return std::find_if(from, end, [=](char c) { return c == one || c == other; });
}

/// Keeps the unread bytes, in a larger buffer if they fill this one, and reads more behind them.
bool InputFile::fill() {
  if (failed_) return false;
  const std::size_t kept = end_ - next_;
  if (kept == capacity_) {
    auto larger = std::make_unique_for_overwrite<char[]>(2 * capacity_);
    std::memcpy(larger.get(), buffer_.get(), kept);
    buffer_ = std::move(larger);
    capacity_ *= 2;
  } else {
    std::memmove(buffer_.get(), buffer_.get() + next_, kept);
  }
  bufferOffset_ = position();
  next_ = 0;
  carriageReturnInBuffer_.reset();
  std::size_t wanted = capacity_ - kept;
  // A file is read as long as it was when it was opened, so no read is spent on finding its end. Files
  // of size 0 may still hold something, as the system's own do, and are read until it reports the end.
  if (size_ > 0) {
    const std::int64_t unread = size_ - bufferOffset_ - static_cast<std::int64_t>(kept);
    if (unread <= 0) {
      end_ = kept;
      return false;
    }
    wanted = std::min(wanted, static_cast<std::size_t>(unread));
  }
  end_ = kept + std::fread(buffer_.get() + kept, 1, wanted, file_.get());
  failed_ = std::ferror(file_.get()) != 0;
  return end_ > kept;
}

InputFile::Piece InputFile::readAcrossFill(char delimiter, char otherDelimiter) {
  std::size_t length = end_ - next_;
  while (fill()) {
    const char* const start = buffer_.get() + next_;
    const char* const end = buffer_.get() + end_;
    const char* const found = findEither(start + length, end, delimiter, otherDelimiter);
    length = static_cast<std::size_t>(found - start);
    if (found != end) {
      next_ += length + 1;
      return {{start, length}, true};
    }
  }
  next_ = end_;
  return {{buffer_.get() + end_ - length, length}, false};
}

std::optional<std::string_view> InputFile::readLine() {
  auto [line, delimited] = readUntil('\n', '\n');
  if (!delimited && (line.empty() || failed_)) return std::nullopt;
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

bool InputFile::read(std::span<std::byte> bytes) {
  while (!bytes.empty()) {
    if (next_ == end_ && !fill()) return false;
    const std::size_t count = std::min(bytes.size(), end_ - next_);
    std::memcpy(bytes.data(), buffer_.get() + next_, count);
    next_ += count;
    bytes = bytes.subspan(count);
  }
  return true;
}

void InputFile::seek(std::int64_t offset) {
  if (offset >= bufferOffset_ && offset <= bufferOffset_ + static_cast<std::int64_t>(end_)) {
    next_ = static_cast<std::size_t>(offset - bufferOffset_);
    return;
  }
  failed_ = fseeko64(file_.get(), offset, SEEK_SET) != 0;
  bufferOffset_ = offset;
  next_ = end_ = 0;
  carriageReturnInBuffer_.reset();
}

std::optional<std::string> readWholeFile(std::string_view path) {
  std::optional<InputFile> file = InputFile::open(path);
  if (!file) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(file->size()), '\0');
  if (!file->read(std::as_writable_bytes(std::span(bytes)))) return std::nullopt;
  return bytes;
}

}  // namespace dorvinal
