#include "platform/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace dorvinal {
namespace {

#ifdef _WIN32
constexpr int plainBytes = O_BINARY;
#else
constexpr int plainBytes = O_CLOEXEC;
#endif

FaultProbe faultProbe = nullptr;

bool mayCreate(const std::string& path) {
  const bool namesAFile = !path.empty() && !path.ends_with('/');
  return namesAFile && mayBeWritten(path) && !isMadeToFail(FileOperation::Create, path);
}

FileHandle openForWriting(const std::string& path, int flags) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | plainBytes | flags, 0666);
  if (descriptor < 0) return nullptr;
  FileHandle file(fdopen(descriptor, "wb"));
  if (file) {
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
  } else {
    close(descriptor);
  }
  return file;
}

}  // namespace

void setFaultProbe(FaultProbe probe) { faultProbe = probe; }

bool isMadeToFail(FileOperation operation, std::string_view path) {
  return faultProbe != nullptr && faultProbe(operation, path);
}

OutputFile::OutputFile(Mode mode, FileHandle file, std::string path)
    : mode_(mode), file_(std::move(file)), path_(std::move(path)) {}

std::optional<OutputFile> OutputFile::replace(std::string_view path) {
  const std::string name = newFilePath(path);
  if (!mayCreate(name)) return std::nullopt;

  // Other processes may be writing in the same directory, so the scratch name is claimed exclusively.
  const std::string stem = name.substr(0, name.rfind('/') + 1) + "~dorvinal-";
  for (int number = 1;; ++number) {
    std::string scratchPath = stem + std::to_string(number) + ".tmp";
    if (FileHandle handle = openForWriting(scratchPath, O_EXCL)) {
      OutputFile file(Mode::Replace, std::move(handle), name);
      file.scratchPath_ = std::move(scratchPath);
      return file;
    }
    if (errno != EEXIST) return std::nullopt;
  }
}

std::optional<OutputFile> OutputFile::append(std::string_view path) {
  const std::optional<std::string> existing = findFile(path);
  const std::string name = existing ? *existing : newFilePath(path);
  FileHandle handle = mayCreate(name) ? openForWriting(name, O_APPEND) : nullptr;
  if (!handle || fseeko64(handle.get(), 0, SEEK_END) != 0) return std::nullopt;

  OutputFile file(Mode::Append, std::move(handle), name);
  if (existing) file.earlierLength_ = ftello64(file.file_.get());
  return file;
}

std::optional<OutputFile> OutputFile::create(std::string_view path) {
  const std::string name = newFilePath(path);
  FileHandle handle = mayCreate(name) ? openForWriting(name, O_TRUNC) : nullptr;
  if (!handle) return std::nullopt;
  return OutputFile(Mode::Create, std::move(handle), name);
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  abandon();
  mode_ = other.mode_;
  file_ = std::move(other.file_);
  path_ = std::move(other.path_);
  scratchPath_ = std::move(other.scratchPath_);
  earlierLength_ = other.earlierLength_;
  buffer_ = std::move(other.buffer_);
  failed_ = other.failed_;
  return *this;
}

bool OutputFile::flush() {
  if (!failed_ && !buffer_.empty()) {
    failed_ = !file_ || isMadeToFail(FileOperation::Write, path_) ||
              std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size();
  }
  buffer_.clear();
  return !failed_;
}

bool OutputFile::close() {
  flush();
  if (!file_) return !failed_;
  if (std::fclose(file_.release()) != 0 || isMadeToFail(FileOperation::Close, path_)) failed_ = true;
  if (!failed_ && mode_ == Mode::Replace) {
    failed_ = isMadeToFail(FileOperation::Rename, path_) || !renameFile(scratchPath_, path_);
  }
  if (failed_) undo();
  return !failed_;
}

void OutputFile::abandon() noexcept {
  if (!file_) return;
  if (mode_ == Mode::Create) flush();
  file_.reset();
  undo();
}

void OutputFile::undo() noexcept {
  if (mode_ == Mode::Replace) removeFile(scratchPath_);
  if (mode_ != Mode::Append) return;
  // If this fails as well there is nothing left to try; the caller is told of the first failure.
  [[maybe_unused]] const bool undone =
      earlierLength_ ? truncate64(path_.c_str(), *earlierLength_) == 0 : removeFile(path_);
}

bool writeWholeFile(std::string_view path, std::string_view bytes) {
  std::optional<OutputFile> file = OutputFile::replace(path);
  if (!file) return false;
  file->write(bytes);
  return file->close();
}

}  // namespace dorvinal
