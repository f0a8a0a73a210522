#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Drawings and setup files come from Windows, so paths behave everywhere as they do there: a backslash
// counts as "/", and an existing file is found whatever its letter case. Only regular files count.

namespace dorvinal {

// Where `newNamesIgnoreCase`, the system itself finds a file whatever the case it is asked for in, and two
// names that differ only in case are one file.
#ifdef _WIN32
inline constexpr std::string_view pathSeparator = "\\";
inline constexpr std::string_view platformLineEnd = "\r\n";
inline constexpr bool newNamesIgnoreCase = true;
#else
inline constexpr std::string_view pathSeparator = "/";
inline constexpr std::string_view platformLineEnd = "\n";
inline constexpr bool newNamesIgnoreCase = false;
#endif

/// The line end of the files that are handed to other programs.
inline constexpr std::string_view crLf = "\r\n";

/// The path with "/" for every backslash.
std::string withSlashes(std::string_view path);

class Listing;

/// Looks files up, and lists each directory at most once in its life.
class FileFinder {
 public:
  /// What the finder will mostly be asked for. Setup files that a batch looks for at every entry are
  /// mostly not there; a watched directory's listing then answers for them without asking the system.
  enum class Expecting { Found, Missing };

  explicit FileFinder(Expecting expecting = Expecting::Found) : expecting_(expecting) {}

  /// The true spelling of an existing file: the exact one, else the first in byte order that differs
  /// only in the case of ASCII letters.
  std::optional<std::string> find(std::string_view path);
  /// The same for a directory, given with a closing "/"; what does not exist keeps its spelling.
  std::string findDirectory(std::string_view path);

 private:
  enum class Watching { IfKnown, Ask };
  bool isListedAbsent(const std::string& path, Watching watching);
  std::optional<std::string> findRespelt(const std::string& directory, std::string_view rest);
  std::vector<std::string> otherSpellings(const std::string& directory, std::string_view name);

  Expecting expecting_;
  std::map<std::string, std::shared_ptr<const Listing>> listings_;
  std::map<std::string, bool> watched_;  // whether the listing of a directory is kept current
};

/// One lookup of a `FileFinder`.
std::optional<std::string> findFile(std::string_view path);
inline bool fileExists(std::string_view path) { return findFile(path).has_value(); }

/// The name under which a new file is made: existing directories in their true spelling, the file's
/// own name exactly as given. Writing "plate.DXF" thus never touches "plate.dxf".
std::string newFilePath(std::string_view path);

// These take a path as `findFile` or `newFilePath` gives it.

bool isRegularFile(const std::string& path);
bool isDirectory(const std::string& path);
/// True when the file has a write permission bit and this process may write it.
bool isWritable(const std::string& path);
/// True for a writable regular file, and for a name that nothing has yet.
bool mayBeWritten(const std::string& path);
/// True for a name that nothing has, in a directory that exists.
bool isFreeName(const std::string& path);
bool removeFile(const std::string& path);
/// Gives a file another name in one step, replacing the file of that name.
bool renameFile(const std::string& from, const std::string& to);

}  // namespace dorvinal
