/*
 * Passes a caller's identity and translation options on to the process-wide records, and writes
 * two files into the work directory: one with the directory itself, one listing the input parts.
 * The caller is handed over first, because `CMDLIN` sets the defaults of `CMDL` and the options
 * are then laid over them. Each helper fills one group of `CMDL` fields. Where an option is
 * absent, such as an empty type, a NaN tolerance or a clear flag, its field keeps the default.
 */
#include "engine/hand_over.h"

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/type_codes.h"
#include "platform/files.h"
#include "platform/output_file.h"
#include "run/environment.h"
#include "run/host.h"
#include "run/options.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

using Options = KORDVDorvinalOptions;

enum TranslationFlag : unsigned { KeepPointRuns = 1, AutoTooling = 2, MirrorX = 4, CompressArcs = 8 };

/// A failure is reported where the run reads the file. The run must not find an earlier run's lines there,
/// so a file that could not be replaced goes.
void writeLines(std::string_view path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).append(platformLineEnd);
  if (!writeWholeFile(path, bytes)) removeFile(newFilePath(path));
}

/// A code of three letters stands with a NUL behind it.
void setTypeCode(TypeCode& field, std::string_view code) { field = join(code, '\0'); }

void handOverTypes(const Options& options) {
  const std::string input = Options::GetFileTypeString(options.GetInputFileType());
  const std::string output = Options::GetFileTypeString(options.GetOutputFileType());
  CMDL.typeCounter = (input.empty() ? 0 : inputTypeGiven) + (output.empty() ? 0 : outputTypeGiven);
  if (!input.empty()) setTypeCode(CMDL.inputTypeCode, input);
  if (!output.empty()) setTypeCode(CMDL.outputTypeCode, output);
  // With an output type alone, the input type falls back to tvs. The counter was worked out before
  // this, so it still tells that no input type was given.
  if (CMDL.typeCounter == outputTypeGiven) setTypeCode(CMDL.inputTypeCode, "tvs");
}

// A factor within 0.001 of 1 counts as unscaled: 1.0005 leaves `scaleFactor` at its default and
// sets `metricUnits` to 1, while 25.4 is stored and sets it to 0.
void handOverScale(double factor) {
  constexpr double unity = 1.0, tolerance = 0.001;
  const bool scaled = std::abs(factor - unity) > tolerance;
  if (scaled) CMDL.scaleFactor = static_cast<float>(factor);
  CMDL.metricUnits = scaled ? 0 : 1;
}

void handOverGeometryChecks(int features) {
  CMDL.optionWord = features;
  CMDL.dropZeroLength = option(Option::DropZeroLength);
  CMDL.geometryBit1 = option(Option::DropLeadingTail);
  CMDL.geometryBit2 = option(Option::StyleForLineKind);
}

/// NaN leaves the default.
template <std::size_t N>
void handOverReals(const std::array<double, N>& values, std::span<float> fields) {
  // N comes from the array, so `fields` must have at least N entries.
  for (std::size_t i = 0; i < N; ++i) {
    if (!std::isnan(values[i])) fields[i] = static_cast<float>(values[i]);
  }
}

void handOverCurveFitting(const Options& options) {
  std::array<double, 4> tolerances{};
  options.GetCompressionTolerances(tolerances[0], tolerances[1], tolerances[2], tolerances[3]);
  handOverReals(tolerances, CMDL.compressionTolerances.entries);

  std::array<double, 2> limits{};
  options.GetSmoothingLimits(limits[0], limits[1]);
  handOverReals(limits, CMDL.smoothingLimits.entries);
  CMDL.smoothingFeatures = options.GetSmoothingFeatures();
}

// A set bit moves its fields away from the default and a clear bit writes nothing. Flags of 5, for
// example, are `KeepPointRuns` and `MirrorX`: `compressOnImport` becomes 0 and `mirrorX` 1.
void handOverFlags(unsigned flags) {
  if (flags & KeepPointRuns) CMDL.compressOnImport = 0;
  if (flags & AutoTooling) {
    CMDL.autoTooling = 1;
    CMDL.autoToolingSelector = 0;
    CMDL.autoToolingMode = 0;
  }
  if (flags & MirrorX) CMDL.mirrorX = 1;
  if (flags & CompressArcs) CMDL.compressArcs = 1;
}

void handOverMapping(std::string_view extension, Options::LayerMappingDirection direction) {
  // An extension that is empty or too long for its field leaves the mode alone as well, so the two
  // never disagree.
  if (extension.empty() || extension.size() > CMDL.mapExtension.view().size()) return;
  CMDL.mapExtension = extension;
  CMDL.mapMode = direction == Options::LayerMappingDirection::Output ? MapMode::onExport : MapMode::onImport;
}

}  // namespace

Status handOverCaller(std::string_view program, std::string_view user, std::string_view workDirectory) {
  PRG_ID = program;
  DVDATA.userName = user;
  DVDATA.hostDirectory = workDirectory;

  const std::string directory(workDirectory);
  // This must be written before `CMDLIN` runs, which reads it back. A failed write is not reported
  // here but shows in the status from that call.
  writeLines(join(directory, pathSeparator, "workdir.", getusr()), {directory, "1", directory, "0"});
  int status = 0;
  CMDLIN(&status);
  return static_cast<Status>(status);
}

// Call it after `handOverCaller`, or `CMDLIN` would put its defaults over these values.
void handOverOptions(const Options& options, std::string_view workDirectory) {
  const std::string batchList = join(workDirectory, pathSeparator, "parts.lis");
  writeLines(batchList, options.GetInputFilePaths());
  CMDL.batchListFile = batchList;
  CMDL.listMode = 1;
  CMDL.partsToOutputDirectory = 0;

  handOverTypes(options);
  handOverScale(options.GetScalingFactor());
  handOverGeometryChecks(options.GetGeometryCheckFeatures());
  if (const std::string font = options.GetFontName(); !font.empty()) CMDL.fontFile = font;
  handOverCurveFitting(options);
  handOverFlags(static_cast<unsigned>(options.GetTranslationFlags()));
  handOverMapping(options.GetLayerMappingExtension(), options.GetLayerMappingDirection());
}

}  // namespace dorvinal
