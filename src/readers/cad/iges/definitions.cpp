/*
 * Keeps what later entities refer to by sequence number: matrices go to the shared views, while
 * level and colour numbers stay in tables here. A level list has to be read before the name that
 * points to it, because the name is spread over the list at once. Lookups hand back their argument
 * when nothing is known about it.
 */
#include "readers/cad/iges/definitions.h"

#include <utility>

#include "base/numbers.h"
#include "foundation/text/text.h"
#include "store/maps.h"
#include "store/views.h"

namespace dorvinal::iges {
namespace {

/// The number in a colour's name: "12(RED)", "COLOR12", "COL12" or "12", with or without a Hollerith count.
int colourNumberIn(std::string_view name) {
  constexpr int longestCount = 3;
  const int announced = inttok(name, 'H', 1);
  // The count is believed only if it covers nearly the whole text: "7HCOLOR12" has 9 characters,
  // and 7 is at least 9 - 3, so "COLOR12" remains.
  if (contains(name, 'H') && announced > 0 && announced >= lens(name) - longestCount) {
    name = strtok(name, 'H', 2);
  }
  if (contains(name, '(')) return inttok(name, '(', 1);
  // R is tried before L because "COLOR12" holds both, and its number follows the R; "COL12" has
  // only the L.
  for (const char letter : {'R', 'L'}) {
    if (contains(name, letter)) return inttok(name, letter, 2);
  }
  return Token{name}.integer();
}

}  // namespace

void readMatrix(Parameters& parameters) {
  ViewMatrix matrix{};
  Point offset;
  int element = 0;
  for (float* shift : {&offset.x, &offset.y, &offset.z}) {
    for (int inRow = 0; inRow < 3; ++inRow) matrix[++element] = parameters.real();
    *shift = parameters.real();
  }
  if (views.count == Views::capacity) {
    warn("WARNING EXCEEDED MAXIMUM VIEWS.");
    // Giving up the last view makes room for the new matrix.
    --views.count;
  }
  addView(parameters.entry().sequence, matrix, offset);
}

void Levels::readProperty(Parameters& parameters) {
  constexpr int definitionLevels = 1;
  constexpr int levelFunction = 3;
  if (parameters.entry().form == definitionLevels) readList(parameters);
  if (parameters.entry().form == levelFunction) readName(parameters);
}

int Levels::mapped(int level) const {
  const auto found = numbers_.find(level);
  return found == numbers_.end() ? level : found->second;
}

void Levels::readList(Parameters& parameters) {
  std::optional<List<int>> levels = parameters.countedIntegers();
  if (levels && listRoom_.take() && listedLevelRoom_.take(levels->size())) {
    lists_.try_emplace(parameters.entry().sequence, std::move(*levels));
  }
}

/// A negative level points to a list, all of whose levels get the name too.
void Levels::readName(Parameters& parameters) {
  parameters.skip(2);
  const int number = mapval(parameters.nextxt(), Map::Layer);
  const int level = parameters.entry().attributes.layer;
  if (!numberRoom_.take()) return;
  // The first name of a level stays, as try_emplace leaves an existing number alone. A negative
  // level is entered under its own value as well.
  numbers_.try_emplace(level, number);

  const auto list = level < 0 ? lists_.find(-level) : lists_.end();
  if (list == lists_.end() || !numberRoom_.take(list->second.size())) return;
  for (const int listed : list->second) numbers_.try_emplace(toShort(listed), number);
}

void Colours::read(Parameters& parameters) {
  parameters.skip(3);  // red, green and blue
  // The key has the sign of the pointer: "COLOR12" at sequence 7 is stored under -7, which a
  // colour of -7 finds directly.
  if (room_.take()) numbers_[-parameters.entry().sequence] = colourNumberIn(upcstr(parameters.token()));
}

int Colours::resolved(int colour) const {
  const auto found = colour < 0 ? numbers_.find(colour) : numbers_.end();
  return found == numbers_.end() ? colour : found->second;
}

}  // namespace dorvinal::iges
