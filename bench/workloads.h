#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "job.h"

namespace dorvinal::bench {

/// What a workload's time is compared with.
enum class Yardstick {
  None,
  Dxflib,        ///< dxflib parsing the same drawing.
  ReadAndWrite,  ///< A loop that only reads the same drawings and writes as many bytes.
  Sheet,         ///< The import of the workload "sheet".
};

/// Every workload runs at two sizes, which shows how its time grows. The value divides its counts.
enum class Size { Full = 1, Tenth = 10 };

struct Workload {
  std::string name;
  /// Writes the inputs into a directory.
  std::function<Job(const std::filesystem::path&, Size)> prepare;
  Yardstick yardstick = Yardstick::None;
  double target = 0;  ///< The most that it may take, in times the yardstick.
};

/// In the order of the table.
std::vector<Workload> workloads();

}  // namespace dorvinal::bench
