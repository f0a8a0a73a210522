#include "engine/entry.h"

#include <exception>

#include "base/numbers.h"
#include "engine/learning.h"
#include "engine/merge.h"
#include "engine/type_codes.h"
#include "foundation/text/file_names.h"
#include "import/cad2tvs.h"
#include "output/tvs2cad.h"
#include "platform/files.h"
#include "platform/output_file.h"
#include "readers/common/pieces.h"
#include "run/environment.h"
#include "run/host.h"
#include "run/messages.h"
#include "run/notify.h"
#include "run/options.h"
#include "setup/dflint.h"
#include "shapes/conlis.h"
#include "shapes/measures.h"
#include "store/rules/parint.h"

namespace dorvinal {
namespace {

/// The extents of all shapes of the last import; zeros when it made none.
DrawingExtents extentsOfShapes() {
  Extents all{};
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    fathmx(shape);
    const Extents& box = conlis.box[shape];
    all = shape == 1 ? box : all.united(box);
  }
  return {all.low().withZ(all.zmin), all.high().withZ(all.zmax)};
}

/// Gives a setting back its value when the scope ends, however it ends.
template <class T>
class Restored {
 public:
  explicit Restored(T& setting) : setting_(setting), value_(setting) {}
  Restored(const Restored&) = delete;
  Restored& operator=(const Restored&) = delete;
  ~Restored() { setting_ = value_; }

 private:
  T& setting_;
  T value_;
};

std::string causeOfException() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown exception";
  }
}

void announceFile(std::string_view name) {
  note(join("CONVERTING:", name));
  const std::size_t slash = name.rfind('/');
  DVDATA.kind = HostData::currentFile;
  storeHostMessage(name.substr(slash == name.npos ? 0 : slash));
  notifyMessage();
  DVDATA.kind = HostData::plainMessage;
}

void selectMaterial(std::string_view material) {
  const Text<12> code(material);
  if (!defalt.select(code)) note(join("WARNING: MATERIAL CODE NOT FOUND:", code.view()));
}

void reportDuplicates() {
  if (CMDL.duplicateCount <= 0 || option(Option::Quiet) || option(Option::LineKindFromStyle)) return;
  note(join("NOTE:", intField(CMDL.duplicateCount, 5, 5), " DUPLICATE SEGMENTS FOUND ON SHAPE"));
}

/// One file on its way through the batch.
class Entry {
 public:
  Entry(const Request& request, BatchState& batch) : request_(request), batch_(batch) {}

  /// Finds the file, announces it and names its part file.
  void take();
  /// Takes the file, or its next piece, through every stage. True when a further piece waits.
  bool translatePiece();

 private:
  bool import();
  void compileRules();
  bool merge();
  void learn(std::string_view partFile) const;
  bool exportParts();
  void listOutput();

  const Request& request_;
  BatchState& batch_;
  Source source_;
  std::string partFile_;
};

void Entry::take() {
  CMDL.endOfData = 1;
  CMDL.duplicateCount = 0;
  CMDL.scaleFactor = batch_.scaleFactor;
  notifyProgress(Progress::EntryTaken);

  const std::string named = withSlashes(request_.file);
  source_ = batch_.convertedInputs.sourceOf(named);
  // The file is announced as the entry spells it, which is mostly the search just made.
  const bool searched = source_.searchedAsNamed && named == request_.file;
  announceFile(searched ? source_.path : srchnm(request_.file, CMDL.inputTypeCode.trimmed()));
  if (CMDL.inputTypeCode.is("XL2", "xl2")) selectMaterial(request_.material);

  partFile_ = partFileFor(request_, source_);
  notifyProgress(Progress::PartFileNamed);
}

bool Entry::translatePiece() {
  const int firstRecord = CMDL.endOfData;
  if (import() && merge()) {
    reportDuplicates();
    if (!inputIsPartFile() && !inputHasSeveralPieces()) learn(partFile_);
    if (exportParts()) listOutput();
  }
  return inputHasSeveralPieces() && CMDL.endOfData > firstRecord;
}

