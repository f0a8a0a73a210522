/*
 * Runs one batch of the library inside a directory that the job owns. The constructor and the two
 * adding methods fill the directory and record each file; `reset` then enters it and deletes
 * whatever was not recorded. `run` and `hostMegabytes` work with relative names, so they depend on
 * that change of directory, which holds for the whole process.
 */
#include "job.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/run.h"
#include "engine/type_codes.h"
#include "foundation/text/file_names.h"
#include "platform/input_file.h"

namespace dorvinal::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* batchList = "parts.lis";

std::string bytesOf(const fs::path& file) {
  if (auto bytes = readWholeFile(file.string())) return *std::move(bytes);
  throw std::runtime_error("cannot read " + file.string());
}

}  // namespace

// Whatever the directory held is lost. The batch list is created empty because `addInput` appends
// to it.
Job::Job(const fs::path& directory, std::string_view from, std::string_view to)
    : directory_(directory), from_(from), to_(to) {
  fs::remove_all(directory);
  fs::create_directories(directory);
  addSetupFile("workdir.DIR", ".\n");
  addSetupFile("SIMPLE.KFT", bytesOf(DORVINAL_FONT));
  addSetupFile(batchList, "");
}

void Job::addInput(const std::string& name, std::string_view bytes) {
  addSetupFile(name, bytes);
  std::ofstream(directory_ / batchList, std::ios::app) << name << '\n';
  inputs_.push_back(name);
}

void Job::addSetupFile(const std::string& name, std::string_view bytes) {
  std::ofstream(directory_ / name, std::ios::binary) << bytes;
  // Only recorded names survive a `reset`.
  ownFiles_.insert(name);
}

void Job::reset() const {
  fs::current_path(directory_);
  // The iterator yields paths such as "./parts.lis", so the bare file name is what gets compared.
  for (const fs::path& file : fs::directory_iterator(".")) {
    if (!ownFiles_.contains(file.filename())) fs::remove(file);
  }
}

void Job::run() const {
  PRG_ID = "bench";
  DVDATA.hostDirectory = ".";
  DVDATA.userName = "";
  int status = 0;
  CMDLIN(&status);
  CMDL.batchListFile = batchList;
  CMDL.listMode = 1;
  // An empty code sets neither the type nor its flag in the counter.
  if (!from_.empty()) CMDL.inputTypeCode = from_, CMDL.typeCounter += inputTypeGiven;
  if (!to_.empty()) CMDL.outputTypeCode = to_, CMDL.typeCounter += outputTypeGiven;

  INIT_DV();
  // The batch is skipped when the command line already failed, but `KILL_DV` is called for either
  // status, before the exception.
  if (status == 0) status = DORVINAL();
  KILL_DV();
  if (status != 0)
    throw std::runtime_error(join("the batch failed: see ", directory_.string(), "/bench.err"));
}

/// A child's peak starts from that of its parent, so a small program has to stand between us and the host.
double Job::hostMegabytes() const {
  reset();
  // GNU time writes the peak in kilobytes to a file of its own, apart from the host's output. The
  // shell splits the batch list at white space, so input names must not contain any.
  const std::string command = join(
      "'" GNU_TIME "' --format %M --output peak.txt '" HOST_PROGRAM "' --set metricUnits=0 --from ",
      from_.empty() ? "tvs" : from_, to_.empty() ? "" : " --to ", to_, " $(cat ", batchList, ") >host.txt");
  double kilobytes = 0;
  if (std::system(command.c_str()) != 0 || !(std::ifstream("peak.txt") >> kilobytes))
    throw std::runtime_error(join("the host failed in ", directory_.string()));
  return kilobytes / 1024;
}

std::string Job::outputOf(std::string_view input) const {
  // The output exists only between a run and the next `reset`; without it this throws.
  return bytesOf(directory_ / newnam(input, to_.empty() ? "TVS" : cut(to_, 3)));
}

}  // namespace dorvinal::bench
