/*
 * Writes the rows of the grating table as lines of text, either to a new material file or at the
 * end of the present one. Both ways meet in writeMaterials, which skips repeats and left-out
 * descriptions and has materialLine compose the rest. They differ in the spacings that open the
 * last field, and in that only the appending one can leave out a description.
 */
#include "readers/cutting/gratings/material_file.h"

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/string_pool.h"
#include "platform/files.h"
#include "platform/output_file.h"
#include "setup/site_files.h"
#include "store/gratings.h"

namespace dorvinal {
namespace {

constexpr int fieldWidth = 80;

/// A name from the string pool; one blank stands in for a missing one.
std::string_view nameOf(int id) { return ps2str(id).empty() ? " " : ps2str(id); }

/// A bar size, which unlike a spacing has no point when it is whole.
std::string sizeText(float size) {
  // relstr ends a whole number with a point, so 1 arrives as "1." and leaves as "1".
  std::string text = relstr(size);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

// Finish, description and cross bar sizes are not compared. Rows that differ only in these give
// one line, with the cross width of the first.
bool areAlike(int a, int b) {
  const auto same = [=](const auto& ids) { return ids[a] == ids[b]; };
  const auto close = [=](const auto& sizes) { return equalt(sizes[a], sizes[b]); };
  return close(xmlmat.barSpacing) && close(xmlmat.crossSpacing) && close(xmlmat.barHeight) &&
         close(xmlmat.barWidth) && same(xmlmat.series) && same(xmlmat.alloy) && same(xmlmat.surface);
}

bool isRepeat(int row) {
  for (int earlier = 1; earlier < row; ++earlier) {
    if (areAlike(earlier, row)) return true;
  }
  return false;
}

// With the leading "2.0:0:" a row can read "19W4. 1.25x0.1875 A36
// GALV,1.25,1.1875,0.1875,2.0:0:4.:1.1875:0.275:0.1875;G".
std::string materialLine(int row, std::string_view leadingSpacings) {
  const std::string barSpacing = relstr(xmlmat.barSpacing[row]);
  const std::string barWidth = sizeText(xmlmat.barWidth[row]);
  const float crossWidth =
      xmlmat.crossWidth[row] < tolern.coincidence ? StandardGrating::crossSize : xmlmat.crossWidth[row];
  const std::string spacings = join(leadingSpacings, relstr(xmlmat.crossSpacing[row]), ':', barSpacing, ':',
                                    relstr(crossWidth), ':', barWidth, ";G");
  return join(cut(gratingDesignation(row), fieldWidth), ',', sizeText(xmlmat.barHeight[row]), ',', barSpacing,
              ',', barWidth, ',', cut(spacings, fieldWidth));
}

bool writeMaterials(std::optional<OutputFile> file, std::string_view leadingSpacings,
                    std::string_view leftOut = {}) {
  if (!file) return false;
  for (int row = 1; row <= xmlmat.count; ++row) {
    const bool isLeftOut = !leftOut.empty() && ps2str(xmlmat.description[row]) == leftOut;
    if (!isLeftOut && !isRepeat(row)) file->writeLine(materialLine(row, leadingSpacings), crLf);
  }
  return file->close();
}

}  // namespace

std::string gratingDesignation(int row) {
  // Makes up for spacings rounded down before the product is truncated: 1.187 gives 18.992 + 0.1
  // and so 19, not 18.
  constexpr float roundingSlack = 0.1F;
  return join(intstr(truncated(sixteenthsPerInch * xmlmat.barSpacing[row] + roundingSlack)),
              nameOf(xmlmat.series[row]), relstr(xmlmat.crossSpacing[row]), ' ',
              sizeText(xmlmat.barHeight[row]), 'x', sizeText(xmlmat.barWidth[row]), ' ',
              nameOf(xmlmat.alloy[row]), ' ', nameOf(xmlmat.surface[row]));
}

std::string materialFilePath() { return perUserPath("MATERIAL"); }

bool rewriteMaterialFile() { return writeMaterials(OutputFile::replace(materialFilePath()), "1.875:0:"); }

bool extendMaterialFile(std::string_view leftOut) {
  const std::string path = materialFilePath();
  // Without the extra line end, the first new material would run on from an unfinished last line.
  const bool lacksLineEnd = endsInMidLine(path);
  auto file = OutputFile::append(path);
  if (file && lacksLineEnd) file->write(crLf);
  return writeMaterials(std::move(file), "2.0:0:", leftOut);
}

}  // namespace dorvinal
