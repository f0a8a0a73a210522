/*
 * Loads the suction cups and the cup types from two separate files into the shared record
 * `cupcom`. Each reader has its own arrays and its own count, so the two can run in either order.
 * Lengths are turned from millimetres into inches on the way.
 */
#include "setup/cp1int.h"

#include "base/numbers.h"
#include "base/units.h"
#include "foundation/text/tokens.h"
#include "setup/setup_file.h"

namespace dorvinal {

SuctionCups cupcom;

namespace {

constexpr float inches(float millimetres) { return millimetres / millimetresPerInch; }

}  // namespace

void cp1int(std::string_view path) {
  auto file = SetupFile::open(path, {.cannotOpen = "CP1INT: CAN NOT OPEN SUCTION FILE:",
                                     .cannotRead = "CP1INT: ERROR READING SUCTION FILE:"});
  if (!file) return;
  // Reset only once the file is open, so a failed open leaves the cups of an earlier call in
  // place.
  cupcom.cupCount = 0;
  while (const auto line = file->nextLine()) {
    // When the table is full the reading ends with a warning, and the first 500 cups stay usable.
    if (!file->hasRoom(cupcom.cupCount, cupcom.cupCapacity, "CP1INT: EXCEEDED LIMIT OF SUCTION DATA")) break;
    const Fields fields(*line);
    const int cup = ++cupcom.cupCount;
    cupcom.firstNumber[cup] = toShort(fields.integer(1));
    cupcom.secondNumber[cup] = toShort(fields.integer(2));
    cupcom.cupType[cup] = fields[3];
    // Both axes change sign as well as unit: 254 mm in the file is stored as -10.
    cupcom.x[cup] = -inches(fields.real(4));
    cupcom.y[cup] = -inches(fields.real(5));
    cupcom.style[cup] = toShort(fields.integer(6));
    cupcom.colour[cup] = toShort(fields.integer(7));
  }
}

void cp2int(std::string_view path) {
  auto file = SetupFile::open(path, {.cannotOpen = "CP2INT: CAN NOT OPEN SUCTION FILE:",
                                     .cannotRead = "CP2INT: ERROR READING SUCTION FILE:"});
  if (!file) return;
  cupcom.typeCount = 0;
  while (const auto line = file->nextLine()) {
    if (!file->hasRoom(cupcom.typeCount, cupcom.typeCapacity, "CP2INT: EXCEEDED LIMIT OF SUCTION DATA"))
      break;
    const Fields fields(*line);
    const int type = ++cupcom.typeCount;
    cupcom.typeName[type] = fields[1];
    cupcom.outerDiameter[type] = inches(fields.real(2));
    cupcom.innerDiameter[type] = inches(fields.real(3));
    cupcom.typeValue[type] = fields.real(4);
  }
}

}  // namespace dorvinal
