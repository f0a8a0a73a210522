#pragma once

#include <string_view>

#include "readers/cad/iges/parameters.h"
#include "store/items.h"

namespace dorvinal::iges {

/// One string of a general note, before its transformation.
struct NoteString {
  std::string_view text;  ///< Trimmed; a view of the parameters.
  TextStyle style;
  Line baseline;  ///< From where the text stands, one unit in its direction.
};

/// The strings of a general note; none when it is invalid (reported).
List<NoteString> readNote(Parameters& parameters);
/// Loads a string as a text or, when its colour says that it names a part file, loads that file's parts.
void loadNoteString(const NoteString& string, const Entry& entry);

/// Loads all parts of a part file, turned by an angle in degrees and moved to a position.
void igsref(std::string_view name, Point position, float angle);

}  // namespace dorvinal::iges
