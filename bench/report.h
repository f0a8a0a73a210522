#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dorvinal::bench {

/// What was measured of one workload. Times are in milliseconds.
struct Result {
  struct Comparison {
    std::string yardstick;
    double time, target;
  };

  std::string name;
  double time, timeOfTenth;
  double megabytes;
  std::optional<Comparison> comparison;
};

/// Prints each figure against its target, as a Markdown table. True when every target is met.
bool printTable(const std::vector<Result>& results);

}  // namespace dorvinal::bench
