#pragma once

#include <cstdint>
#include <string_view>

#include "base/table.h"
#include "base/text.h"

namespace dorvinal {

/// The suction cups placed on the machine's table, and their types. Lengths are in inches.
struct SuctionCups {
  static constexpr int cupCapacity = 500;
  static constexpr int typeCapacity = 50;

  Table<std::int16_t, cupCapacity> firstNumber, secondNumber;  ///< The two halves of a cup's label.
  Table<std::int16_t, cupCapacity> style, colour;
  Table<Text<20>, cupCapacity> cupType;
  Table<float, cupCapacity> x, y;  ///< With the opposite signs of the machine's.
  Table<float, typeCapacity> innerDiameter, outerDiameter;
  Table<float, typeCapacity> typeValue;  ///< As the file has it; only hosts read it.
  Table<Text<20>, typeCapacity> typeName;
  std::int32_t cupCount, typeCount;
};

extern "C" SuctionCups cupcom;

/// Reads the placed cups into `cupcom`. A failure warns.
void cp1int(std::string_view path);
/// Reads the cup types into `cupcom`. A failure warns.
void cp2int(std::string_view path);

}  // namespace dorvinal
