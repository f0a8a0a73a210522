/*
 * Loads the nesting defaults into `defalt` and collects their material names in `tools` as the
 * records are stored. Each record refers to its material by number, so the two tables belong
 * together and are emptied together. `select` then chooses the record that `currentKerf` reads.
 */
#include "setup/dflint.h"

#include "base/numbers.h"
#include "foundation/tables/searches.h"
#include "foundation/text/tokens.h"
#include "run/input_kind.h"
#include "setup/setup_file.h"

namespace dorvinal {

NestingDefaults defalt;
MaterialNames tools;

namespace {

// Keeps the low eight bits: -128 to 127 pass unchanged, while 200 becomes -56.
constexpr std::int8_t toByte(int value) { return static_cast<std::int8_t>(value); }

/// The place of a material in `tools`, where a new one is added; 0 when there is no room for it.
int materialNumber(std::string_view name) {
  // Names that agree in their first eight characters count as one material and are stored cut:
  // "ALUMINIUM5" and "ALUMINIUM6" both become "ALUMINIU".
  constexpr int significantCharacters = 8;
  name = cut(name, significantCharacters);
  for (int number = 1; number <= tools.count; ++number) {
    if (tools.materialName[number] == name) return number;
  }
  // Checked after the search, so a full table still finds the names it holds; only a new one gets
  // 0.
  if (tools.count == tools.materialName.capacity) return 0;
  tools.materialName[++tools.count] = name;
  return tools.count;
}

void storeRecord(int record, const Fields& fields) {
  const auto initial = [&](int number) { return column(fields[number], 1); };
  defalt.recordNumber[record] = toShort(record);
  defalt.id[record] = fields[1];
  defalt.value2[record] = fields.real(2);
  defalt.value3[record] = fields.real(3);
  defalt.value4[record] = fields.real(4);
  defalt.value5[record] = fields.real(5);
  defalt.value6[record] = fields.real(6);
  defalt.materialNumber[record] = toByte(materialNumber(fields[7]));
  defalt.character8[record] = column(fields[8], 7);
  defalt.integer9[record] = fields.integer(9);
  defalt.integer10[record] = fields.integer(10);
  defalt.byte11[record] = toByte(fields.integer(11));
  defalt.byte12[record] = toByte(fields.integer(12));
  defalt.value14[record] = fields.real(14);
  defalt.short15[record] = toShort(fields.integer(15));
  defalt.short16[record] = toShort(fields.integer(16));
  defalt.value17[record] = fields.real(17);
  defalt.short18[record] = toShort(fields.integer(18));
  defalt.short19[record] = toShort(fields.integer(19));
  defalt.value20[record] = fields.real(20);
  defalt.text21[record] = fields[21];
  defalt.characters22To25[record] = join(initial(22), initial(23), initial(24), initial(25));
  defalt.character26[record] = initial(26);
  defalt.value28[record] = fields.real(28);
  defalt.value29[record] = fields.real(29);
  // The column number advances with the entries, so the six bytes take columns 30 to 35 in turn.
  for (int number = 30; std::int8_t& byte : defalt.bytes30To35[record].entries)
    byte = toByte(fields.integer(number++));
  defalt.text36[record] = fields[36];
}

}  // namespace

bool NestingDefaults::select(std::string_view code) {
  const Place place = binsrc(code, id.first(count));
  // An unknown code falls back to record 1 even when the table is empty; `currentKerf` checks the
  // count and then gives 0.
  current = place.found ? place.position : 1;
  return place.found;
}

bool needsNestingDefaults() {
  constexpr int kindWithNestingDefaults = 31;
  return CMDL.inputTypeCode.is("XL2", "xl2") || CMDL.inputTypeCode.beginsWith("APT", "apt") ||
         inputKindIs(kindWithNestingDefaults);
}

void dflint(std::string_view path) {
  // Both counts are cleared before the open, so after a failed one no record of an earlier run can
  // be selected.
  defalt.count = tools.count = 0;
  defalt.current = 1;
  auto file = SetupFile::open(path, {.cannotOpen = "DFLINT: CAN NOT OPEN DEFAULT FILE:",
                                     .cannotRead = "DFLINT: ERROR READING DEFAULT FILE:"});
  if (!file) return;
  while (const auto line = file->nextLine()) {
    if (!file->hasRoom(defalt.count, defalt.capacity, "DFLINT: EXCEEDED LIMIT OF DEFAULT DATA")) break;
    storeRecord(++defalt.count, Fields(*line));
  }
}

}  // namespace dorvinal
