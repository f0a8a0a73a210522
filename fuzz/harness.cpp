#include "harness.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

#include "engine/run.h"
#include "engine/type_codes.h"
#include "fields.h"
#include "fresh_records.h"
#include "platform/output_file.h"
#include "run/host.h"

namespace dorvinal::fuzz {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void reportFinding(std::string_view what) {
  std::cerr << "FINDING: " << what << '\n';
  std::abort();
}

/// The directory of the case that is running; empty between cases.
std::string workDirectory;

/// The engine quotes its input in its messages, so a case whose files or settings spell the report of an
/// internal error could make one up; such a case is run, but its messages prove nothing.
constexpr std::string_view internalError = "ERROR: INTERNAL ERROR";
bool messagesProveNothing = false;

bool spellsInternalError(const Case& input) {
  const auto spells = [](std::string_view text) { return text.find("INTERNAL ERROR") != text.npos; };
  return std::ranges::any_of(input.files, [&](const Case::File& file) { return spells(file.bytes); }) ||
         std::ranges::any_of(input.settings, [&](const auto& setting) { return spells(setting.second); });
}

void checkIsInside(std::string_view path) {
  if (workDirectory.empty()) return;
  const std::string whole = (fs::path(workDirectory) / path).lexically_normal();
  if (!whole.starts_with(workDirectory + '/')) reportFinding(join("a file outside the directory: ", path));
}

/// A temporary directory, which is the current one and is watched for as long as this object lives.
class Sandbox {
 public:
  Sandbox() {
    std::string name = fs::temp_directory_path() / "dorvinal-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create " + name);
    fs::current_path(name);
    workDirectory = fs::current_path();
    setFaultProbe([](FileOperation operation, std::string_view path) {
      if (operation == FileOperation::Create) checkIsInside(path);
      return false;
    });
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  ~Sandbox() {
    fs::current_path(home_);
    fs::remove_all(std::exchange(workDirectory, ""));
  }

 private:
  const fs::path home_ = fs::current_path();
};

/// A grid of a billion copies is a fair order, which ends when the disk is full. Here that is soon.
void limitFileSize() {
  constexpr rlim_t largestFile = 16 << 20;
  constexpr rlimit limit{largestFile, largestFile};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limit);
}

/// The host may name any file, so what it says must not lead out of the directory by itself.
std::string confined(std::string text) {
  char before = ' ';
  for (char& c : text) {
    if ((c == '/' || c == '\\') && (before < 'a' || before > 'z')) c = '_';
    before = c;
  }
  return text;
}

void write(const std::string& name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

void writeFiles(const Case& input) {
  for (const auto& [name, bytes] : input.files)
    write(confined(name), name == batchList ? confined(bytes) : bytes);
  write("workdir.DIR", ".\n");
}

void applySettings(const Case& input) {
  PRG_ID = "fuzz";
  DVDATA.hostDirectory = ".";
  DVDATA.userName = "";
  int status = 0;
  CMDLIN(&status);

  CMDL.batchListFile = batchList;
  CMDL.listMode = 1;
  CMDL.fontFile = DORVINAL_FONT;
  if (input.settings.contains("inputTypeCode")) CMDL.typeCounter += inputTypeGiven;
  if (input.settings.contains("outputTypeCode")) CMDL.typeCounter += outputTypeGiven;
  for (const auto& [name, value] : input.settings) {
    const host::Field* field = host::findField(name);
    if (field == nullptr || !field->assign(CMDL, value)) throw std::runtime_error("bad setting " + name);
  }
}

}  // namespace

int run(const Case& input) {
  limitFileSize();
  refreshRecords();
  const Sandbox sandbox;
  messagesProveNothing = spellsInternalError(input);
  writeFiles(input);
  applySettings(input);

  INIT_DV();
  const int status = DORVINAL();
  KILL_DV();
  return status;
}

}  // namespace dorvinal::fuzz

int dorvinal::OnDVMsg() {
  const std::string_view message = DVDATA.message.characters;
  if (message.starts_with(fuzz::internalError) && !fuzz::messagesProveNothing) fuzz::reportFinding(message);
  return 0;
}

/// Takes the place of the C library's, through which the engine deletes.
extern "C" int unlink(const char* path) noexcept {
  dorvinal::fuzz::checkIsInside(path);
  return unlinkat(AT_FDCWD, path, 0);
}
