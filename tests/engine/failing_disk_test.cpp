/*
 * Runs one engine job per parameter again and again in a directory of earlier files while chosen
 * file operations fail. A run without faults comes first: it counts the job's operations and
 * records which file contents count as whole. Then, for each operation number, the job is repeated
 * from the same starting files, once with that operation failing alone and once with it and all
 * later ones failing. The log, the status and the files left behind are then judged against the
 * first run. The counters and recorded contents are static, because the probe is a function
 * without an object.
 */
#include <climits>
#include <filesystem>
#include <map>
#include <set>

#include "engine/merge.h"
#include "platform/output_file.h"
#include "support/batch.h"
#include "support/dxf.h"

namespace dorvinal::testing {
namespace {

/// The bytes of the files in the directory, by name.
using Contents = std::map<std::string, std::string>;

/// One entry, with the settings under which it writes some kind of file.
struct Job {
  // The name becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  std::string name, from, to, line;
  void (*adjust)() = [] {};
  // When false, a fault that strikes MATERIAL.DAT and no other file may leave the status at 0.
  bool failsTheEntry = true;
};

// GoogleTest finds this function through the type of its argument, and the suite at the end takes
// its test names from what it prints.
void PrintTo(const Job& job, std::ostream* out) { *out << job.name; }

void mergeIntoThePartFile() {
  CMDL.mergeEnabled = 1, CMDL.mergeTarget = "nest.TVS";
  CMDL.listMode = 0, CMDL.batchListFile = "sheet.TVS";
}

// The flag is a template argument so that both variants are plain functions, since Job::adjust
// cannot hold a captured value.
template <int isFirst>
void mergeIntoTheTarget() {
  CMDL.mergeEnabled = 1, CMDL.mergeTarget = "nest.TVS";
  firstMergeCall = isFirst;
}

std::vector<Job> jobs() {
  std::vector<Job> all{
      {"Import", "dxf", "", "plate.dxf"},
      {"ImportAndExport", "dxf", "igs", "plate.dxf"},
      {"Automate", "dxf", "", "two.dxf", [] { CMDL.automateMode = 1; }},
      {"SingleMerge", "", "", "", mergeIntoThePartFile},
      {"FirstListedMerge", "", "", "sheet.TVS,5,5,90", mergeIntoTheTarget<1>},
      {"LaterListedMerge", "", "", "sheet.TVS,5,5,90", mergeIntoTheTarget<0>},
      {"Learning", "dxf", "", "plate.dxf", [] { CMDL.learningFile = "LEARN.DAT"; }},
      {"NewLearningFile", "dxf", "", "plate.dxf", [] { CMDL.learningFile = "NEW.DAT"; }},
      {"MaterialsOfAList", "csv", "", "list.csv"},
      // The drawing is still good without the materials of its quote.
      {"MaterialsOfAQuote", "dxf", "", "plate.dxf", [] { CMDL.inputKind = 62; }, false},
      {"Positions", "dxf", "POS", "plate.dxf"},
  };
  for (const std::string code :
       {"dxf", "igs", "dc2", "dfx", "cdl", "asc", "vtk", "CAD", "hpg", "hgl", "pcl3", "bmp", "bmpb"}) {
    all.push_back({"Export_" + code, "", code, "sheet.TVS"});
  }
  return all;
}

/// The files that gather the work of many runs.
const std::set<std::string> lastingFiles{"LEARN.DAT",    "MATERIAL.DAT", "PRTASMBY.DAT",
                                         "AUTOMATE.POS", "nest.TVS",     "sheet.TVS"};

// Operations on logs are neither counted nor made to fail, so a run can still write down its
// complaints.
bool isLog(std::string_view name) { return name.ends_with(".err") || name.ends_with(".out"); }

class FailingDisk : public Batch, public ::testing::WithParamInterface<Job> {
 protected:
  /// The operations on files other than the logs, numbered from 1, and those of them that fail.
  struct Disk {
    // Both ends are included. Faults 3 to 3 strike the third operation alone, 3 to INT_MAX strike
    // it and all that follow, and 0 to 0 strike nothing, since the count is already 1 at the first
    // comparison.
    int firstFault, lastFault;
    int operations;
    std::set<std::string> struckFiles;
  };
  static inline Disk disk;
  /// Everything that the files held, between one file and the next, in a run without a fault.
  static inline std::set<Contents::value_type> wholeFiles;

  FailingDisk() {
    Dxf plate;
    plate.rectangle(0, 0, 2, 1).circle(1.5, 0.5, 0.2).text(0.2, 0.2, "P1,STEEL,4", 0.05);
    import("dxf", "plate.dxf", plate);
    // The second part is added to the same drawing, so two.dxf holds both parts.
    write("two.dxf", plate.rectangle(3, 0, 2, 2).text(3.2, 0.2, "P2,BRASS,1", 0.05));
    // The import left plate.TVS behind. It has to be copied before the next line overwrites it:
    // both merge files need a readable part, and the imports need an earlier plate.TVS to lose.
    for (const char* name : {"sheet.TVS", "nest.TVS"}) write(name, read("plate.TVS"));
    write("plate.TVS", "an earlier part file");
    write("LEARN.DAT", "\"OLD\",1.5\r\n");
    write("MATERIAL.DAT", "an earlier material");
    write("PRTASMBY.DAT", "an earlier part");
    write("AUTOMATE.POS", "7");
    write("list.csv", "GRATING TYPE,,,19W4 (1-1/4X3/16) A36 GALV\n,3,A1,5,0,2,1,1\nTOTAL\n");
    write("plate.XML", "<Job><Quote><Items><Item><Series>W</Series></Item></Items></Quote></Job>");
    write("parts.lis", GetParam().line + '\n');
    // Taken last, so that it covers all the files written above.
    before = contents();
  }

