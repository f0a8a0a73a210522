/*
 * Prints the results as a table and judges them in the same pass. Each figure with a target goes
 * through one lambda, which both formats it and counts a miss, so the summary and the return value
 * are right only after the last row.
 */
#include "report.h"

#include <array>
#include <iostream>

#include "base/numbers.h"
#include "base/text.h"

namespace dorvinal::bench {
namespace {

// Ten times the entities would take 10 times as long if time grew in proportion, and 100 times if
// it grew with the square.
constexpr double mostGrowth = 15;
constexpr double mostMegabytes = 64;

using Cells = std::array<std::string, 6>;

void printRow(const Cells& cells) {
  constexpr std::array widths{17, 8, 24, 15, 18, 14};
  // A cell longer than its column widens only its own row.
  for (std::size_t at = 0; at < cells.size(); ++at)
    std::cout << "| " << padded(cells[at], std::max(widths[at], lens(cells[at]))) << ' ';
  std::cout << "|\n";
}

std::string milliseconds(double time) { return decimalText(time, 1) + " ms"; }

}  // namespace

bool printTable(const std::vector<Result>& results) {
  int misses = 0;
  const auto against = [&misses](double figure, int decimals, double target) {
    // The comparison uses the unrounded figure, so 1.004 against a target of 1 can show as 1.00
    // and still miss.
    const bool met = figure <= target;
    misses += met ? 0 : 1;
    return join(decimalText(figure, decimals), met ? " (" : " (MISSES ", std::to_string(rounded(target)),
                ')');
  };

  printRow({"Workload", "Time", "Yardstick", "Ratio (at most)", "10 x the entities", "Host's peak MB"});
  printRow({"---", "---", "---", "---", "---", "---"});
  for (const auto& [name, time, timeOfTenth, megabytes, comparison] : results) {
    // Without a comparison two cells stay empty, and the workload can miss only on growth and
    // memory.
    printRow({name, milliseconds(time),
              comparison ? join(comparison->yardstick, ", ", milliseconds(comparison->time)) : "",
              comparison ? against(time / comparison->time, 2, comparison->target) : "",
              against(time / timeOfTenth, 1, mostGrowth), against(megabytes, 1, mostMegabytes)});
  }
  std::cout << '\n'
            << (misses == 0 ? "Every target is met." : join("Targets missed: ", std::to_string(misses)))
            << '\n';
  return misses == 0;
}

}  // namespace dorvinal::bench
