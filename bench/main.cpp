// Times the workloads and prints each figure against its target:
//
//   dorvinal_bench DIRECTORY [--cpu-time] [WORKLOAD...] [--benchmark_OPTION...]
//
// Each workload gets a directory below the given one, and leaves its files there for profiling. Times are
// those of the clock; on a busy machine the processor's, which leave waiting out, say more.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <map>

#include "report.h"
#include "workloads.h"
#include "yardsticks.h"

namespace dorvinal::bench {
namespace {

namespace fs = std::filesystem;

/// Keeps the best time of each benchmark: whatever else the machine does can only make a run slower.
class BestTimes : public benchmark::BenchmarkReporter {
 public:
  explicit BestTimes(bool ofProcessor) : ofProcessor_(ofProcessor) {}

  bool ReportContext(const Context& /*context*/) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const double time = ofProcessor_ ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
      double& best = times_.try_emplace(run.run_name.function_name, time).first->second;
      best = std::min(best, time);
    }
  }

  double of(const std::string& name) const { return times_.at(name); }

 private:
  bool ofProcessor_;
  std::map<std::string, double> times_;
};

/// Every run starts in the job's directory, with no output there.
template <class Action>
void addBenchmark(const std::string& name, const Job& job, Action action) {
  const auto measure = [job, action](benchmark::State& state) {
    job.reset();
    for ([[maybe_unused]] const auto iteration : state) action(job);
  };
  benchmark::RegisterBenchmark(name.c_str(), measure)->Iterations(1)->Unit(benchmark::kMillisecond);
}

/// Registers the runs of a workload and of its yardstick, and gives its job at full size.
Job addBenchmarks(const Workload& workload, const fs::path& directory) {
  const std::string& name = workload.name;
  const auto run = [](const Job& job) { job.run(); };
  Job full = workload.prepare(directory / name, Size::Full);
  addBenchmark(name, full, run);
  addBenchmark(name + "/tenth", workload.prepare(directory / (name + "-tenth"), Size::Tenth), run);

  if (workload.yardstick == Yardstick::Dxflib) {
    addBenchmark(name + "/yardstick", full, [](const Job& job) { parseWithDxflib(job.inputs().front()); });
  } else if (workload.yardstick == Yardstick::ReadAndWrite) {
    full.reset();
    full.run();
    const std::size_t size = full.outputOf(full.inputs().front()).size();
    addBenchmark(name + "/yardstick", full, [size](const Job& job) { readAndWrite(job.inputs(), size); });
  }
  return full;
}

std::optional<Result::Comparison> comparisonOf(const Workload& workload, const BestTimes& times) {
  const std::string own = workload.name + "/yardstick";
  switch (workload.yardstick) {
    case Yardstick::Dxflib: return {{"dxflib", times.of(own), workload.target}};
    case Yardstick::ReadAndWrite: return {{"read and write", times.of(own), workload.target}};
    case Yardstick::Sheet: return {{"sheet", times.of("sheet"), workload.target}};
    case Yardstick::None: break;
  }
  return std::nullopt;
}

/// All workloads, or the named ones and "sheet", which others are compared with.
std::vector<Workload> chosen(const std::vector<std::string>& names) {
  std::vector<Workload> all = workloads();
  for (const std::string& name : names) {
    if (std::ranges::count(all, name, &Workload::name) == 0)
      throw std::runtime_error("there is no workload " + name);
  }
  std::erase_if(all, [&names](const Workload& workload) {
    return !names.empty() && workload.name != "sheet" && std::ranges::count(names, workload.name) == 0;
  });
  return all;
}

bool measure(const fs::path& directory, const std::vector<Workload>& all, BestTimes times) {
  std::map<std::string, double> megabytes;
  for (const Workload& workload : all)
    megabytes[workload.name] = addBenchmarks(workload, directory).hostMegabytes();

  benchmark::RunSpecifiedBenchmarks(&times);

  std::vector<Result> results;
  results.reserve(all.size());
  for (const Workload& workload : all) {
    const std::string& name = workload.name;
    results.push_back(
        {name, times.of(name), times.of(name + "/tenth"), megabytes[name], comparisonOf(workload, times)});
  }
  return printTable(results);
}

}  // namespace
}  // namespace dorvinal::bench

int main(int count, char** arguments) {
  using namespace dorvinal::bench;
  benchmark::Initialize(&count, arguments);
  try {
    if (count < 2) throw std::runtime_error("usage: dorvinal_bench DIRECTORY [--cpu-time] [WORKLOAD...]");
    std::vector<std::string> names(arguments + 2, arguments + count);
    const BestTimes times(std::erase(names, "--cpu-time") > 0);
    return measure(fs::absolute(arguments[1]), chosen(names), times) ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 2;
  }
}