bool Entry::import() {
  if (!batchImports()) return true;
  if (!CMDL.ruleFile.isBlank()) compileRules();
  const bool imported = batch_.record(cad2tvs(source_.path, partFile_, ImportPass::Full));
  const bool tidied = !source_.disposable || batch_.record(unfdel(source_.path));
  return imported && tidied;
}

/// Rules may refer to the drawing's extents, so a first import, which must leave no trace, measures it.
void Entry::compileRules() {
  const Restored options(CMDL.optionWord), duplicates(CMDL.duplicateCount), position(CMDL.endOfData);
  const Restored scale(CMDL.scaleFactor);
  CMDL.optionWord = bitOf(Option::Quiet);
  switchRulesOff();
  // A file that cannot be measured fails again in the full import.
  const bool measured = cad2tvs(source_.path, partFile_, ImportPass::Measure) == Status::Ok;
  parint(request_.ruleFile, request_.ruleText, measured ? extentsOfShapes() : DrawingExtents{});
}

bool Entry::merge() {
  if (CMDL.mergeEnabled == 0) return true;
  const std::string& parts = batchImports() ? partFile_ : source_.path;
  if (CMDL.listMode == 0) return batch_.record(merfil(parts));

  // A listed merge always warns, and its failure does not end the entry.
  logLine(join(source_.path, CMDL.batchLine.trimmed()));
  batch_.record(addfil(CMDL.batchLine.trimmed(), parts, batch_.mergeTarget));
  setWarningFlag();
  return true;
}

void Entry::learn(std::string_view partFile) const {
  if (!CMDL.learningFile.isBlank()) updlrn(partFile);
}

bool Entry::exportParts() {
  notifyProgress(Progress::ExportAhead);
  if (!batchExports()) return true;
  Export result = tvs2cad(inputIsPartFile() ? source_.path : partFile_);
  batch_.outputPath = std::move(result.outputPath);
  if (inputIsPartFile()) learn(source_.path);
  return batch_.record(result.status);
}

/// The converter that makes a CAD file of our CDL looks for its name in the current directory.
void Entry::listOutput() {
  if (!CMDL.originalOutputTypeCode.is("CAD", "cad") || !CMDL.outputTypeCode.is("CDL")) return;
  if (!writeWholeFile("CADRA.LIS", join('"', batch_.outputPath, '"', crLf)))
    batch_.stop(reportUnopenedList());
}

}  // namespace

std::string partFileFor(const Request& request, const Source& source) {
  const std::string baseName = request.baseName ? withSlashes(*request.baseName) : source.path;
  const std::string name = newnam(baseName, "TVS");
  if (CMDL.partsToOutputDirectory != 0) CMDL.outputDirectory = dirnam(baseName);
  const bool partsAreTheOutput =
      CMDL.typeCounter == inputTypeGiven + outputTypeGiven && CMDL.outputTypeCode.is("TVS", "tvs");
  if (CMDL.partsToOutputDirectory == 0 && !partsAreTheOutput) return workPath(name);
  return join(CMDL.outputDirectory.trimmed(), '/', name);
}

void processEntry(const Request& request, BatchState& batch) {
  try {
    Entry entry(request, batch);
    entry.take();
    while (entry.translatePiece() && !batch.stopped) notifyProgress(Progress::EntryEnded);
  } catch (...) {
    batch.record(reportInternalError());
  }
  if (!batch.stopped) notifyProgress(Progress::EntryEnded);
}

Status reportInternalError() {
  DVDATA.kind = HostData::plainMessage;
  return fail(join("ERROR: INTERNAL ERROR:", causeOfException()));
}

Status reportUnopenedList() { return fail(join("ERROR: OPENING BATCH FILE:", CMDL.batchListFile.trimmed())); }

}  // namespace dorvinal
