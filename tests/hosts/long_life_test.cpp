// A host that keeps the engine for a long time. The fuzzer's seeds serve as samples of every format.

#include <malloc.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <map>
#include <numeric>
#include <random>

#include "case.h"
#include "engine/merge.h"
#include "engine/run.h"
#include "engine/type_codes.h"
#include "fields.h"
#include "fresh_records.h"
#include "run/host.h"
#include "support/batch.h"

namespace dorvinal::testing {
namespace {

namespace fs = std::filesystem;

struct Sample : fuzz::Case {
  std::string family, name;

  const std::string* find(std::string_view file) const {
    const auto found = std::ranges::find(files, file, &File::name);
    return found == files.end() ? nullptr : &found->bytes;
  }
};

std::vector<Sample> loadSamples() {
  std::vector<Sample> samples;
  for (const auto& entry : fs::recursive_directory_iterator(DORVINAL_SEEDS)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    samples.push_back({fuzz::Case::parse(fuzz::contentsOf(path)), path.parent_path().filename(),
                       path.lexically_relative(DORVINAL_SEEDS)});

    // Where a site's file is missing, the table of an earlier run could stand in for it.
    Sample bare = samples.back();
    bare.name += " without setup files";
    const auto isSetup = [](const auto& file) {
      return file.name.ends_with(".DAT") || file.name.ends_with(".MAP");
    };
    if (std::erase_if(bare.files, isSetup) > 0) samples.push_back(bare);
  }
  std::ranges::sort(samples, {}, &Sample::name);
  return samples;
}

/// The status and the files of a run, the error log among them, by name.
using Results = std::map<std::string, std::string>;

class LongLife : public Batch {
 protected:
  LongLife() { fuzz::refreshRecords(); }

  /// Runs a sample in the emptied directory, with whatever the earlier runs have left in the records.
  static Results play(const Sample& sample) {
    for (const std::string& name : files()) fs::remove(name);
    for (const auto& [name, bytes] : sample.files) write(name, bytes);
    write("workdir.DIR", ".\n");
    applySettings(sample);
    firstMergeCall = 1;  // Only a process's first merge starts its target anew.

    INIT_DV();
    const int status = DORVINAL();
    KILL_DV();

    Results results{{"status", join(std::to_string(status), CMDL.warningFlag != 0 ? ", warned" : "")}};
    for (const std::string& name : files()) {
      // The run log holds the time, and the chain dumps are numbered through the whole process.
      if (!name.ends_with(".out") && !name.starts_with("CNCT")) results[name] = read(name);
    }
    return results;
  }

  /// What each sample gives as the first run of a process.
  std::vector<Results> firstRuns() const {
    std::vector<Results> results;
    for (const Sample& sample : samples) {
      fuzz::refreshRecords();
      results.push_back(play(sample));
    }
    return results;
  }

  static std::vector<std::string> differences(const Results& expected, Results actual) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : expected) {
      const auto file = actual.extract(name);
      if (!file || file.mapped() != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : actual) names.push_back(name);
    return names;
  }

  const std::vector<Sample> samples = loadSamples();

 private:
  static void applySettings(const Sample& sample) {
    int status = 0;
    PRG_ID = "TEST";
    DVDATA.hostDirectory = ".";
    DVDATA.userName = "";
    CMDLIN(&status);
    // These have no default, and stay as a host has set them.
    CMDL.autoToolingMode = CMDL.autoToolingSelector = 0;
    CMDL.requestedPlotScale = 0;
    CMDL.batchListFile = fuzz::batchList;
    CMDL.listMode = 1;
    CMDL.fontFile = DORVINAL_FONT;
    if (sample.settings.contains("inputTypeCode")) CMDL.typeCounter += inputTypeGiven;
    if (sample.settings.contains("outputTypeCode")) CMDL.typeCounter += outputTypeGiven;
    for (const auto& [name, value] : sample.settings) EXPECT_TRUE(host::findField(name)->assign(CMDL, value));
  }
};

// Under the address sanitizer the heap reads as empty here, and the leak check at the exit takes over.
std::size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

TEST_F(LongLife, AThousandRunsInAnyOrderGiveTheResultsOfAFirstRunAndLeakNothing) {
  const std::vector<Results> expected = firstRuns();
  std::vector<std::size_t> order(samples.size());
  std::iota(order.begin(), order.end(), 0);
  std::mt19937 random(1);
  const auto playAll = [&] {
    std::ranges::shuffle(order, random);
    for (std::string before; const std::size_t number : order) {
      EXPECT_THAT(differences(expected[number], play(samples[number])), IsEmpty())
          << samples[number].name << " after " << before;
      before = samples[number].name;
    }
  };

  playAll();
  const std::size_t handles = files("/proc/self/fd").size(), heap = heapInUse();
  for (std::size_t runs = 2 * samples.size(); runs < 1000; runs += samples.size()) playAll();

  constexpr std::size_t allocatorCaches = 64 * 1024;
  EXPECT_EQ(files("/proc/self/fd").size(), handles);
  EXPECT_LE(heapInUse(), heap + allocatorCaches);
}

/// The sample with the first drawing of another at the head of its list, whole and then cut off.
Sample withEntriesBefore(Sample sample, const Sample& other) {
  const std::string& list = *other.find(fuzz::batchList);
  const std::string name = list.substr(0, list.find_first_of(",;\r\n"));
  if (const std::string* bytes = other.find(name)) {
    std::ranges::find(sample.files, fuzz::batchList, &Sample::File::name)
        ->bytes.insert(0, join("before-whole-", name, "\nbefore-cut-", name, '\n'));
    sample.files.push_back({"before-whole-" + name, *bytes});
    sample.files.push_back({"before-cut-" + name, bytes->substr(0, bytes->size() * 2 / 3)});
  }
  return sample;
}

TEST_F(LongLife, AnEntryDoesNotDependOnTheEntriesBeforeIt) {
  for (const Sample& sample : samples) {
    // These gather their entries in common files, or number them.
    const auto has = [&](const char* setting) { return sample.settings.contains(setting); };
    if (has("automateMode") || has("mergeEnabled") || has("learningFile")) continue;

    Results alone = play(sample);
    for (const char* common : {"status", "TEST.err", "parts.lis", "MATERIAL.DAT"}) alone.erase(common);
    for (const Sample& other : samples) {
      if (other.family != sample.family) continue;
      Results listed = play(withEntriesBefore(sample, other));
      std::erase_if(listed, [&](const auto& file) { return !alone.contains(file.first); });
      EXPECT_THAT(differences(alone, listed), IsEmpty()) << sample.name << " after " << other.name;
    }
  }
}

struct CommaNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(LongLife, TheHostsLocaleChangesNothing) {
  const std::vector<Results> expected = firstRuns();

  // Turkish has the decimal comma, and a capital of "i" that is not "I".
  setenv("LOCPATH", DORVINAL_LOCALES, 1);
  std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  ASSERT_NE(std::setlocale(LC_ALL, "tr_TR"), nullptr);
  ASSERT_EQ(std::to_string(0.5), "0,500000");
  const std::vector<Results> actual = firstRuns();
  std::locale::global(std::locale::classic());

  for (std::size_t number = 0; number < samples.size(); ++number)
    EXPECT_THAT(differences(expected[number], actual[number]), IsEmpty()) << samples[number].name;
}

}  // namespace
}  // namespace dorvinal::testing
