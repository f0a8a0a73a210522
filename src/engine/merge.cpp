/*
 * Merges part files in two directions. `merfil` gathers an entry's own parts and copies of the
 * merge target in a scratch file, then rewrites the entry from it; when labelling, the target
 * supplies label lines instead of parts. `addfil` goes the other way and appends an entry's parts,
 * turned and moved, to the target. Both read an input to its end through `SoundParts` before using
 * it. Parts pass one at a time through the shared `newPart`, which every read overwrites, so
 * nothing in it outlasts the next part.
 */
#include "engine/merge.h"

#include <algorithm>

#include "foundation/text/file_names.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "partmodel/addon.h"
#include "partmodel/matprt.h"
#include "partmodel/part_file.h"
#include "platform/files.h"
#include "run/environment.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {

// Stays 1 until `addfil` has closed a target successfully, so a first merge that fails leaves the
// next one to start the target afresh.
std::int32_t firstMergeCall = 1;

namespace {

constexpr int lineWidth = 256;

/// The values of `CMDL.mergeMode` from which on the target holds label lines instead of parts.
struct MergeMode {
  static constexpr int labelFirstPart = 1;
  static constexpr int labelLastPart = 2;
};

Status reportUnopened(std::string_view name) {
  return fail(join("MERGE FILE: CAN NOT OPEN INPUT FILE:", name));
}

Status reportUnreadable(std::string_view name) {
  return fail(join("MERGE FILE: ERROR READING MERGE FILE:", name));
}

/// The file of that name, else the one with the extension of part files; empty when there is neither.
std::string findPartFile(std::string_view name) {
  FileFinder finder;
  std::optional<std::string> path = finder.find(name);
  if (!path) path = finder.find(join(name, ".TVS"));
  return path.value_or("");
}

/// A part file that has been read to its end and found whole.
class SoundParts {
 public:
  /// Nothing after a failure, which is reported under the given name.
  static std::optional<SoundParts> open(std::string_view name) {
    std::optional<InputFile> file = InputFile::open(findPartFile(name));
    if (!file) {
      static_cast<void>(reportUnopened(name));
      return std::nullopt;
    }
    SoundParts parts(std::move(*file), name);
    // Reading everything once finds damage before any output is begun and gives the count that
    // `copyTo` goes by. Only a read that stops at the end of the file counts as whole.
    PartRead result = redpar(parts.file_);
    for (; result == PartRead::Ok; result = redpar(parts.file_)) ++parts.count_;
    if (result == PartRead::End) return parts;
    static_cast<void>(reportUnreadable(name));
    return std::nullopt;
  }

  int count() const { return count_; }

  /// Copies the parts, each after `edit(number)` has had it in `newPart`. It goes by their count, so the
  /// output may be this very file, growing.
  template <class Edit>
  Status copyTo(OutputFile& output, const Edit& edit) {
    file_.rewind();
    for (int number = 1; number <= count_; ++number) {
      if (redpar(file_) != PartRead::Ok) return reportUnreadable(name_);
      edit(number);
      wrtpar(output);
    }
    return Status::Ok;
  }

 private:
  SoundParts(InputFile file, std::string_view name) : file_(std::move(file)), name_(name) {}

  InputFile file_;
  std::string name_;
  int count_ = 0;
};

// One part file joined with the target

/// Where the copies of the target go.
struct Grid {
  Point border, spacing;
  int columns = 1, rows = 1;

  // Distances are divided by the scale factor and counts are not: with a factor of 25.4, a border
  // of 50.8 becomes 2. Unknown keys are ignored, and without a grid file the defaults give one
  // copy that is not moved.
  void set(std::string_view key, Token value) {
    if (key == "XBORDER") border.x = value.real() / CMDL.scaleFactor;
    if (key == "YBORDER") border.y = value.real() / CMDL.scaleFactor;
    if (key == "XSPACING") spacing.x = value.real() / CMDL.scaleFactor;
    if (key == "YSPACING") spacing.y = value.real() / CMDL.scaleFactor;
    if (key == "XCOUNT") columns = value.integer();
    if (key == "YCOUNT") rows = value.integer();
  }

  Point offset(int column, int row) const {
    return border + Point{static_cast<float>(column) * spacing.x, static_cast<float>(row) * spacing.y};
  }
};

/// The merge of a single entry. The parts gather in a scratch file, and reach the entry's own only whole.
class SingleMerge {
 public:
  explicit SingleMerge(std::string_view partFile) : partFile_(partFile) {}

  Status run();

