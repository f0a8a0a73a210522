/*
 * Gives each test a directory of its own and runs the real batch in it. The constructor moves into
 * a new directory, resets the settings and opens the error log; the destructor undoes this.
 * Batch::run writes the batch list, resets the settings again, applies the test's changes and
 * returns status, warning and log. The settings are global and file names are relative, so the
 * order of these steps matters.
 */
#include "support/batch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/run.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/string_pool.h"
#include "platform/output_file.h"
#include "run/host.h"
#include "run/messages.h"

namespace dorvinal::testing {
namespace {

namespace fs = std::filesystem;

const std::string errorLog = "TEST.err";

// Writes into the current directory, so the test must already have moved there. CMDL is emptied
// before CMDLIN fills in its defaults, otherwise values from an earlier run would survive.
void setDefaults() {
  std::ofstream("workdir.DIR") << ".\n";
  PRG_ID = "TEST";
  DVDATA.hostDirectory = ".";
  DVDATA.userName = "";
  CMDL = {};
  int status = 0;
  CMDLIN(&status);
  EXPECT_EQ(status, 0);
}

}  // namespace

InDirectory::InDirectory() : home_(fs::current_path().string()) {
  std::random_device random;
  // create_directory returns false when the name is taken, and a new number is drawn, so a test
  // does not share a directory that already exists.
  do {
    directory_ = (fs::temp_directory_path() / ("dorvinal-" + std::to_string(random()))).string();
  } while (!fs::create_directory(directory_));
  fs::current_path(directory_);

  setDefaults();
  iconst();
  comstr.clear();
  errorc.skipClassification = 1;
  EXPECT_TRUE(openErrorLog(errorLog));
}

InDirectory::~InDirectory() {
  setFaultProbe(nullptr);
  // The log is closed and the directory left before the removal, since some systems refuse to
  // delete open files or the current directory. The error_code overloads report failure without
  // throwing from a destructor.
  closeErrorLog();
  std::error_code ignored;
  fs::current_path(home_, ignored);
  fs::remove_all(directory_, ignored);
}

void InDirectory::write(const std::string& name, std::string_view bytes) {
  if (fs::path(name).has_parent_path()) fs::create_directories(fs::path(name).parent_path());
  EXPECT_TRUE(std::ofstream(name, std::ios::binary) << bytes) << "cannot write " << name;
}

std::string InDirectory::read(const std::string& name) {
  const std::ifstream file(name, std::ios::binary);
  EXPECT_TRUE(file) << "there is no " << name;
  return (std::ostringstream() << file.rdbuf()).str();
}

bool InDirectory::exists(const std::string& name) { return fs::is_regular_file(name); }

std::vector<std::string> InDirectory::files(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

std::string InDirectory::messages() {
  std::string log = exists(errorLog) ? read(errorLog) : "";
  std::erase(log, '\r');
  return log;
}

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << "status " << outcome.status << (outcome.warned ? ", warned" : "") << ", log:\n"
             << outcome.log;
}

Outcome Batch::run(std::string_view from, std::string_view to, const std::vector<std::string>& lines,
                   const Adjust& adjust) {
  std::string list;
  for (const std::string& line : lines) list += line + '\n';
  write("parts.lis", list);

  // This discards whatever the test has put into CMDL, so changes for a run must come through
  // adjust, which is called last and can override the values set here.
  setDefaults();
  CMDL.batchListFile = "parts.lis";
  CMDL.listMode = 1;
  // The counter adds 1 for an input code and 2 for an output code, so 3 means that both were
  // given.
  if (!from.empty()) CMDL.inputTypeCode = from, CMDL.typeCounter += 1;
  if (!to.empty()) CMDL.outputTypeCode = to, CMDL.typeCounter += 2;
  if (adjust) adjust();

  INIT_DV();
  const int status = DORVINAL();
  KILL_DV();

  Outcome outcome{status, CMDL.warningFlag != 0, messages()};
  EXPECT_THAT(outcome.log, Not(HasSubstr("INTERNAL ERROR")));
  return outcome;
}

Outcome Batch::import(std::string_view from, const std::string& name, std::string_view bytes,
                      const Adjust& adjust) {
  write(name, bytes);
  return run(from, "", {name}, adjust);
}

void Batch::expectReadAlike(std::string_view from, const std::vector<std::string>& inputs,
                            const Adjust& adjust) {
  const auto partFileOf = [](const std::string& input) {
    return fs::path(input).replace_extension(".TVS").string();
  };
  run(from, "", inputs, adjust);
  std::vector<std::string> forwards;
  forwards.reserve(inputs.size());
  // The contents are kept in memory because the second run writes to the same names. Inputs must
  // differ in more than their extension, or they would share one part file.
  for (const std::string& input : inputs) forwards.push_back(read(partFileOf(input)));

  // With the order reversed, every input that ran before another now runs after it, so an effect
  // in either direction can show.
  run(from, "", std::vector(inputs.rbegin(), inputs.rend()), adjust);
  for (std::size_t index = 0; index < inputs.size(); ++index)
    EXPECT_EQ(read(partFileOf(inputs[index])), forwards[index]) << inputs[index] << " read after the others";
}

}  // namespace dorvinal::testing
