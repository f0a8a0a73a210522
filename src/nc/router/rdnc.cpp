/*
 * Reads a sheet from one file or a chain of numbered files. Each file becomes a Program that one
 * shared Control runs, so tools, modes and paths carry on from file to file. When the type code
 * makes a part, every file also gets an outline and a label after its run; a chain gets one frame
 * around everything at the end.
 */
#include "nc/router/rdnc.h"

#include "foundation/geometry/tolerances.h"
#include "foundation/text/file_names.h"
#include "nc/router/control.h"
#include "platform/files.h"
#include "readers/common/labels.h"
#include "readers/common/reader_frame.h"
#include "run/messages.h"
#include "run/options.h"
#include "store/loaders.h"

namespace dorvinal::router {
namespace {

constexpr InputFormat programFormat{"RDNC:ERROR OPENING FILE ", LineFormat::records(256)};

/// Only the code in capitals makes a part of a program: its last path is the outline, the rest lies inside.
bool makesPart() { return CMDL.inputTypeCode.is("NC"); }

/// The turns and the mirroring that nesting may try.
std::string_view allowedTurns(float rotation) {
  // Anything within about a degree of 90 or 180 counts as that angle; other values leave the
  // fields for turns and mirroring empty.
  if (equalt(rotation, 90, 1)) return ",1,,90,180,270,M";
  return equalt(rotation, 180, 1) ? ",1,,,180,,M" : ",1,,,,,";
}

std::string partText(std::string_view heading, std::string_view path, const DrillLine& drillLine) {
  constexpr int nameWidth = 40;
  return join(trimmed(columns(heading, 93, 120)), ',', trimmed(columns(heading, 73, 78)), ',',
              trimmed(cut(basnam(path), nameWidth)), ',', drillLine.nests ? " " : "NOT A NEST",
              allowedTurns(drillLine.rotation));
}

// Must follow the run, which closes the path that serves as the outline.
void loadPart(Control& control, std::string_view text) {
  constexpr float markerRadius = 0.3F;
  constexpr Attributes marker{LineKind::rapid, 12, 0};
  constexpr int automateColour = 4;

  const Flavour& flavour = control.flavour();
  const bool marked = flavour.is(R0228 | R0229);
  // Marked programs have their outline set to the cutting level; the others keep the programmed
  // heights.
  const auto start = control.paths().loadOutline(marked ? std::optional(flavour.cuttingLevel) : std::nullopt);
  if (start && marked) loadCircle(start->withZ(0), markerRadius, marker);
  loadLabel(
      start.value_or(Point{}).withZ(0), text,
      CMDL.automateMode != 0 ? Attributes{LineKind::contour, automateColour, control.style()} : addedOutline);
}

/// The file that follows: PART2.nc after PART1.nc, if it exists.
std::optional<std::string> successorOf(std::string path) {
  const std::size_t dot = path.rfind('.');
  // Without a directory find_last_of gives npos, and adding 1 wraps it to 0, the start of the
  // name.
  const std::size_t nameStart = path.find_last_of("/\\") + 1;
  // There must be a character before the dot within the file name itself, and the byte 0xFF cannot
  // be raised.
  if (dot == path.npos || dot <= nameStart || path[dot - 1] == '\xFF') return std::nullopt;
  // Just the last character before the dot goes up, by its byte value: A.nc leads to B.nc. The
  // cast to unsigned keeps bytes above 127 from counting as negative.
  path[dot - 1] = static_cast<char>(static_cast<unsigned char>(path[dot - 1]) + 1);
  return fileExists(path) ? std::optional(std::move(path)) : std::nullopt;
}

Status readSheet(LineSource lines, std::string path, Control& control) {
  const bool chains = control.flavour().is(Thermwd);
  std::optional<DrillLine> drillLine;
  for (;;) {
    Program program(lines, control.flavour());
    // The constructor has read the file to its end, so a read error shows here, before anything of
    // this file is run.
    if (lines.failed()) return readFailure(join("ERROR: READING FILE:", path));
    // Replaced for each file, so the warnings after the loop speak of the last one.
    drillLine = program.drillLine();
    control.run(program);
    if (makesPart()) loadPart(control, partText(program.heading(), path, drillLine.value_or(DrillLine{})));

    auto successor = chains ? successorOf(path) : std::nullopt;
    if (!successor) break;
    path = std::move(*successor);
    auto next = openInputFile(path, path, programFormat);
    if (!next) return Status::BadInput;
    lines = std::move(*next);
    note(join("ADDING:", path));
  }
  // The box has grown with every file, so the frame waits for the end of the chain.
  if (chains) control.paths().loadFrame();
  if (CMDL.inputTypeCode.is("NC", "nc")) {
    if (!drillLine) warn("RDNC:NO DRILL LINE FOUND IN FILE.");
    // A missing drill line brings both warnings.
    if (!drillLine || !drillLine->nests) warn("RDNC:PART IS NOT NESTING PART.");
  }
  return Status::Ok;
}

}  // namespace
}  // namespace dorvinal::router

namespace dorvinal {

Status rdnc(std::string_view path) {
  if (router::makesPart()) {
    CMDL.largestPartMode = 1;
    addOption(Option::NoChaining);
  }
  router::Control control(router::Flavour::ofRun(), loadToolFiles());
  const std::string name = inputPath(path);
  auto lines = openInputFile(name, name, router::programFormat);
  if (!lines) return Status::BadInput;
  // Reached only when the file could be opened, and before anything is loaded.
  initcm();
  return finishInput(router::readSheet(std::move(*lines), name, control));
}

}  // namespace dorvinal