 private:
  Status readGrid();
  Status readLabels();
  Status gather();
  Status placeTarget(OutputFile& scratch) const;
  Status rewritePartFile() const;
  void label(int part, int partCount) const;
  bool scratchWouldDestroyAnInput() const;

  // Both views refer to text held elsewhere, so the caller's name and `CMDL.mergeTarget` must stay
  // unchanged while the merge runs.
  const std::string_view partFile_;
  const std::string_view target_ = CMDL.mergeTarget.trimmed();
  const bool labelling_ = CMDL.mergeMode >= MergeMode::labelFirstPart;
  // The order of these members matters: the scratch name is made from this flag, and the path from
  // the name.
  const bool keepsScratch_ = !CMDL.mergeScratch.isBlank();
  const std::string scratchName_ =
      keepsScratch_ ? std::string(CMDL.mergeScratch.trimmed()) : "MERGE." + getusr();
  const std::string scratchPath_ = workPath(scratchName_);
  Grid grid_;
  List<std::string> labels_;
};

// Labelling has no use for a grid, so the grid file is skipped then. A scratch file that is to be
// kept is itself the result, and the entry's own file stays untouched.
Status SingleMerge::run() {
  Status status = labelling_ || CMDL.gridFile.isBlank() ? Status::Ok : readGrid();
  if (status == Status::Ok) status = gather();
  if (keepsScratch_) return status;

  if (status == Status::Ok) status = rewritePartFile();
  // The scratch file goes after a failure too, unless its name is that of an input. `gather`
  // refuses such a name, and deleting here would destroy the input.
  if (!scratchWouldDestroyAnInput()) static_cast<void>(deleteBeforeWriting(scratchPath_));
  return status;
}

Status SingleMerge::readGrid() {
  const std::string name(CMDL.gridFile.trimmed());
  std::optional<InputFile> file = InputFile::open(fileExists(name) ? name : workPath(name));
  if (!file) return fail("MERGE FILE: CAN NOT OPEN GRID FILE:" + name);
  while (const auto given = file->readLine()) {
    // Upper case lets keys be written either way: "xcount:3" sets three columns.
    const std::string line = upcstr(cut(*given, lineWidth));
    grid_.set(strtok(line, ':', 1), strtok(line, ':', 2));
  }
  return file->failed() ? fail("MERGE FILE: ERROR READING GRID FILE:" + name) : Status::Ok;
}

Status SingleMerge::readLabels() {
  constexpr int mostLabels = 200;
  std::optional<InputFile> file = InputFile::open(findPartFile(target_));
  if (!file) return reportUnopened(target_);
  // Lines beyond the first 200 are left out without a message.
  for (auto line = file->readLine(); line && labels_.count() < mostLabels; line = file->readLine()) {
    labels_.emplace_back(cut(*line, lineWidth));
  }
  return file->failed() ? reportUnreadable(target_) : Status::Ok;
}

bool SingleMerge::scratchWouldDestroyAnInput() const {
  const auto hasScratchName = [this](std::string_view name) {
    // The leading slash makes whole file names match, so XMERGE.ANN is not taken for MERGE.ANN.
    // Directories are not compared, so a file of that name elsewhere counts as well.
    return upcstr('/' + findPartFile(name)).ends_with(upcstr('/' + scratchName_));
  };
  return !keepsScratch_ && (hasScratchName(partFile_) || hasScratchName(target_));
}

Status SingleMerge::gather() {
  std::optional<SoundParts> own = SoundParts::open(partFile_);
  if (!own) return Status::Failed;
  std::optional<OutputFile> scratch = OutputFile::replace(scratchPath_);
  if (!scratch || scratchWouldDestroyAnInput())
    return fail("MERGE FILE: CAN NOT OPEN TEMP FILE:" + scratchPath_);
  note(join("MERGING:", target_));

  // The entry's own parts come first and unchanged. When labelling, nothing follows them, and the
  // labels are put on later in `rewritePartFile`.
  if (own->copyTo(*scratch, [](int) {}) != Status::Ok) return Status::Failed;
  own.reset();  // Windows does not replace a file that is open.
  if ((labelling_ ? readLabels() : placeTarget(*scratch)) != Status::Ok) return Status::Failed;
  return closePartFile(*scratch, scratchPath_);
}

Status SingleMerge::placeTarget(OutputFile& scratch) const {
  std::optional<SoundParts> parts = SoundParts::open(target_);
  if (!parts) return Status::Failed;

  // The product is taken in 64 bits, as two large counts could overflow an int. A column count of
  // 0 or less gives no cells, so the divisions below never meet a zero. A target without parts
  // skips the loop too.
  const std::int64_t cells = parts->count() == 0 ? 0 : std::int64_t{std::max(grid_.columns, 0)} * grid_.rows;
  for (std::int64_t cell = 0; cell < cells && !scratch.failed(); ++cell) {
    // Cells run along a row first: with three columns, cell 4 is column 1 of row 1, both counted
    // from 0.
    const Point offset =
        grid_.offset(static_cast<int>(cell % grid_.columns), static_cast<int>(cell / grid_.columns));
    const auto move = [offset](int) {
      if (offset != Point{})
        movePart(newPart, [offset](Point point) { return (point + offset).withZ(point.z); });
    };
    if (parts->copyTo(scratch, move) != Status::Ok) return Status::Failed;
  }
  return Status::Ok;
}

Status SingleMerge::rewritePartFile() const {
  // The scratch file is read through once more before the entry's own file is opened for
  // replacing, so a damaged one stops the merge here.
  std::optional<SoundParts> parts = SoundParts::open(scratchPath_);
  if (!parts) return Status::Failed;
  std::optional<OutputFile> output = OutputFile::replace(findPartFile(partFile_));
  if (!output) return reportUnopened(partFile_);

  const Status copied = parts->copyTo(*output, [this, count = parts->count()](int part) {
    label(part, count);
    paktxt();
  });
  return copied == Status::Ok ? closePartFile(*output, partFile_) : copied;
}

// Mode 1 labels the first part and mode 2 the last, which is why the caller passes the count. The
// other parts go through unlabelled.
void SingleMerge::label(int part, int partCount) const {
  if (CMDL.mergeMode == MergeMode::labelFirstPart && part == 1) addon(labels_, LabelEdit::UpdateBlock);
  if (CMDL.mergeMode == MergeMode::labelLastPart && part == partCount)
    addon(labels_, LabelEdit::CreateColumn);
}

// Many part files gathered in the target

/// Turns `newPart` clockwise about the origin by an angle in degrees, and moves it.
void placePart(Point position, float angle) {
  // Negating y below makes the turn clockwise: at 90 degrees the point (1, 0) goes to (0, -1), and
  // a position of (10, 5) then brings it to (10, 4).
  const Point turn = unitVector(radians(angle));
  const auto place = [&](Point point) {
    return (turned(point, {turn.x, -turn.y}) + position).withZ(point.z);
  };

  const auto boxes = sortin.box.first(sortin.shapeCount);
  List<Box> placedBoxes;
  for (const Box& box : boxes) {
    // One diagonal is not enough. A square box turned by 45 degrees has one diagonal lying flat,
    // with no height, and the other supplies it. The result encloses the turned box and can be
    // larger than the shape needs.
    const Box diagonal = Box::around(place(box.low()), place(box.high()));
    placedBoxes.push_back(
        diagonal.united(Box::around(place({box.xmin, box.ymax}), place({box.xmax, box.ymin}))));
  }
  movePart(newPart, place);
  // The boxes were worked out from the old corners and are put in after the move, so they hold
  // whatever `movePart` leaves there.
  std::ranges::copy(placedBoxes, boxes.begin());
  for (float& textAngle : txtcnw.angle.first(txtcnw.textCount)) textAngle -= angle;
}

}  // namespace

