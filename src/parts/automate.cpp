#include "parts/automate.h"

#include <map>

#include "foundation/geometry/tolerances.h"
#include "foundation/text/file_names.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "partmodel/marks.h"
#include "partmodel/part_file.h"
#include "parts/autotx.h"
#include "parts/newtxt.h"
#include "parts/part_files.h"
#include "parttext/chgtxt.h"
#include "platform/files.h"
#include "run/input_kind.h"
#include "run/messages.h"
#include "run/options.h"
#include "store/blocks.h"
#include "store/classes.h"
#include "store/drawing_tables.h"

namespace dorvinal {
namespace {

constexpr int tokenWidth = 20;

// The kinds that automate mode treats in a way of their own.

bool hasAutomaticLabels() { return CMDL.inputKind < 0; }
bool isLabelledByBlock() { return inputKindIs(51); }
bool hasTwoPartNames() { return inputKindIs(16) && !isCpdInput(); }
bool labelsPoints() { return inputKindIs(36); }
bool dropsExtras() { return inputKindIs(48); }
bool reservesCornerShape() { return inputKindIs(73); }
bool countsPerDrawing() { return inputKindIs(55, 62, 63, 66, 67, 72, 73); }
bool needsNoLabel() { return inputKindIs(3, 8, 9, 10, 40, 54, 101); }
bool labelsAreMarks() { return inputKindIs(67, 72, 73); }

/// Only with this option does the packer note the block of a part.
std::string_view blockName() { return option(Option::NestWithinBlock) ? blocks.partBlockName.trimmed() : ""; }

void nameFromBlock() {
  const std::string_view block = blockName();
  if (numtok(block, '.') > 1) {
    sortin.partName = join(trimmed(cut(strtok(block, '.', 3), tokenWidth)), '.', strtok(block, '.', 5).text);
  } else if (option(Option::NestWithinBlock)) {
    sortin.partName = block;
  }
}

void makePointsLabels() {
  for (int shape = 1; shape <= sortin.shapeCount; ++shape) {
    const int number = sortin.firstSegment[shape];
    if (sortin.endSegment(shape) != number + 1) continue;
    const Entity segment = sortin.segment(number);
    if (segment.type != Geometry::Line || segment.attributes.layer != LineKind::contour) continue;
    if (!coincide(segment.begin, segment.end)) continue;
    sortin.lineKind[number] = LineKind::label;
    sortin.colour[number] = uncutColour;
  }
}

/// Treats the label of `newPart` by the rule of the kind, and gives its text or what stands in for it.
std::string takeLabel() {
  const auto rule = labelRule();
  if (!rule) return std::string(isLabelledByBlock() ? blockName() : "");
  auto label = newtxt(*rule);
  if (labelsPoints()) makePointsLabels();
  if (label || needsNoLabel()) return label.value_or("");
  warn("WARNING: NO TEXT FOUND ON SHAPE:");
  return labelsAreMarks() ? "NO-MARK" : "NO-TEXT (NO-MATERIAL)";
}

/// Packs the part behind a shape of two empty lines, which its label convention may draw with.
void packBehindCornerShape(PartPass& pass) {
  Entity line{.attributes = {LineKind::punch, uncutColour, uncutStyle}};
  newPart.addShape();
  newPart.addSegment(line);
  newPart.addSegment(line);
  sortin.setLoop(1, sortin.endSegment(1), sortin.endSegment(1));
  pass.packHoles();
  const int lastHole = sortin.shapeCount;
  pass.packOuter();

  const Point corner = sortin.box[lastHole > 1 ? lastHole : sortin.shapeCount].low();
  line.begin = line.end = corner;
  sortin.setSegment(1, line);
  sortin.setSegment(2, line);
  sortin.setMeasures(1, {.box = Box::around(corner), .centre = corner});
}

/// The pass that gives each part a file of its own.
class SecondPass {
 public:
  SecondPass(const PartSource& source, std::string_view inputName, AssemblyFile& assembly, int runningNumber)
      : pass_(source),
        inputBase_(trimmed(basnam(inputName))),
        assembly_(assembly),
        runningNumber_(runningNumber) {}

