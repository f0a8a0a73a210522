#pragma once

#include <cstdint>
#include <string_view>

#include "base/status.h"
#include "base/table.h"
#include "base/text.h"

namespace dorvinal {

/// A machine and its tools. The engine reads only the name; the rest is for hosts, and is named after
/// its columns in the tool lines and the header line of the machine file.
struct Machine {
  static constexpr int capacity = 500;
  template <class T>
  using PerTool = Table<T, capacity>;

  PerTool<Text<12>> text1, text2;
  PerTool<char> character3, character7;
  PerTool<Text<2>> characters4And5;
  PerTool<Text<20>> text8;
  PerTool<Table<float, 4>> values10To13;
  PerTool<Table<float, 2>> values14And15, values16And17;
  PerTool<std::int16_t> integer6;
  std::int32_t toolCount;

  Text<20> machineName;
  float headerValue6, headerValue5, headerValue9, headerValue10;
  Text<40> headerText13;
  std::int16_t headerInteger2;
};

extern "C" Machine cmach;

/// Reads the machine file, which must exist, into `cmach`. A failure sets the warning flag, but its
/// message goes to the error log only.
Status mchint(std::string_view path);

}  // namespace dorvinal