Status merfil(std::string_view partFile) { return SingleMerge(partFile).run(); }

Status addfil(std::string_view batchLine, std::string_view partFile, MergeTarget& target) {
  std::optional<SoundParts> parts = SoundParts::open(partFile);
  if (!parts) return Status::Failed;

  const std::string_view name = CMDL.mergeTarget.trimmed();
  // A target that has disappeared since the last merge is begun anew, even though the flag says it
  // was started.
  const bool appending = firstMergeCall == 0 && fileExists(name);
  // An existing target is read through only until one merge of this batch has succeeded; `isSound`
  // then spares the later entries that work.
  if (appending && !target.isSound && !SoundParts::open(name)) return Status::Failed;
  std::optional<OutputFile> output = appending ? OutputFile::append(name) : OutputFile::replace(name);
  if (!output) return reportUnopened(join(name, name));
  note(join("MERGING:", name));

  const Fields columns(batchLine);
  // Columns 2 and 3 of the batch line are the position and column 4 is the clockwise angle in
  // degrees.
  const auto place = [&columns](int) { placePart({columns.real(2), columns.real(3)}, columns.real(4)); };
  if (parts->copyTo(*output, place) != Status::Ok) return Status::Failed;
  parts.reset();  // Windows does not replace a file that is open.
  if (closePartFile(*output, name) != Status::Ok) return Status::Failed;

  firstMergeCall = 0;
  target.isSound = true;
  return Status::Ok;
}

}  // namespace dorvinal
