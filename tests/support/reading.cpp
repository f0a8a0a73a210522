/*
 * Runs a single reader on given bytes and turns what it leaves in the global store into short
 * strings that a test can compare. A test calls readWith first; the other methods then look at the
 * store as it stands. Slots and extras become entities, and describe joins their rows into one
 * line of text.
 */
#include "support/reading.h"

#include "base/numbers.h"
#include "store/entities.h"

namespace dorvinal::testing {
namespace {

// The zeros go first and then a bare point: 2.500 becomes 2.5 and 2.000 becomes 2. The point stops
// the erasing, so 10.000 keeps the zero of its 10.
std::string shortText(float value) {
  std::string text = decimalText(value, 3);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

std::string shortText(Point point) { return join(shortText(point.x), ',', shortText(point.y)); }

std::string shortText(const Row& row) {
  if (!row.isCentre()) return shortText(row.at);
  return join(row.sense() == Sense::Clockwise ? "cw(" : "ccw(", shortText(row.at), ')');
}

}  // namespace

Status Reading::readWith(Reader reader, std::string_view code, std::string_view bytes) {
  write("input", bytes);
  CMDL.inputTypeCode = code;
  return reader("input");
}

std::vector<Entity> Reading::entities() {
  std::vector<Entity> all;
  for (int slot = 1; slot <= lnwork.slotCount(); ++slot) all.push_back(entityAt(slot));
  for (int entry = 1; entry <= extra.count; ++entry) all.push_back(extra.entity(entry));
  return all;
}

std::vector<std::string> Reading::geometry() {
  std::vector<std::string> all;
  for (const Entity& entity : entities()) all.push_back(describe(entity));
  return all;
}

std::string Reading::describe(const Entity& entity) {
  if (entity.type == Geometry::Text) {
    return join("text ", shortText(entity.begin), ' ', txtcom.characters(entity.item));
  }
  std::string text = isArc(entity.type) ? "arc" : entity.type == Geometry::Polyline ? "polyline" : "line";
  for (const Row& row : storeItems.path(entity)) text += ' ' + shortText(row);
  return text;
}

Entity Reading::onlyEntity() {
  EXPECT_THAT(geometry(), ::testing::SizeIs(1));
  // With an empty store at() throws, so the test ends here instead of reading past the list.
  return entities().at(0);
}

}  // namespace dorvinal::testing
