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

bool namesAFile(const std::string& path) {
  return !path.empty() && !path.ends_with('/') && path.find('\0') == path.npos;
}

bool mayCreate(const std::string& path) {
  return namesAFile(path) && mayBeWritten(path) && !isMadeToFail(FileOperation::Create, path);
}

Descriptor openForWriting(const std::string& path, int flags) {
  return Descriptor(open(path.c_str(), O_WRONLY | O_CREAT | plainBytes | flags, 0666));
}

#ifdef O_TMPFILE
/// Only through its descriptor's entry under /proc can an unnamed file be given a name without privileges.
std::string descriptorPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

/// A file without a name, in the directory of the given path; nothing where the system has none of those.
Descriptor openUnnamed(const std::string& path) {
  static const bool canBeNamed = access("/proc/self/fd", X_OK) == 0;
  if (!canBeNamed) return Descriptor();
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == path.npos ? "." : path.substr(0, slash + 1);
  return Descriptor(open(directory.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666));
}

/// Newer systems let a process name the unnamed files that it made itself straight from their descriptor,
/// which spares the walk through /proc; older ones refuse that to all but the privileged.
bool giveName(const Descriptor& file, const std::string& path) {
  static bool isNamedByDescriptor = true;
  if (isNamedByDescriptor) {
    if (linkat(file.get(), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    isNamedByDescriptor = false;
  }
  return linkat(AT_FDCWD, descriptorPath(file.get()).c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}
#endif

/// Other processes may be writing in the same directory, so a scratch name is claimed exclusively.
template <typename Claim>
std::optional<std::string> claimScratchName(const std::string& path, Claim claim) {
  const std::string stem = path.substr(0, path.rfind('/') + 1) + "~dorvinal-";
  for (int number = 1;; ++number) {
    std::string scratchPath = stem + std::to_string(number) + ".tmp";
    if (claim(scratchPath)) return scratchPath;
    if (errno != EEXIST) return std::nullopt;
  }
}

}  // namespace

void setFaultProbe(FaultProbe probe) { faultProbe = probe; }

bool isMadeToFail(FileOperation operation, std::string_view path) {
  return faultProbe != nullptr && faultProbe(operation, path);
}

OutputFile::OutputFile(Mode mode, Descriptor file, std::string path)
    : mode_(mode), file_(std::move(file)), path_(std::move(path)) {}

std::optional<OutputFile> OutputFile::replace(std::string_view path) { return replaceAs(path, Check::Name); }

std::optional<OutputFile> OutputFile::replaceFreed(std::string_view path) {
  return replaceAs(path, Check::Nothing);
}

std::optional<OutputFile> OutputFile::replaceAs(std::string_view path, [[maybe_unused]] Check check) {
#ifdef O_TMPFILE
  // A file without a name needs no scratch name, and one link names it: half the work in the directory.
  // Where it can be made, the directory exists as spelt, so the path is the one that `newFilePath` gives.
  if (std::string exact = withSlashes(path); namesAFile(exact)) {
    if (Descriptor handle = openUnnamed(exact)) {
      const bool allowed =
          check == Check::Name ? mayCreate(exact) : !isMadeToFail(FileOperation::Create, exact);
      if (!allowed) return std::nullopt;
      return OutputFile(Mode::Replace, std::move(handle), std::move(exact));
    }
  }
#endif
  const std::string name = newFilePath(path);
  if (!mayCreate(name)) return std::nullopt;

#ifdef O_TMPFILE
  if (Descriptor handle = openUnnamed(name)) return OutputFile(Mode::Replace, std::move(handle), name);
#endif
  Descriptor handle;
  std::optional<std::string> scratchPath = claimScratchName(name, [&handle](const std::string& scratch) {
    handle = openForWriting(scratch, O_EXCL);
    return static_cast<bool>(handle);
  });
  if (!scratchPath) return std::nullopt;
  OutputFile file(Mode::Replace, std::move(handle), name);
  file.scratchPath_ = *std::move(scratchPath);
  return file;
}

std::optional<OutputFile> OutputFile::append(std::string_view path) {
  const std::optional<std::string> existing = findFile(path);
  const std::string name = existing ? *existing : newFilePath(path);
  Descriptor handle = mayCreate(name) ? openForWriting(name, O_APPEND) : Descriptor();
  const std::int64_t length = handle ? lseek64(handle.get(), 0, SEEK_END) : -1;
  if (length < 0) return std::nullopt;

  OutputFile file(Mode::Append, std::move(handle), name);
  if (existing) file.earlierLength_ = length;
  return file;
}

std::optional<OutputFile> OutputFile::create(std::string_view path) {
  const std::string name = newFilePath(path);
  Descriptor handle = mayCreate(name) ? openForWriting(name, O_TRUNC) : Descriptor();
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
    failed_ = !file_ || isMadeToFail(FileOperation::Write, path_) || !writeAll(file_, buffer_);
  }
  buffer_.clear();
  return !failed_;
}

bool OutputFile::close() {
  flush();
  if (!file_) return !failed_;
  if (mode_ == Mode::Replace && scratchPath_.empty()) return closeUnnamed();
  if (!file_.close() || isMadeToFail(FileOperation::Close, path_)) failed_ = true;
  if (!failed_ && mode_ == Mode::Replace) {
    failed_ = isMadeToFail(FileOperation::Rename, path_) || !renameFile(scratchPath_, path_);
  }
  if (failed_) undo();
  return !failed_;
}

/// An unnamed file can only be named while it is open, and vanishes when it is closed without one.
bool OutputFile::closeUnnamed() {
  failed_ = failed_ || isMadeToFail(FileOperation::Close, path_) ||
            isMadeToFail(FileOperation::Rename, path_) || !nameUnnamed();
  if (!file_.close() && !failed_) {
    failed_ = true;
    removeFile(path_);
  }
  return !failed_;
}

bool OutputFile::nameUnnamed() {
#ifdef O_TMPFILE
  if (giveName(file_, path_)) return true;
  if (errno != EEXIST) return false;
  // An earlier file is replaced in one step, by a second name that then takes its place.
  const std::optional<std::string> scratchPath =
      claimScratchName(path_, [this](const std::string& path) { return giveName(file_, path); });
  if (!scratchPath) return false;
  if (renameFile(*scratchPath, path_)) return true;
  removeFile(*scratchPath);
#endif
  return false;
}

void OutputFile::abandon() noexcept {
  if (!file_) return;
  if (mode_ == Mode::Create) flush();
  file_.reset();
  undo();
}

void OutputFile::undo() noexcept {
  if (mode_ == Mode::Replace && !scratchPath_.empty()) removeFile(scratchPath_);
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