  static Contents contents() {
    Contents all;
    for (const std::string& name : files()) {
      if (!isLog(name)) all[name] = read(name);
    }
    return all;
  }

  // Keeps pairs of name and bytes, so one file can have several whole states, such as its earlier
  // and its finished contents.
  static void rememberWholeFiles() {
    for (const auto& file : contents()) wholeFiles.insert(file);
  }

  static bool probe(FileOperation operation, std::string_view path) {
    if (isLog(path)) return false;
    // The state before each creation is recorded, which includes files that a later step of the
    // same job replaces or removes.
    if (disk.firstFault == 0 && operation == FileOperation::Create) rememberWholeFiles();
    const bool fails = ++disk.operations >= disk.firstFault && disk.operations <= disk.lastFault;
    // Without a slash, rfind gives npos, and npos + 1 is 0, so the whole path is taken.
    if (fails) disk.struckFiles.emplace(path.substr(path.rfind('/') + 1));
    return fails;
  }

  // Puts the starting files back first, so that a run never builds on the results or the damage of
  // the one before.
  Outcome runWithFaults(int first, int last) const {
    for (const auto& [name, bytes] : contents()) {
      if (!before.contains(name)) std::filesystem::remove(name);
    }
    for (const auto& [name, bytes] : before) write(name, bytes);
    // The members not named here start afresh too: the count at 0 and the struck files empty.
    disk = {first, last};
    setFaultProbe(probe);
    const Job& job = GetParam();
    return run(job.from, job.to, {job.line}, [&] {
      CMDL.fontFile = DORVINAL_FONT;
      CMDL.rasterPageSize = {2, 2};
      job.adjust();
    });
  }

  void expectNoDamage(const Contents& finished) const {
    const Contents after = contents();
    for (const std::string& name : lastingFiles) {
      ASSERT_TRUE(after.contains(name)) << name;
      // A lasting file that was struck must be exactly as it was before the run, while one that
      // was not struck may have been updated.
      EXPECT_TRUE(!disk.struckFiles.contains(name) || after.at(name) == before.at(name)) << name;
    }
    for (const auto& [name, bytes] : after) {
      EXPECT_TRUE(finished.contains(name)) << name << " is left over";
      // These list what was written, so they may lack lines.
      const bool isShorterList = (name == "PRTASMBY.DAT" && bytes.starts_with(before.at(name))) ||
                                 (name == "LEARN.DAT" && bytes.starts_with("\"OLD\""));
      EXPECT_TRUE(isShorterList || wholeFiles.contains({name, bytes})) << name << " is not whole";
    }
  }

  Contents before;
};

TEST_P(FailingDisk, EveryFaultIsReportedAndDamagesNothing) {
  const Outcome sound = runWithFaults(0, 0);
  // Copied now, because the next run resets the counters.
  const int operations = disk.operations;
  const Contents finished = contents();
  // The probe records what precedes a creation, so the final state has to be added here.
  rememberWholeFiles();
  ASSERT_EQ(sound.status, 0) << sound;
  // A job that changes no file would make the checks below meaningless.
  ASSERT_NE(finished, before) << sound;

  // Counts the words, not the messages: "ERROR: CAN NOT WRITE" counts as two. The sound run may
  // already contain some, so a faulty run has to exceed its count.
  const auto complaints = [](const Outcome& outcome) {
    int count = 0;
    for (const char* word : {"ERROR", "CAN NOT"}) {
      for (std::size_t at = 0; (at = outcome.log.find(word, at)) != outcome.log.npos; ++at) ++count;
    }
    return count;
  };
  for (int fault = 1; fault <= operations; ++fault) {
    // A single mishap, and a disk that stays full.
    for (const int lastFault : {fault, INT_MAX}) {
      const Outcome outcome = runWithFaults(fault, lastFault);
      SCOPED_TRACE(::testing::Message() << "faults " << fault << " to " << lastFault << " on "
                                        << ::testing::PrintToString(disk.struckFiles) << ": " << outcome);
      EXPECT_GT(complaints(outcome), complaints(sound));
      // A batch that cannot start its learning file only fails.
      EXPECT_TRUE(outcome.warned || contains(outcome.log, "LRNINT: CAN NOT OPEN"));
      // The learning table is written back after the last entry, so losing it only warns.
      const bool onlyWritingBackTheTable =
          disk.struckFiles == std::set{std::string(CMDL.learningFile.trimmed())} &&
          !contains(outcome.log, "LRNINT:");
      // A fault must fail the run, with two exceptions: the learning table could not be written
      // back, or the job tolerates the loss of MATERIAL.DAT and nothing else was struck.
      EXPECT_TRUE(outcome.status != 0 || onlyWritingBackTheTable ||
                  (!GetParam().failsTheEntry && disk.struckFiles.size() == 1 &&
                   disk.struckFiles.contains("MATERIAL.DAT")));
      expectNoDamage(finished);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Jobs, FailingDisk, ::testing::ValuesIn(jobs()), ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dorvinal::testing
