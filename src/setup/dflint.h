#pragma once

#include <cstdint>
#include <string_view>

#include "base/table.h"
#include "base/text.h"

namespace dorvinal {

/// The nesting and cutting defaults, one record per material code, in the order of their file. The
/// fields are named after their columns there; most are read only by hosts.
struct NestingDefaults {
  static constexpr int capacity = 2000;
  template <class T>
  using PerRecord = Table<T, capacity>;

  PerRecord<Text<12>> id;  ///< The material code.
  PerRecord<float> value2;
  PerRecord<float> value3;  ///< The kerf width.
  PerRecord<float> value4, value5, value6, value28, value29;
  PerRecord<std::int8_t> materialNumber;  ///< In `tools`; 0 when that had no room for the name.
  PerRecord<char> character8;
  PerRecord<std::int32_t> integer9, integer10;
  PerRecord<std::int8_t> byte11, byte12;
  PerRecord<float> value14;
  PerRecord<std::int16_t> short15, short16;
  PerRecord<float> value17;
  PerRecord<std::int16_t> short18, short19;
  PerRecord<float> value20;
  PerRecord<Text<4>> text21, characters22To25;
  PerRecord<char> character26;
  PerRecord<Table<std::int8_t, 6>> bytes30To35;
  PerRecord<std::int16_t> recordNumber;
  PerRecord<Text<20>> text36;
  std::int32_t count;
  std::int32_t current;  ///< The record that the readers use.

  /// The kerf width of the current record; 0 when the table is empty.
  float currentKerf() const { return current >= 1 && current <= count ? value3[current] : 0; }

  /// Makes the record of a material code the current one; false, and record 1, when there is none. The
  /// search relies on the file being in the order of its codes.
  bool select(std::string_view code);
};

/// The distinct material names of the nesting defaults, in the order of their first appearance.
struct MaterialNames {
  Table<Text<20>, 12> materialName;
  std::int32_t count;
};

extern "C" NestingDefaults defalt;
extern "C" MaterialNames tools;

/// True when the settings make a run load the nesting defaults. Otherwise `defalt` is left from an earlier
/// run.
bool needsNestingDefaults();

/// Reads the nesting defaults into `defalt` and `tools`. A failure warns.
void dflint(std::string_view path);

}  // namespace dorvinal
