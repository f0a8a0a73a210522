// Runs the cases in the files and directories that are named, without a fuzzer.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <span>

#include "harness.h"

int main(int count, char** arguments) {
  namespace fs = std::filesystem;
  using namespace dorvinal::fuzz;

  constexpr unsigned secondsPerCase = 10;

  // The set runs a file once even when it is named twice, and in sorted order.
  std::set<fs::path> paths;
  for (const fs::path named : std::span(arguments, count).subspan(1)) {
    if (fs::is_regular_file(named)) {
      paths.insert(named);
    } else {
      for (const auto& entry : fs::recursive_directory_iterator(named)) {
        if (entry.is_regular_file()) paths.insert(entry);
      }
    }
  }
  for (const fs::path& path : paths) {
    // std::endl flushes the name before the run, so it is known which case was running if the
    // process aborts.
    std::cout << path.string() << std::endl;
    // Each call replaces the alarm before it, so every case gets its full ten seconds; SIGALRM
    // then ends the process.
    alarm(secondsPerCase);
    const int status = run(Case::parse(contentsOf(path)));
    std::cout << "  status " << status << '\n';
  }
  // Finding no case at all counts as a failure, while the status of a batch does not.
  return paths.empty() ? EXIT_FAILURE : EXIT_SUCCESS;
}
