/*
 * Keeps the measures of part files from batch to batch. `lrnint` must come first: it loads the
 * learning file into `clearn` and empties `nlearn`. `updlrn` then measures each part file,
 * overwriting its line in `clearn` or, for an unknown name, giving it one in `nlearn` with the
 * place where it belongs. `lrnfin` merges both tables back into one file. Table lines count from
 * 1, and names are held as numbers of the string pool, so both tables depend on that pool staying
 * as it is.
 */
#include "engine/learning.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "base/list.h"
#include "base/numbers.h"
#include "foundation/text/file_names.h"
#include "foundation/text/string_pool.h"
#include "foundation/text/tokens.h"
#include "platform/files.h"
#include "platform/output_file.h"
#include "run/settings.h"
#include "setup/setup_file.h"

namespace dorvinal {

KnownParts clearn;
NewParts nlearn;

namespace {

constexpr int lineWidth = 256;

template <int N>
PartFileMeasures measuresOf(const LearnedParts<N>& lines, int line) {
  // The values go by position, so their order must stay that of the members of `PartFileMeasures`.
  return {lines.area[line],         lines.cutLength[line], lines.box[line],       lines.markLength[line],
          lines.contourCount[line], lines.partCount[line], lines.markCount[line], lines.fileDate[line],
          lines.fileTime[line],     lines.readStatus[line]};
}

template <int N>
void store(LearnedParts<N>& lines, int line, const PartFileMeasures& measures) {
  lines.area[line] = measures.area;
  lines.cutLength[line] = measures.cutLength;
  lines.box[line] = measures.box;
  lines.markLength[line] = measures.markLength;
  lines.contourCount[line] = toShort(measures.contourCount);
  lines.partCount[line] = toShort(measures.partCount);
  lines.markCount[line] = toShort(measures.markCount);
  lines.fileDate[line] = measures.fileDate;
  lines.fileTime[line] = measures.fileTime;
  lines.readStatus[line] = toShort(measures.readStatus);
}

// Column 1 is the name. The column numbers here must match the order in which `writeLine` writes,
// or a file would not survive being read and written again.
PartFileMeasures parseMeasures(const Fields& line) {
  return {line.real(2),     line.real(3),     {line.real(4), line.real(5), line.real(6), line.real(7)},
          line.real(8),     line.integer(9),  line.integer(10),
          line.integer(11), line.integer(12), line.integer(13),
          line.integer(14)};
}

// One line has 14 columns: the quoted name, seven reals with three decimals and six integers.
template <int N>
void writeLine(OutputFile& file, const LearnedParts<N>& lines, int line) {
  const auto [area, cutLength, box, markLength, contours, parts, marks, date, time, status] =
      measuresOf(lines, line);
  file.write(join('"', ps2str(lines.nameId[line]), '"'));
  for (const float value : {area, cutLength, box.xmax, box.ymax, box.xmin, box.ymin, markLength}) {
    file.write(join(',', realField(value, 12, 3)));
  }
  for (const int value : {contours, parts, marks, date, time, status})
    file.write(join(',', intField(value, 6)));
  file.write(crLf);
}

/// The pool's number for a name; nothing when the pool cannot keep the whole of it.
std::optional<int> idOfWholeName(std::string_view name) {
  // Comparing the pooled text with the name catches one that was shortened on its way in, which
  // could otherwise pass for another part file.
  const int id = str2ps(name);
  return id != 0 && ps2str(id) == trimmed(name) ? std::optional(id) : std::nullopt;
}

template <int N>
void measureInto(LearnedParts<N>& lines, int line, std::string_view partFile) {
  // The measures already on the line go in as the earlier ones, so a file without a workpiece
  // keeps them and changes only its read status, date and time.
  PartFileMeasures measures = gtprif(partFile, measuresOf(lines, line));
  measures.fileDate = getdat(partFile);
  measures.fileTime = gttim(partFile);
  store(lines, line, measures);
}

/// The line of `nlearn` for a name, which gets one if it has none; nothing when there is no room.
std::optional<int> newLineFor(int nameId, int learnPosition) {
  const auto names = nlearn.lines.nameId.first(nlearn.count);
  // A name that is not found gives the line behind the last. With three lines in use, a name on
  // the second gives 2 and an unknown one gives 4, which is then checked against the capacity.
  const int line = static_cast<int>(std::ranges::find(names, nameId) - names.begin()) + 1;
  if (line <= nlearn.count) return line;
  if (line > nlearn.lines.capacity) return std::nullopt;

  nlearn.count = line;
  nlearn.lines.nameId[line] = nameId;
  nlearn.learnPosition[line] = learnPosition;
  // `lrnint` resets only the count, so the line may still hold measures of an earlier run, which
  // `measureInto` would take for earlier ones of this part.
  store(nlearn.lines, line, {});
  return line;
}

// Sorts line numbers and leaves the table as it is, so each number still leads to the right
// `learnPosition`.
List<int> newLinesByName() {
  List<int> lines(static_cast<std::size_t>(nlearn.count));
  std::iota(lines.begin(), lines.end(), 1);
  std::ranges::sort(lines, [](int a, int b) {
    return comparePadded(ps2str(nlearn.lines.nameId[a]), ps2str(nlearn.lines.nameId[b])) < 0;
  });
  return lines;
}

}  // namespace

Status lrnint(std::string_view file) {
  clearn.count = nlearn.count = 0;
  std::optional<SetupFile> lines = SetupFile::open(file, {.cannotOpen = "LRNINT: CAN NOT OPEN LEARN FILE:",
                                                          .cannotRead = "LRNINT: ERROR READING LEARN FILE:",
                                                          .lineWidth = lineWidth,
                                                          .report = note});
  if (!lines) return Status::Failed;

  while (const auto line = lines->nextLine()) {
    const Fields fields(*line);
    const std::optional<int> nameId = idOfWholeName(upcstr(fields[1]));
    // Going on would write the file back without the lines that are missing here.
    if (!nameId || clearn.count == clearn.lines.capacity) return fail("LRNINT: EXCEEDED LIMIT OF LEARN DATA");
    clearn.lines.nameId[++clearn.count] = *nameId;
    store(clearn.lines, clearn.count, parseMeasures(fields));
  }
  return lines->status();
}

void updlrn(std::string_view partFile) {
  const std::string name = upcstr(cut(basnam(partFile), lineWidth));
  note(" LEARNING:" + name);

  // The search relies on the learning file being in name order. For an unknown name the position
  // is the line of `clearn` before which it belongs.
  const Place place = bnsrc(name, clearn.lines.nameId.first(clearn.count), 1, clearn.count);
  if (place.found) return measureInto(clearn.lines, place.position, partFile);

  const std::optional<int> nameId = idOfWholeName(name);
  const std::optional<int> line = nameId ? newLineFor(*nameId, place.position) : std::nullopt;
  if (!line) return warn("UPDLRN: EXCEEDED LIMIT OF LEARN DATA");
  measureInto(nlearn.lines, *line, partFile);
}

// Merges two sorted sequences. With A, C and D known and B new at position 2, it writes A, then B,
// and the last call adds C and D. New names that share a position follow each other, as `known`
// has already reached it.
void lrnfin() {
  const std::string name(CMDL.learningFile.trimmed());
  std::optional<OutputFile> file = OutputFile::replace(findFile(name).value_or(name));
  if (!file) return warn("LRNFIN: CAN NOT OPEN LEARN FILE:" + name);

  int known = 1;
  const auto writeKnownBefore = [&](int end) {
    for (; known < end; ++known) writeLine(*file, clearn.lines, known);
  };
  for (const int line : newLinesByName()) {
    writeKnownBefore(nlearn.learnPosition[line]);
    writeLine(*file, nlearn.lines, line);
  }
  writeKnownBefore(clearn.count + 1);
  if (!file->close()) warn("ERROR: CAN NOT WRITE FILE: " + name);
}

int getdat(std::string_view file) { return fileExists(trimmed(file)) ? 1 : 0; }

int gttim(std::string_view file) { return getdat(file); }

// As date and time only tell whether a file exists, this is true just when `file` is missing and
// `other` is there.
bool older(std::string_view file, std::string_view other) {
  return std::pair(getdat(file), gttim(file)) < std::pair(getdat(other), gttim(other));
}

}  // namespace dorvinal
