/*
 * Packs strings end to end into one pool; one that does not fit is dropped whole with a warning.
 */
#include "store/atribs.h"

#include "run/messages.h"

namespace dorvinal {

AttributeStrings atribs;

void pakstr(std::string_view text, int key) {
  const int start = atribs.count == 0 ? 1 : atribs.end[atribs.count];
  // One past the last character: a first text of 3 gets 1 and 4.
  const int end = start + static_cast<int>(text.size());
  if (atribs.count == atribs.capacity || end - 1 > atribs.pool.width) {
    return warn("WARNING EXCEEDED ATTRIBUTE STRINGS.");
  }
  text.copy(atribs.pool.characters + (start - 1), text.size());
  const int number = ++atribs.count;
  atribs.start[number] = start;
  atribs.end[number] = end;
  atribs.key[number] = key;
}

}  // namespace dorvinal
