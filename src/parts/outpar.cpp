#include "parts/outpar.h"

#include "partmodel/part_file.h"
#include "parts/automate.h"
#include "parts/part_files.h"
#include "parts/part_pass.h"
#include "readers/common/pieces.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

/// Begins a part file afresh, so that a larger part replaces all that was written before it.
bool restart(std::optional<OutputFile>& file, const std::string& path) {
  file.reset();
  file = createPartFile(path);
  return file.has_value();
}

/// Writes the one part file that holds all parts of the drawing, each behind its extras.
Status writePartFile(const PartSource& source, const std::string& path) {
  auto file = replacePartFile(path);
  if (!file) return Status::Failed;

  const bool expected = CMDL.extensionDataMode != 0 || CMDL.automateMode != 0 || keepsLargestPartOnly();
  if (source.shapeMark != 0 && !expected) reportMultipleParts();

  PartPass pass(source);
  if (pass.packLooseExtras()) wrtpar2(*file);
  while (pass.next()) {
    pass.packHoles();
    pass.packOuter();
    if (CMDL.automateMode != 0) nameFromLabel();
    processOutline();
    if (!pass.isWanted()) continue;
    if (keepsLargestPartOnly() && !restart(file, path)) return Status::Failed;
    if (pass.packExtras(sortin.partName)) wrtpar2(*file);
    writeFinishedPart(*file);
  }
  pass.finish();
  return closePartFile(*file, path);
}

}  // namespace

Status outpar(std::string_view inputName) {
  const std::string baseName(inputHasSeveralPieces() ? CMDL.readerPartName.trimmed() : trimmed(inputName));
  const std::string path = partFilePath(inputHasSeveralPieces() ? fileSafe(baseName) : baseName);
  const PartSource source{baseName, hasMultipleParts() ? 1 : 0};
  if (CMDL.automateMode == 0) return writePartFile(source, path);

  auto automation = Automation::open();
  if (!automation || writePartFile(source, path) != Status::Ok) return Status::Failed;
  return automation->writeEachPart(source, inputName);
}

}  // namespace dorvinal
