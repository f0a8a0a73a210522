/*
 * Loads one machine file into `cmach`: the first line describes the machine, each further line a
 * tool. The header is stored before any tool is read, and a file without one is refused. Failures
 * go through `warnInLogOnly`, and the returned status tells the caller of them.
 */
#include "setup/mchint.h"

#include <span>

#include "base/numbers.h"
#include "foundation/text/tokens.h"
#include "setup/setup_file.h"

namespace dorvinal {

Machine cmach;

namespace {

// Takes the place of the default `warn` in the format below, so it has to set the warning flag
// itself.
void warnInLogOnly(std::string_view message) {
  logLine(message);
  setWarningFlag();
}

constexpr SetupFormat machineFile{.cannotOpen = "MCHINT: CAN NOT OPEN MACHINE FILE:",
                                  .cannotRead = "MCHINT: ERROR READING MACHINE FILE:",
                                  .lineWidth = 256,
                                  .mustExist = true,
                                  .report = warnInLogOnly};

void storeHeader(const Fields& fields) {
  cmach.machineName = fields[1];
  cmach.headerInteger2 = toShort(fields.integer(2));
  cmach.headerValue5 = fields.real(5);
  cmach.headerValue6 = fields.real(6);
  cmach.headerValue9 = fields.real(9);
  cmach.headerValue10 = fields.real(10);
  cmach.headerText13 = fields[13];
}

void storeTool(int tool, const Fields& fields) {
  const auto initial = [&](int number) { return column(fields[number], 1); };
  const auto readReals = [&](int number, std::span<float> values) {
    // The length of the span decides how many columns are read: four values from column 10 on take
    // columns 10 to 13.
    for (float& value : values) value = fields.real(number++);
  };
  cmach.text1[tool] = fields[1];
  cmach.text2[tool] = fields[2];
  cmach.character3[tool] = initial(3);
  cmach.characters4And5[tool] = join(initial(4), initial(5));
  cmach.integer6[tool] = toShort(fields.integer(6));
  cmach.character7[tool] = initial(7);
  cmach.text8[tool] = fields[8];
  readReals(10, cmach.values10To13[tool].entries);
  readReals(14, cmach.values14And15[tool].entries);
  readReals(16, cmach.values16And17[tool].entries);
}

}  // namespace

Status mchint(std::string_view path) {
  auto file = SetupFile::open(path, machineFile);
  if (!file) return Status::Failed;
  const auto header = file->requiredLine();
  // Up to here `cmach` is untouched, so a missing or empty file leaves the previous machine whole.
  if (!header) return Status::Failed;
  storeHeader(Fields(*header));
  cmach.toolCount = 0;
  while (const auto line = file->nextLine()) {
    // The engine never looks at the tools, so a surplus is no reason to refuse the machine.
    if (cmach.toolCount < cmach.capacity) storeTool(++cmach.toolCount, Fields(*line));
  }
  // Surplus lines are read though not stored, so a read error among them still gives `Failed`.
  return file->status();
}

}  // namespace dorvinal