  /// Ends at the first part whose file cannot be written.
  Status run() {
    layrs.labelCounters = {};  // so that the automatic labels are those of the first pass
    while (pass_.next()) {
      pack();
      if (interpretAndWrite(takeLabel()) != Status::Ok) return Status::Failed;
    }
    pass_.finish();
    return Status::Ok;
  }

  int runningNumber() const { return runningNumber_; }

 private:
  void pack() {
    if (reservesCornerShape()) {
      packBehindCornerShape(pass_);
    } else {
      pass_.packHoles();
      pass_.packOuter();
    }
    if (hasAutomaticLabels()) autotx();
  }

  Status interpretAndWrite(std::string_view label) {
    if (reservesCornerShape()) pass_.packExtras(label);  // early, since they are turned with the part
    std::string baseName = inputBase_;
    const std::string listLine = chgtxt(label, baseName, sortin.partName, runningNumber_);
    if (hasTwoPartNames() && txtcnw.textCount > 0 && !txtcnw.replaceCharacters(1, baseName))
      reportPartLimits("OUTPAR");

    const bool isListed = !keepsLargestPartOnly() || (!isBlank(baseName) && !hasListed_);
    if (isListed) note("EXPANDING:" + baseName);
    const std::string path = partFilePath(fileSafe(baseName));
    std::optional<OutputFile> file;
    if (pass_.isWanted()) {
      file = createPartFile(path);
      if (!file) return Status::Failed;
      claim(path, baseName);
    }
    if (isListed) assembly_.add(listLine);
    hasListed_ |= isListed;
    if (!file) return Status::Ok;

    processOutline();
    if (packExtras() && !dropsExtras()) wrtpar2(*file);
    writeFinishedPart(*file);
    return closePartFile(*file, path);
  }

  bool packExtras() const {
    const bool arePacked = reservesCornerShape() && !keepsLargestPartOnly();
    return arePacked ? sortin2.shapeCount > 0 : pass_.packExtras(sortin.partName);
  }

  /// Names such as P1.1 and P1.2 share a file, and on Windows so do p1 and P1.
  void claim(const std::string& path, const std::string& baseName) {
    const std::string file = newNamesIgnoreCase ? upcstr(path) : path;
    std::string& owner = baseNameByPath_.try_emplace(file, baseName).first->second;
    if (owner != baseName) warn("WARNING: PART FILE WRITTEN TWICE: " + path);
    owner = baseName;
  }

  PartPass pass_;
  std::string inputBase_;
  AssemblyFile& assembly_;
  int runningNumber_;
  bool hasListed_ = false;
  std::map<std::string, std::string> baseNameByPath_;
};

}  // namespace

void nameFromLabel() {
  if (hasAutomaticLabels()) autotx();
  if (isLabelledByBlock()) return nameFromBlock();
  const auto label = newtxt({});
  if (!label) return;
  sortin.partName = endOfName(cut(strtok(*label, ' ', 1), tokenWidth));
  if (hasTwoPartNames()) sortin.partName = join(sortin.partName.trimmed(), '_', strtok(*label, ' ', 3).text);
}

std::optional<Automation> Automation::open() {
  auto position = PositionFile::open();
  if (!position) return {};
  auto assembly = AssemblyFile::open();
  if (!assembly) return {};
  return Automation(std::move(*position), std::move(*assembly));
}

Status Automation::writeEachPart(const PartSource& source, std::string_view inputName) {
  SecondPass pass(source, inputName, assembly_, countsPerDrawing() ? 0 : position_.nextNumber());
  const Status parts = pass.run();
  // Also after a failure, so that the numbers of the parts already listed are not handed out again.
  const Status list = assembly_.close();
  const Status number = position_.store(pass.runningNumber());
  return parts == Status::Ok && list == Status::Ok ? number : Status::Failed;
}

}  // namespace dorvinal
