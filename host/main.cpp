// A command-line host: it fills the records, drives the run routines and prints what they report.

#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

#include "command.h"
#include "engine/batch_line.h"
#include "engine/entry.h"
#include "engine/run.h"
#include "engine/type_codes.h"
#include "font.h"
#include "foundation/text/file_names.h"
#include "native_path.h"
#include "platform/files.h"
#include "platform/output_file.h"
#include "run/notify.h"
#include "written_files.h"

namespace dorvinal::host {
namespace {

namespace fs = std::filesystem;

enum ExitCode { Succeeded = 0, RunFailed = 1, BadUsage = 2 };

constexpr std::string_view program = "dorvinal";

/// At file scope because a hook, which has no arguments of ours, adds to it.
WrittenFiles written;

/// A file that only this run needs.
class Temporary {
 public:
  Temporary(std::string path, std::string_view bytes) : path_(std::move(path)) {
    if (!writeWholeFile(path_, bytes)) throw std::runtime_error(join("cannot write ", path_));
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() { removeFile(newFilePath(path_)); }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// `CMDLIN` needs a hand-over file. None of ours is left behind, and another's is not believed: one in the
/// current directory would win over the work directory that was asked for.
void setDefaults(const std::string& workDirectory) {
  PRG_ID = program;
  DVDATA.hostDirectory = workDirectory;
  DVDATA.userName = "";

  std::optional<Temporary> handOver;
  const std::string path = join(workDirectory, "/workdir.DIR");
  if (!fileExists(path)) handOver.emplace(path, join(workDirectory, platformLineEnd));
  int status = 0;
  CMDLIN(&status);
  if (status != 0) throw std::runtime_error("the hand-over file cannot be read");
  CMDL.workDirectory = CMDL.outputDirectory = workDirectory;
  fallBackOnOwnFont();
}

void applySettings(const Command& command, std::string_view batchList) {
  CMDL.batchListFile = batchList;
  CMDL.listMode = 1;
  CMDL.metricUnits = 1;
  CMDL.inputTypeCode = command.from;
  CMDL.typeCounter = inputIsPartFile() ? 0 : inputTypeGiven;
  if (!command.to.empty()) {
    CMDL.outputTypeCode = command.to;
    CMDL.typeCounter += outputTypeGiven;
  }
  for (const auto& [field, value] : command.assignments) field->assign(CMDL, value);
}

std::vector<Request> requestsOf(const Command& command) {
  if (CMDL.listMode == 0) return {requestFor(CMDL.batchListFile.trimmed())};
  std::vector<Request> requests;
  for (const std::string& line : command.lines) {
    if (auto request = parseBatchLine(line)) requests.push_back(*std::move(request));
  }
  return requests;
}

/// The true path of a file, its links followed; empty when there is none.
fs::path identity(const std::optional<std::string>& path) {
  std::error_code error;
  return path ? fs::canonical(nativePath(*path), error) : fs::path();
}

/// The library would replace an input without a word, so the names are worked out ahead, as it will.
void refuseToReplaceInputs(const Command& command) {
  if (!batchExports()) return;
  const auto asGiven = std::make_unique<Settings>(CMDL);
  ConvertedInputs convertedInputs(normaliseTypeCodes());
  std::set<fs::path> inputs;
  std::vector<std::string> outputs;
  for (const Request& request : requestsOf(command)) {
    const Source source = convertedInputs.sourceOf(withSlashes(request.file));
    if (!source.disposable) inputs.insert(identity(findFile(source.path)));
    const std::string partFile = partFileFor(request, source);
    const std::string name = newnam(inputIsPartFile() ? source.path : partFile, cut(CMDL.outputTypeCode, 3));
    outputs.push_back(newFilePath(join(CMDL.outputDirectory.trimmed(), '/', name)));
  }
  CMDL = *asGiven;

  for (const std::string& output : outputs) {
    const fs::path target = identity(findFile(output));
    std::error_code error;
    if (inputs.contains(target) && fs::equivalent(nativePath(output), target, error)) {
      throw UsageError(join("the export would replace its own input ", output, ": give another --work-dir"));
    }
  }
}

void printWrittenFiles() {
  for (const fs::path& file : written.changes()) {
    const bool isLog = file.stem() == program && (file.extension() == ".err" || file.extension() == ".out");
    if (!isLog) std::cout << "wrote " << file.generic_string() << '\n';
  }
}

ExitCode run(const Command& command) {
  const std::string& directory = command.workDirectory;
  fs::create_directories(nativePath(directory));
  setDefaults(directory);

  std::string lines;
  for (const std::string& line : command.lines) lines.append(line).append(platformLineEnd);
  const Temporary batchList(join(directory, '/', program, ".lis"), lines);
  applySettings(command, batchList.path());
  refuseToReplaceInputs(command);

  written.watch(CMDL.workDirectory.trimmed());
  written.watch(".");
  for (const std::string_view file : {CMDL.learningFile.trimmed(), CMDL.mergeTarget.trimmed()}) {
    written.watch(dirnam(file));
  }
  INIT_DV();
  const int status = DORVINAL();
  KILL_DV();
  printWrittenFiles();

  if (status == 0) return Succeeded;
  std::cerr << program << ": the run failed with status " << status << "; its log is " << directory << '/'
            << program << ".err\n";
  return RunFailed;
}

}  // namespace
}  // namespace dorvinal::host

int dorvinal::OnDVMsg() {
  const std::string_view message = DVDATA.message.characters;
  // Nothing here waits for a key.
  if (DVDATA.kind == HostData::plainMessage && stripped(message) != "PRESS ANY KEY TO CONTINUE") {
    std::cout << message << '\n' << std::flush;
  }
  return 0;
}

void dorvinal::MyDVEvt(const char* code) {
  // Each entry may have an output directory of its own.
  if (static_cast<Progress>(*code) == Progress::PartFileNamed)
    host::written.watch(CMDL.outputDirectory.trimmed());
}

int main(int count, char** arguments) {
  using namespace dorvinal::host;
  try {
    const Command command = parseCommand(std::span(arguments, count).subspan(count > 0 ? 1 : 0));
    if (!command.help) return run(command);
    std::cout << helpText;
    return Succeeded;
  } catch (const UsageError& error) {
    std::cerr << program << ": " << error.what() << '\n';
    return BadUsage;
  } catch (const std::exception& error) {
    std::cerr << program << ": " << error.what() << '\n';
    return RunFailed;
  }
}
