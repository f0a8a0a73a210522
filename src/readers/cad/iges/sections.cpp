/*
 * Finds the sections of an IGES file by counting records and cuts the records into fields.
 * readSizes must succeed before the other sections are read, as it takes from the terminate record
 * the counts from which their places are computed. Records are checked with reach before they are
 * used; directory does so for the parameter records of its entries, so that nxigbf can gather them
 * later without asking again.
 */
#include "readers/cad/iges/sections.h"

#include <algorithm>

#include "base/numbers.h"
#include "foundation/text/tokens.h"
#include "readers/common/reader_frame.h"
#include "run/messages.h"

namespace dorvinal::iges {
namespace {

constexpr int recordColumns = 80;
constexpr int dataColumns = 72;
constexpr int letterColumn = 73;
constexpr int parameterColumns = 64;

/// The length of a record with its line end, judged by the first one.
int recordLengthOf(std::string_view bytes) {
  constexpr int withCrLf = recordColumns + 2;
  const auto hasLetter = [bytes](int at) { return contains("SGDPTsgdpt", column(bytes, at)); };
  const auto endsLine = [bytes](int at) { return contains("\r\n", column(bytes, at)); };

  if (hasLetter(letterColumn)) {
    // Column 82 is asked first, since with CR LF column 81 holds a line end as well.
    if (endsLine(withCrLf)) return withCrLf;
    return endsLine(withCrLf - 1) ? withCrLf - 1 : recordColumns;
  }
  for (const int shift : {1, 2}) {
    // A letter in column 72 means a record one column short, 79 and CR LF, which makes 81.
    if (hasLetter(letterColumn - shift)) return withCrLf - shift;
  }
  return withCrLf;
}

int integerIn(std::string_view record, int first, int last) {
  return readIntField(columns(record, first, last)).value_or(0);
}

/// The delimiters that a file declares are not looked at: "," and ";" are always assumed.
void endLastParameter(std::string& parameters) {
  parameters.resize(trimmed(parameters).size());
  if (parameters.ends_with(';')) parameters.back() = ',';
}

/// The number of the comma-separated field that ends a global parameter; strings may hold commas.
int lastFieldOf(int parameter, std::string_view globals) {
  int field = 0;
  for (; parameter > 0; --parameter) {
    const auto [first, last] = postok(globals, ',', ++field);
    const std::string_view text = columns(globals, first, last);
    const int mark = columnOf(text, "H");
    // In "3HA,B,5," the first field is "3HA"; its string "A,B" spans two fields, so parameter 1
    // ends in field 2 and parameter 2 in field 3.
    if (mark > 0) field += numtok(cut(columnsFrom(globals, first + mark), inttok(text, 'H', 1)), ',') - 1;
  }
  return field;
}

enum class Units { Inch = 1, Millimetre = 2 };

/// The units on which the flag in a field and the name behind it agree.
std::optional<Units> unitsAt(std::string_view globals, int field) {
  const auto units = static_cast<Units>(inttok(globals, ',', field));
  // Columns 3 and 4 skip the Hollerith count: "2HMM" gives "MM".
  const std::string_view name = columns(strtok(globals, ',', field + 1), 3, 4);
  const bool agree = (units == Units::Inch && name == "IN") || (units == Units::Millimetre && name == "MM");
  return agree ? std::optional(units) : std::nullopt;
}

}  // namespace

// With records of 82 bytes, a file of 162 bytes has (162 + 82 - 80) / 82 = 2 of them, although the
// second lacks its CR LF.
Sections::Sections(std::string_view bytes)
    : bytes_(bytes),
      recordLength_(recordLengthOf(bytes)),
      // The last record needs no line end.
      recordCount_((std::ssize(bytes) + recordLength_ - recordColumns) / recordLength_) {}

bool Sections::readSizes() {
  constexpr int usualColumnOfP = 25;

  std::int64_t number = 0;
  do {
    if (!reach(++number, 1)) return false;
  } while (column(lastRead_, letterColumn) != 'T');

  const int s = columnOf(lastRead_, "S");
  const int g = columnOf(lastRead_, "G");
  const int d = columnOf(lastRead_, "D");
  const int p = columnOf(lastRead_, "P");
  // A count stands between its letter and the next: with "S" in column 1 and "G" in column 9 it is
  // read from columns 2 to 8.
  startCount_ = integerIn(lastRead_, s + 1, g - 1);
  globalCount_ = integerIn(lastRead_, g + 1, d - 1);
  directoryCount_ = integerIn(lastRead_, d + 1, p - 1);

  const bool usable =
      std::min({s, g, d, p}) > 0 && std::min({startCount_, globalCount_, directoryCount_}) >= 0;
  // A "P" in another column is only reported, while a missing letter or a negative count ends the
  // reading.
  if (!usable || p != usualColumnOfP) warn("WARNING:MALFORMED IGES TERMINATION STRING");
  return usable;
}

std::optional<std::string> Sections::globalParameters() {
  if (!reach(startCount_ + 1, globalCount_)) return std::nullopt;
  std::string parameters;
  for (std::int64_t line = 1; line <= globalCount_; ++line) {
    // The blanks are kept, because a string may run on into the next record.
    parameters += cut(record(startCount_ + line), dataColumns);
  }
  endLastParameter(parameters);
  return parameters;
}

std::optional<List<std::string_view>> Sections::startRecords() {
  if (!reach(1, startCount_)) return std::nullopt;
  List<std::string_view> records;
  for (std::int64_t line = 1; line <= startCount_; ++line) records.push_back(cut(record(line), dataColumns));
  return records;
}

std::optional<List<Entry>> Sections::directory() {
  const std::int64_t before = startCount_ + globalCount_;
  List<Entry> entries;
  // An entry takes two records, and an odd one at the end is ignored: a count of 5 gives two
  // entries.
  for (std::int64_t number = before + 1; number < before + directoryCount_; number += 2) {
    if (!reach(number, 2)) return std::nullopt;
    Entry& entry = entries.emplace_back(entryAt(number));
    if (!reach(firstParameterRecord(entry), entry.lineCount)) return std::nullopt;
    entry.type = typeInParameters(entry);
  }
  return entries;
}

void Sections::nxigbf(const Entry& entry, std::string& parameters) const {
  parameters.clear();
  for (int line = 0; line < entry.lineCount; ++line) {
    const std::string_view data = cut(record(firstParameterRecord(entry) + line), parameterColumns);
    // The blanks at the end of a record may lie inside the text of a note.
    parameters += entry.listedType == Type::Note ? data : trimmed(data);
  }
  endLastParameter(parameters);
}

Status Sections::unexpectedEnd() const {
  warn("RDIGS: UNEXPECTED EOF FOUND ON INPUT DATA");
  return fail(lastRead_, Status::BadInput);
}

/// The columns of a record that the file has.
std::string_view Sections::record(std::int64_t number) const {
  // Records are numbered from 1, so with 82 bytes each the third starts at offset 164. substr
  // throws for a start beyond the end, which is why reach has to come first.
  return bytes_.substr(static_cast<std::size_t>((number - 1) * recordLength_), recordColumns);
}

/// True when the file has all of a run of records. The last of them that it has counts as read.
bool Sections::reach(std::int64_t first, std::int64_t count) {
  if (count <= 0) return true;
  if (first < 1 || first > recordCount_) return false;
  const std::int64_t last = first + count - 1;
  // With 10 records in the file, a run of 5 from record 8 fails and leaves record 10 as the last
  // one read, which unexpectedEnd then reports.
  lastRead_ = record(std::min(last, recordCount_));
  return last <= recordCount_;
}

std::int64_t Sections::firstParameterRecord(const Entry& entry) const {
  // The pointer counts from 1 within the parameter section: behind sections of 1, 4 and 10
  // records, pointer 1 is record 16.
  return startCount_ + globalCount_ + directoryCount_ + entry.parameterPointer;
}

// The owner starts as the entry itself, so Groups::setgnm looks up the same number twice unless
// another owner has been set.
Entry Sections::entryAt(std::int64_t number) const {
  const std::string_view first = record(number);
  const std::string_view second = record(number + 1);
  const int sequence = integerIn(first, 74, 80);
  return {.listedType = static_cast<Type>(integerIn(first, 1, 8)),
          .form = integerIn(second, 33, 40),
          .record = static_cast<int>(number),
          .sequence = sequence,
          .owner = sequence,
          .parameterPointer = integerIn(first, 9, 16),
          .lineCount = integerIn(second, 25, 32),
          .matrix = integerIn(first, 49, 56),
          .attributes = {.layer = integerIn(first, 33, 40),
                         .colour = integerIn(second, 17, 24),
                         .style = integerIn(first, 25, 32)},
          .blanked = integerIn(first, 65, 66) > 0,
          .label = columns(second, 57, 64)};
}

Type Sections::typeInParameters(const Entry& entry) const {
  if (entry.lineCount <= 0) return {};
  const std::string_view data = cut(record(firstParameterRecord(entry)), parameterColumns);
  // The first record is enough if it has a comma. Otherwise the type may be the only parameter, as
  // in "110;", and the gathered text closes it with a comma.
  if (contains(data, ',')) return static_cast<Type>(inttok(data, ',', 1));
  std::string parameters;
  nxigbf(entry, parameters);
  return static_cast<Type>(inttok(parameters, ',', 1));
}

void scaleToUnits(std::string_view globalParameters) {
  constexpr int unitsFlagParameter = 14;

  // Some writers put the units one parameter late.
  const int field = lastFieldOf(unitsFlagParameter, globalParameters);
  // The later place can be tried first because flag and name must agree there. Without agreement
  // at either place the units count as inches.
  std::optional<Units> units = unitsAt(globalParameters, field + 1);
  if (!units) units = unitsAt(globalParameters, field);
  if (!units) warn(join("WARNING UNSUPPORTED UNITS:", strtok(globalParameters, ',', field + 2).text));

  scaleForFileUnits(units == Units::Millimetre ? FileUnits::Millimetres : FileUnits::Inches);
}

}  // namespace dorvinal::iges
