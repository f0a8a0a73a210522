#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/listings.h"

namespace dorvinal {
namespace {

/// The system would stop reading such a path at the NUL, and so reach another file.
bool holdsNul(std::string_view path) { return path.find('\0') != path.npos; }

/// The type and permission bits of a file; 0 when there is none.
unsigned modeOf(const std::string& path) {
  struct stat status{};
  return !holdsNul(path) && stat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

}  // namespace

std::string withSlashes(std::string_view path) {
  std::string result(path);
  std::ranges::replace(result, '\\', '/');
  return result;
}

std::optional<std::string> FileFinder::find(std::string_view path) {
  std::string exact = withSlashes(path);
  if (isListedAbsent(exact, expecting_ == Expecting::Missing ? Watching::Ask : Watching::IfKnown)) {
    return std::nullopt;
  }
  if (isRegularFile(exact)) return exact;
  if (newNamesIgnoreCase || holdsNul(exact) || isListedAbsent(exact, Watching::Ask)) return std::nullopt;
  return findRespelt("", exact);
}

/// A batch looks for the same missing setup files at every entry, in a directory that it fills. Asking for
/// the watch costs as much as asking for a name, so it is asked for first only where names are expected
/// to be missing.
bool FileFinder::isListedAbsent(const std::string& path, Watching watching) {
  const std::string directory = path.substr(0, path.rfind('/') + 1);
  auto watched = watched_.find(directory);
  if (watched == watched_.end()) {
    if (watching == Watching::IfKnown) return false;
    std::shared_ptr<const Listing> listing = watchedListingOf(directory.empty() ? "." : directory);
    watched = watched_.emplace(directory, listing != nullptr).first;
    if (listing) listings_.insert_or_assign(directory, std::move(listing));
  }
  return watched->second && !listings_.at(directory)->holdsSpellingOf(path.substr(directory.size()));
}

/// Looks below a directory, in which the rest of the path is not found as it is spelt.
std::optional<std::string> FileFinder::findRespelt(const std::string& directory, std::string_view rest) {
  const std::size_t slash = rest.find('/');
  const std::string_view name = rest.substr(0, slash);
  const std::string_view tail = rest.substr(name.size());
  const auto respeltBelow = [&](std::string_view spelling) -> std::optional<std::string> {
    if (tail.empty()) return std::nullopt;
    const std::string below = directory + std::string(spelling) + '/';
    // The last directory needs no test: if it is missing, it lists nothing.
    const bool mayHold = tail.rfind('/') == 0 || listings_.contains(below) || isDirectory(below);
    return mayHold ? findRespelt(below, tail.substr(1)) : std::nullopt;
  };

  if (auto found = respeltBelow(name)) return found;
  if (name.find_first_not_of('.') == name.npos) return std::nullopt;
  for (const std::string& spelling : otherSpellings(directory, name)) {
    if (std::string path = directory + spelling + std::string(tail); isRegularFile(path)) return path;
    if (auto found = respeltBelow(spelling)) return found;
  }
  return std::nullopt;
}

std::string FileFinder::findDirectory(std::string_view path) {
  std::string directory;
  for (std::size_t slash = 0; (slash = path.find('/')) != path.npos; path.remove_prefix(slash + 1)) {
    std::string name(path.substr(0, slash));
    const auto isThere = [&](const std::string& spelling) { return isDirectory(directory + spelling + '/'); };
    if (!isThere(name)) {
      const std::vector<std::string> spellings = otherSpellings(directory, name);
      if (const auto found = std::ranges::find_if(spellings, isThere); found != spellings.end())
        name = *found;
    }
    directory += name + '/';
  }
  return directory;
}

std::vector<std::string> FileFinder::otherSpellings(const std::string& directory, std::string_view name) {
  std::shared_ptr<const Listing>& listing = listings_[directory];
  if (!listing) listing = listingOf(directory.empty() ? "." : directory);
  return listing->otherSpellings(name);
}

std::optional<std::string> findFile(std::string_view path) { return FileFinder().find(path); }

std::string newFilePath(std::string_view path) {
  std::string exact = withSlashes(path);
  const std::string directory = exact.substr(0, exact.rfind('/') + 1);
  if (newNamesIgnoreCase || directory.empty() || isDirectory(directory)) return exact;
  return FileFinder().findDirectory(directory) + exact.substr(directory.size());
}

bool isRegularFile(const std::string& path) { return S_ISREG(modeOf(path)); }

bool isDirectory(const std::string& path) {
  // Joined paths often end in two slashes, of which the `stat` of Windows takes only one.
  std::string name = path;
  while (name.ends_with("//")) name.pop_back();
  // The current directory is there for as long as the process runs, even once it is deleted.
  if (name == "./" || name == ".") return true;
  return S_ISDIR(modeOf(name));
}

bool isWritable(const std::string& path) {
  constexpr unsigned anyWriteBit = 0222;
  return (modeOf(path) & anyWriteBit) != 0 && access(path.c_str(), W_OK) == 0;
}

bool mayBeWritten(const std::string& path) {
  const unsigned mode = modeOf(path);
  return !holdsNul(path) && (mode == 0 || (S_ISREG(mode) && isWritable(path)));
}

bool isFreeName(const std::string& path) {
  const std::string directory = path.substr(0, path.rfind('/') + 1);
  return !holdsNul(path) && modeOf(path) == 0 && (directory.empty() || isDirectory(directory));
}

bool removeFile(const std::string& path) { return !holdsNul(path) && unlink(path.c_str()) == 0; }

bool renameFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // A file that several users share must not lose its permissions by being replaced.
  if (const unsigned mode = modeOf(to); mode != 0) chmod(from.c_str(), mode & 0777);
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace dorvinal
