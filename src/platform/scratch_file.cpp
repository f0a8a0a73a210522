/*
 * Keeps working bytes in a stdio stream opened for both reading and writing, and deletes the file
 * together with the stream. Both transfers go through `prepare`, which seeks when needed and lets
 * nothing through once `failed_` is set, so a failure lasts until `close` reports it.
 */
#include "platform/scratch_file.h"

#include "platform/files.h"
#include "platform/output_file.h"

namespace dorvinal {

ScratchFile::ScratchFile(FileHandle file, std::string path)
    : file_(std::move(file)), path_(std::move(path)) {}

std::optional<ScratchFile> ScratchFile::create(std::string_view path) {
  std::string name = newFilePath(path);
  if (!mayBeWritten(name) || isMadeToFail(FileOperation::Create, name)) return std::nullopt;
  // Another process may be using a file of this name, so that one is never emptied.
  if (isRegularFile(name) && !removeFile(name)) return std::nullopt;
  FileHandle file(std::fopen(name.c_str(), "w+b"));
  if (!file) return std::nullopt;
  return ScratchFile(std::move(file), std::move(name));
}

ScratchFile& ScratchFile::operator=(ScratchFile&& other) noexcept {
  // The file held so far goes first, since its name is about to be overwritten.
  discard();
  file_ = std::move(other.file_);
  path_ = std::move(other.path_);
  position_ = other.position_;
  writing_ = other.writing_;
  failed_ = other.failed_;
  return *this;
}

void ScratchFile::write(std::int64_t offset, std::span<const std::byte> bytes) {
  failed_ = !prepare(offset, bytes.size(), true) || isMadeToFail(FileOperation::Write, path_) ||
            std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size();
}

void ScratchFile::read(std::int64_t offset, std::span<std::byte> bytes) {
  failed_ = !prepare(offset, bytes.size(), false) ||
            std::fread(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size();
}

bool ScratchFile::close() {
  discard();
  return !failed_;
}

/// Moves to an offset. A seek empties the stream's buffer, so a transfer that just carries on gets none.
bool ScratchFile::prepare(std::int64_t offset, std::size_t size, bool writing) {
  if (failed_ || !file_) return false;
  // C asks for a seek between writing and reading one stream, so a change of direction never
  // carries on. After 512 bytes written at 0, a write at 512 does, but a read at 512 does not.
  const bool carriesOn = offset == position_ && writing == writing_;
  position_ = offset + static_cast<std::int64_t>(size);
  writing_ = writing;
  return carriesOn || fseeko64(file_.get(), offset, SEEK_SET) == 0;
}

void ScratchFile::discard() noexcept {
  if (!file_) return;
  // Closed before the removal, because Windows does not delete a file that stdio still holds open.
  if (std::fclose(file_.release()) != 0) failed_ = true;
  removeFile(path_);
}

}  // namespace dorvinal
