/*
 * Loads the marking data of parts into the shared table `casm`, from either of two files. Both
 * readers go through `readTable`, which differs only in its messages and in the function that
 * stores a line, so a second call replaces the records of the first. Keys are numbers of the
 * string pool. After a read the caller must run `sort` before it uses `find`.
 */
#include "setup/asmint.h"

#include <array>

#include "base/numbers.h"
#include "foundation/geometry/angles.h"
#include "foundation/geometry/arcs.h"
#include "foundation/tables/sorts.h"
#include "foundation/text/string_pool.h"
#include "foundation/text/tokens.h"
#include "setup/setup_file.h"

namespace dorvinal {

AssemblyTable casm;

namespace {

constexpr SetupFormat assemblyFile{.cannotOpen = "ASMINT: CAN NOT OPEN ASSEMBLY FILE:",
                                   .cannotRead = "ASMINT: ERROR READING ASSEMBLY FILE:",
                                   .report = note};
constexpr SetupFormat partMarkFile{.cannotOpen = "PRTINT: CAN NOT OPEN PARTMARK FILE:",
                                   .cannotRead = "PRTINT: ERROR READING PARTMARK FILE:",
                                   .report = note};

/// Columns 6 to 9. Only a blank or a leading "0" is unset, so even "No" sets a flag.
Text<4> markFlags(const Fields& fields) {
  constexpr int firstColumn = 6;
  constexpr std::array<char, 4> setCodes{24, 17, 25, 29};
  Text<4> flags;
  for (int flag = 0; flag < flags.width; ++flag) {
    const std::string_view field = fields[firstColumn + flag];
    // An unset flag keeps the first character of its column, a set one gets the code of its place:
    // "0" in column 6 and "No" in column 7 give '0' and 17.
    flags.characters[flag] = isBlank(field) || field.starts_with('0') ? column(field, 1) : setCodes[flag];
  }
  return flags;
}

float partAngle(const Fields& fields) {
  constexpr float mirrorMark = 720;
  const float angle = rlrng(fields.real(10), 0, 1, fullTurn);
  // The mirror mark travels inside the angle: 90 from `rlrng` with an "M" in column 11 becomes
  // 810.
  return upcase(column(fields[11], 1)) == 'M' ? angle + mirrorMark : angle;
}

void storeAssemblyLine(int record, const Fields& fields) {
  casm.firstText[record] = str2ps(fields[1]);
  casm.markCode[record] = str2ps(fields[2]);
  // The case is folded before the text enters the pool, because `find` compares only numbers.
  casm.keyCopy[record] = casm.partKey[record] = str2ps(upcstr(fields[3]));
  casm.fourthText[record] = str2ps(fields[4]);
  casm.quantity[record] = toShort(fields.integer(5));
  casm.markFlags[record] = markFlags(fields);
  casm.angle[record] = partAngle(fields);
  casm.value15[record] = fields.real(15);
  casm.value16[record] = fields.real(16);
  casm.length17[record] = toShort(lens(fields[17]));
  casm.value18[record] = toShort(fields.integer(18));
  casm.text22[record] = str2ps(fields[22]);
}

void storePartMarkLine(int record, const Fields& fields) {
  casm.partKey[record] = str2ps(upcstr(fields[1]));
  casm.markCode[record] = str2ps(fields[2]);
}

Status readTable(std::string_view path, const SetupFormat& format, std::string_view whenFull,
                 void (*store)(int, const Fields&)) {
  // Emptied before the file is opened, so a failed open leaves no old records. A later failure
  // keeps those read so far.
  casm.count = 0;
  auto file = SetupFile::open(path, format);
  if (!file) return Status::Failed;
  while (const auto line = file->nextLine()) {
    if (!file->hasRoom(casm.count, casm.capacity, whenFull)) break;
    const int record = ++casm.count;
    casm.sortIndex[record] = record;
    store(record, Fields(*line));
  }
  return file->status();
}

}  // namespace

void AssemblyTable::sort() { insort(partKey.first(count), sortIndex.first(count)); }

std::optional<int> AssemblyTable::find(int key) const {
  const Place place = inbnsrc(key, partKey.first(count), sortIndex.first(count));
  // The place found is one in the sorted order, not a record. With the keys 30, 10, 20 `sortIndex`
  // is 2, 3, 1, so key 10 is found at place 1 and gives record 2.
  if (!place.found) return std::nullopt;
  return sortIndex[place.position];
}

Status asmint(std::string_view path) {
  return readTable(path, assemblyFile, "ASMINT: EXCEEDED LIMIT OF ASSEMBLY DATA", storeAssemblyLine);
}

Status prtint(std::string_view path) {
  return readTable(path, partMarkFile, "PRTINT: EXCEEDED LIMIT OF PARTMARK DATA", storePartMarkLine);
}

}  // namespace dorvinal
