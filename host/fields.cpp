/*
 * Lets the members of `Settings` be written by name from text. A table built at compile time pairs
 * each name with the member's size and a function that writes it; `findField` hands out an entry,
 * and its `assign` runs the `store` overload that fits the member's type. The functions take the
 * record as an argument, so the same entry serves a scratch record and `CMDL` alike.
 */
#include "fields.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/numbers.h"

namespace dorvinal::host {
namespace {

// When the text did not parse, the target keeps its old value.
template <class Number>
bool storeNumber(Number& target, std::optional<Number> value) {
  if (value) target = *value;
  return value.has_value();
}

bool store(std::int32_t& target, std::string_view value) { return storeNumber(target, parseInt(value)); }

bool store(float& target, std::string_view value) { return storeNumber(target, parseReal(value)); }

template <int N>
bool store(Text<N>& target, std::string_view value) {
  // The text is assigned before its length is judged, so the target may have changed although the
  // result is false. A caller that must keep the old text tries the value on another record first.
  target = value;
  return lens(value) <= N;
}

// Fills the entries from the front. With two entries, "5,30" sets both, "5" sets the first and
// leaves the second as it was, and "5,30,7" sets both but returns false. The overloads for numbers
// have to stand above this one: a built-in type brings no namespace in which a later overload
// would be found.
template <class Entry, int N>
bool store(Table<Entry, N>& target, std::string_view values) {
  for (Entry& entry : target.entries) {
    const std::size_t comma = values.find(',');
    // Without a comma `substr` gets `npos` as its length and yields all that is left, which is the
    // last value.
    if (!store(entry, values.substr(0, comma))) return false;
    if (comma == values.npos) return true;
    values.remove_prefix(comma + 1);
  }
  // The entries are used up, yet a comma followed the last one stored: there are more values than
  // places.
  return false;
}

// The member is a template argument, so the lambda captures nothing and converts to the plain
// function pointer that `Field` holds. Its type selects the `store` overload during compilation; a
// member of a type that has none does not compile. `CMDL` is named only inside `sizeof`, which
// does not evaluate it.
template <auto member>
constexpr Field field(std::string_view name) {
  return {name, sizeof(CMDL.*member),
          [](Settings& settings, std::string_view value) { return store(settings.*member, value); }};
}

// The strings are what `--set` accepts, so a changed string changes the command line. The order
// has no meaning for the lookup, as long as the names differ.
constexpr std::array fields = {
    field<&Settings::batchListFile>("batchListFile"),
    field<&Settings::learningFile>("learningFile"),
    field<&Settings::outputDirectory>("outputDirectory"),
    field<&Settings::workDirectory>("workDirectory"),
    field<&Settings::searchDirectories>("searchDirectories"),
    field<&Settings::searchDirectoryCount>("searchDirectoryCount"),
    field<&Settings::typeCounter>("typeCounter"),
    field<&Settings::inputTypeCode>("inputTypeCode"),
    field<&Settings::outputTypeCode>("outputTypeCode"),
    field<&Settings::diagnosticLevel>("diagnosticLevel"),
    field<&Settings::listMode>("listMode"),
    field<&Settings::warningFlag>("warningFlag"),
    field<&Settings::allToSplines>("allToSplines"),
    field<&Settings::extensionDataMode>("extensionDataMode"),
    field<&Settings::duplicateCount>("duplicateCount"),
    field<&Settings::rasterDpi>("rasterDpi"),
    field<&Settings::fontFile>("fontFile"),
    field<&Settings::calibrationFile>("calibrationFile"),
    field<&Settings::dropZeroLength>("dropZeroLength"),
    field<&Settings::geometryBit1>("geometryBit1"),
    field<&Settings::largestPartMode>("largestPartMode"),
    field<&Settings::compressionTolerances>("compressionTolerances"),
    field<&Settings::mirrorX>("mirrorX"),
    field<&Settings::readerPartName>("readerPartName"),
    field<&Settings::endOfData>("endOfData"),
    field<&Settings::automateMode>("automateMode"),
    field<&Settings::batchNameColumn>("batchNameColumn"),
    field<&Settings::batchSelectColumn>("batchSelectColumn"),
    field<&Settings::batchSelectValue>("batchSelectValue"),
    field<&Settings::machineName>("machineName"),
    field<&Settings::batchLine>("batchLine"),
    field<&Settings::autoTooling>("autoTooling"),
    field<&Settings::rasterPageSize>("rasterPageSize"),
    field<&Settings::plotScale>("plotScale"),
    field<&Settings::compressArcs>("compressArcs"),
    field<&Settings::partsToOutputDirectory>("partsToOutputDirectory"),
    field<&Settings::dxfBlockMode>("dxfBlockMode"),
    field<&Settings::geometryBit2>("geometryBit2"),
    field<&Settings::optionWord>("optionWord"),
    field<&Settings::metricUnits>("metricUnits"),
    field<&Settings::duplicateBeforeCompress>("duplicateBeforeCompress"),
    field<&Settings::autoToolingSelector>("autoToolingSelector"),
    field<&Settings::originalInputTypeCode>("originalInputTypeCode"),
    field<&Settings::inputKind>("inputKind"),
    field<&Settings::perUserFiles>("perUserFiles"),
    field<&Settings::acknowledge>("acknowledge"),
    field<&Settings::smoothingLimits>("smoothingLimits"),
    field<&Settings::smoothingFeatures>("smoothingFeatures"),
    field<&Settings::blockNameOrder>("blockNameOrder"),
    field<&Settings::offsetQuiet>("offsetQuiet"),
    field<&Settings::offsetFailed>("offsetFailed"),
    field<&Settings::scaleFactor>("scaleFactor"),
    field<&Settings::baseScale>("baseScale"),
    field<&Settings::compressOnImport>("compressOnImport"),
    field<&Settings::mapExtension>("mapExtension"),
    field<&Settings::ruleFile>("ruleFile"),
    field<&Settings::autoToolingMode>("autoToolingMode"),
    field<&Settings::originalOutputTypeCode>("originalOutputTypeCode"),
    field<&Settings::threeDMode>("threeDMode"),
    field<&Settings::transform>("transform"),
    field<&Settings::layerMode>("layerMode"),
    field<&Settings::skipLastPart>("skipLastPart"),
    field<&Settings::machineSubdirectory>("machineSubdirectory"),
    field<&Settings::mergeEnabled>("mergeEnabled"),
    field<&Settings::logFilePath>("logFilePath"),
    field<&Settings::leadInMode>("leadInMode"),
    field<&Settings::etchToolName>("etchToolName"),
    field<&Settings::requestedPlotScale>("requestedPlotScale"),
    field<&Settings::mergeMode>("mergeMode"),
    field<&Settings::mergeTarget>("mergeTarget"),
    field<&Settings::userName>("userName"),
    field<&Settings::outputFilterA>("outputFilterA"),
    field<&Settings::ncTextReplacements>("ncTextReplacements"),
    field<&Settings::gridFile>("gridFile"),
    field<&Settings::mergeScratch>("mergeScratch"),
    field<&Settings::outputFilterB>("outputFilterB"),
    field<&Settings::exportArcsToSplines>("exportArcsToSplines"),
    field<&Settings::wideLineMode>("wideLineMode"),
    field<&Settings::textAsStrokes>("textAsStrokes"),
    field<&Settings::mapMode>("mapMode"),
    field<&Settings::textScale>("textScale"),
    field<&Settings::partLabels>("partLabels"),
};

constexpr std::size_t sizeOfFields() {
  std::size_t size = 0;
  for (const Field& each : fields) size += each.size;
  return size;
}
// A new member without a line in the table makes the sum too small and stops the build: a
// forgotten `std::int32_t` leaves it 4 bytes short. The sum can match only while the record has no
// padding between its members.
static_assert(sizeOfFields() == sizeof(Settings), "every field of CMDL belongs in the table");

}  // namespace

// Compares names exactly, letter case included. The result points into the constant table, so it
// stays valid for the whole run and an `Assignment` can keep it.
const Field* findField(std::string_view name) {
  const auto* found = std::ranges::find(fields, name, &Field::name);
  return found != fields.end() ? found : nullptr;
}

}  // namespace dorvinal::host
