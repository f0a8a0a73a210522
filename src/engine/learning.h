#pragma once

#include <cstdint>
#include <string_view>

#include "base/box.h"
#include "base/status.h"
#include "base/table.h"

// The learning file keeps the measures of every part file made so far, one line each, for quoting and
// nesting programs to look up.

namespace dorvinal {

/// What cutting the workpieces of a part file takes.
struct PartFileMeasures {
  float area = 0;  ///< The sum of the signed areas, so below 0 for an ordinary part.
  float cutLength = 0;
  Box box{};
  float markLength = 0;
  int contourCount = 0, partCount = 0, markCount = 0;
  int fileDate = 0, fileTime = 0;
  int readStatus = 0;  ///< -1 when the file was unreadable or held no workpiece.
};

/// The names of part files, as numbers of the string pool, with their measures.
template <int N>
struct LearnedParts {
  static constexpr int capacity = N;

  Table<std::int32_t, N> nameId;
  Table<float, N> area, cutLength;
  Table<Box, N> box;
  Table<float, N> markLength;
  Table<std::int16_t, N> contourCount, partCount, markCount;
  Table<std::int32_t, N> fileDate, fileTime;
  Table<std::int16_t, N> readStatus;
};

/// The lines of the learning file, in its order.
struct KnownParts {
  LearnedParts<60000> lines;
  std::int32_t count;
};

/// The part files of this batch that the learning file does not have yet, in the order of their making.
struct NewParts {
  LearnedParts<30000> lines;
  Table<std::int32_t, 30000> learnPosition;  ///< The line of `clearn` before which each belongs.
  std::int32_t count;
};

extern "C" KnownParts clearn;
extern "C" NewParts nlearn;

/// Reads the learning file, which is created when it is missing.
Status lrnint(std::string_view file);
/// Measures a part file and records it in the learning table.
void updlrn(std::string_view partFile);
/// Writes the learning table back to `CMDL.learningFile`, the new lines merged in by name. A file that
/// cannot be written is reported and warns; the table is then lost.
void lrnfin();

/// The measures of a part file. Without a workpiece they stay the `earlier` ones, but for the read status.
PartFileMeasures gtprif(std::string_view partFile, const PartFileMeasures& earlier);

/// The date of a file as the learning file has it: 1 when the file exists, else 0.
int getdat(std::string_view file);
/// Its time, in the same way.
int gttim(std::string_view file);
/// Compares two files by that date and time.
bool older(std::string_view file, std::string_view other);

}  // namespace dorvinal
