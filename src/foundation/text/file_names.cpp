#include "foundation/text/file_names.h"

#include "platform/files.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

constexpr int candidateWidth = 512;

/// How many characters of a path belong to its directory, the separator included. A search for either of two
/// characters would call out once for each character of the path.
std::size_t directoryLength(std::string_view path) {
  std::size_t length = path.size();
  while (length > 0 && path[length - 1] != '/' && path[length - 1] != ':') --length;
  return length;
}

/// Tries a name as it is and with an extension.
class Candidates {
 public:
  explicit Candidates(std::string_view extension) : extension_(extension) {}

  std::optional<std::string> firstExisting(std::string_view name) {
    for (const std::string& whole : {std::string(name), join(name, '.', extension_)}) {
      const std::string_view candidate = trimmed(cut(whole, candidateWidth));
      if (finder_.find(candidate)) return std::string(candidate);
    }
    return std::nullopt;
  }

 private:
  std::string_view extension_;
  FileFinder finder_;
};

Status removeUnlessReadOnly(const std::string& path) {
  if (!isRegularFile(path)) return isFreeName(path) ? Status::Ok : Status::Inaccessible;
  if (!isWritable(path)) return Status::Failed;
  return removeFile(path) ? Status::Ok : Status::Inaccessible;
}

}  // namespace

std::string srchnm(std::string_view name, std::string_view directory, std::span<const Text<80>> more,
                   std::string_view extension) {
  name = trimmed(name);
  if (isRegularFile(withSlashes(name))) return std::string(name);

  Candidates candidates(extension);
  std::optional<std::string> found = candidates.firstExisting(name);
  if (!found) found = candidates.firstExisting(join(trimmed(directory), '/', name));
  for (const Text<80>& other : more) {
    if (!found) found = candidates.firstExisting(join(other.trimmed(), '/', name));
  }
  return found.value_or(std::string(name));
}

std::string srchnm(std::string_view name, std::string_view extension) {
  name = trimmed(name);
  if (CMDL.searchDirectoryCount < 0)
    return Candidates(extension).firstExisting(name).value_or(std::string(name));
  const int count = std::min(CMDL.searchDirectoryCount, CMDL.searchDirectories.capacity);
  return srchnm(name, CMDL.workDirectory, CMDL.searchDirectories.first(count), extension);
}

std::string_view basnam(std::string_view path) {
  const std::string_view name = trimmed(path.substr(directoryLength(path)));
  if (name.empty()) return ".";
  const std::size_t point = name.rfind('.');
  return point == 0 ? name : name.substr(0, point);
}

std::string_view drnam(std::string_view path) {
  const std::size_t length = directoryLength(path);
  return length < 2 || isBlank(path.substr(length)) ? "." : basnam(path.substr(0, length - 1));
}

std::string_view dirnam(std::string_view path) {
  const std::size_t length = directoryLength(path);
  return length == 0 ? "." : path.substr(0, length);
}

std::string newnam(std::string_view path, std::string_view type) {
  const bool hasName = !isBlank(path.substr(directoryLength(path)));
  return join(hasName ? basnam(path) : "", '.', trimmed(type));
}

Status unfdel(std::string_view path) {
  const std::optional<std::string> found = findFile(trimmed(path));
  return removeUnlessReadOnly(found ? *found : newFilePath(trimmed(path)));
}

Status deleteBeforeWriting(std::string_view path) {
  if (isFreeName(withSlashes(trimmed(path)))) return Status::Ok;
  return removeUnlessReadOnly(newFilePath(trimmed(path)));
}

}  // namespace dorvinal
