#pragma once

#include <cstdint>
#include <string_view>

#include "base/status.h"
#include "partmodel/part_model.h"
#include "platform/input_file.h"
#include "platform/output_file.h"

// A part file holds parts one behind the other, without a header. A part is a version record and a fixed
// series of tables; a table is a count record and, unless it is empty, a data record. Every record has its
// length in bytes before and behind it, and all numbers are little-endian.

namespace dorvinal {

/// The extension of part files.
inline constexpr std::string_view partFileType = "TVS";

/// What each version of a part added to the one before. A part is written in the lowest that holds it.
struct PartVersion {
  static constexpr std::int32_t texts = 10;
  static constexpr std::int32_t plain = 14;
  static constexpr std::int32_t extensionItems = 15;
  static constexpr std::int32_t extraWords = 16;
  static constexpr std::int32_t json = 17;
};

/// The bytes of the words in which a part file counts, and in which it stores characters.
inline constexpr int wordSize = 4;

/// Stored files count this many measures per shape, although 8 follow.
inline constexpr int announcedMeasures = 6;

/// Writes a model, with `jsondata`, as the next part. The same part always gives the same bytes. The file
/// remembers a failed write until `closePartFile`.
void writePart(OutputFile& file, const PartModel& part);
/// Writes `newPart`.
void wrtpar(OutputFile& file);
/// Writes `thirdPart`.
void wrtpar2(OutputFile& file);
/// Finishes a part file, or reports under the given name that it could not be written.
Status closePartFile(OutputFile& file, std::string_view name);

/// How the reading of one part ended.
enum class [[nodiscard]] PartRead {
  Ok = 0,
  End = 1,       ///< The file ends exactly before a part; nothing has changed.
  Damaged = -1,  ///< The model holds the empty part; nothing has been reported.
};

/// Reads the next part into a model and `jsondata`. Every count and index of a part that is `Ok` is safe to
/// follow, except the item of a line; its coordinates may be any bits.
PartRead readPart(InputFile& file, const PartModel& part);
/// Reads the next part into `newPart`.
PartRead redpar(InputFile& file);
/// Reads the next part into `currentPart`.
PartRead redprt(InputFile& file);
/// Reports that a part file is damaged.
Status reportDamagedPartFile(std::string_view name);

/// Reads the remaining parts into a model and calls `visit()` for each. Damage ends the reading and is
/// reported under the given name.
template <class Visit>
Status forEachPart(InputFile& file, std::string_view name, const PartModel& part, Visit&& visit) {
  PartRead result = readPart(file, part);
  for (; result == PartRead::Ok; result = readPart(file, part)) visit();
  return result == PartRead::End ? Status::Ok : reportDamagedPartFile(name);
}

/// Deletes the file that a new part file is about to replace, unless it is read-only (`Failed`). In
/// extension-data mode `extcom` and `nstext` first get what its first part held. Reports nothing.
Status reddel(std::string_view path);

}  // namespace dorvinal
