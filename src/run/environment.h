#pragma once

#include <string>
#include <string_view>

namespace dorvinal {

/// The user name that stands for no user.
inline constexpr std::string_view noUser = "DIR";

/// The host directory; "C:\tmp", with the warning flag, when the host gave none.
std::string getftd();
/// The calling user, or `noUser`.
std::string getusr();
/// The name of the hand-over file: in the current directory if it is there, else in the host directory.
std::string getwkd();
/// The name of a per-user error file.
std::string geterr(std::string_view base);
/// The name itself if such a file exists, else the name in the host directory.
std::string getnam(std::string_view base);

/// The number of command-line arguments; a library has only its own name.
int mnargs();
/// A command-line argument, of which a library has none.
struct Argument {
  std::string text;
  int status;
};
Argument mgetarg(int number);

/// A file in the work directory.
std::string workPath(std::string_view name);
/// A setup file: in the work directory or, with `CMDL.machineSubdirectory`, in the machine's own.
std::string setupPath(std::string_view name);

}  // namespace dorvinal
