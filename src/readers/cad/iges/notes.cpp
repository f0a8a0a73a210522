/*
 * Reads the strings of a general note and loads a string as a text or as the parts of the file it
 * names. readNote must be given fresh parameters, since it begins at the count. The strings it
 * returns are views, so they have to be used before the text of the next entity is gathered.
 */
#include "readers/cad/iges/notes.h"

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "readers/common/labels.h"
#include "readers/common/placement.h"
#include "run/settings.h"
#include "store/loaders.h"
#include "store/views.h"

namespace dorvinal::iges {
namespace {

NoteString readString(Parameters& parameters) {
  constexpr int longestText = 256;
  constexpr double mirrorWeight = 100;

  TextStyle style;
  const int length = parameters.integer();
  style.charWidth = parameters.real() / static_cast<float>(std::max(length, 1));
  style.height = parameters.real();
  parameters.skip(1);  // the font
  const float slant = parameters.real();
  // A slant of pi/2 is upright and gives 0, and one of 75 degrees gives -15; a missing slant reads
  // as 0 and counts as upright too.
  style.textValue = equalt(slant, 0) ? 0 : degrees(slant - halfPi);
  const Point direction = unitVector(parameters.real());
  style.angle = textAngle(direction);
  const int mirror = parameters.integer();
  const int vertical = parameters.integer();
  // Both flags share one number: mirror 1 with vertical 1 gives 101.
  style.textFlag = truncated(mirror * mirrorWeight + vertical);

  const Point at = parameters.xyz();
  return {trimmed(cut(parameters.noteText(length), longestText)), style, {at, at + direction}};
}

}  // namespace

List<NoteString> readNote(Parameters& parameters) {
  List<NoteString> strings(static_cast<std::size_t>(parameters.count().value_or(0)));
  // The end must be marked before the first string is read, because noteText may drop the last
  // character when it takes a text from the end.
  parameters.markEnd();
  for (NoteString& string : strings) string = readString(parameters);
  return strings;
}

void loadNoteString(const NoteString& string, const Entry& entry) {
  constexpr int referenceColour = 11111;

  // The angle stays as the note gives it, whatever the matrix does to the baseline.
  const Point begin = transv(entry.matrix, string.baseline.start);
  const Point end = transv(entry.matrix, string.baseline.end);
  if (string.text.empty()) return;
  if (entry.attributes.colour == referenceColour) return igsref(string.text, begin, string.style.angle);

  TextStyle style = string.style;
  if (CMDL.threeDMode != 0 && style.height < 1) style.height = style.charWidth = 1;
  loadText(begin, end, string.text, style, entry.attributes);
}

void igsref(std::string_view name, Point position, float angle) {
  loadPartFile(name, Placement::at(position, angle), "IGSREF: CAN NOT OPEN XREF TVS FILE:");
}

}  // namespace dorvinal::iges
