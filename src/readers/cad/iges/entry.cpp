/*
 * Words the warnings about entities that cannot be read, with the entry's first record and the
 * type from its parameters in columns of six.
 */
#include "readers/cad/iges/entry.h"

#include "base/numbers.h"
#include "run/messages.h"

namespace dorvinal::iges {
namespace {

void report(std::string_view message, const Entry& entry) {
  constexpr int width = 6;
  warn(join(message, intField(entry.record, width), intField(static_cast<int>(entry.type), width)));
}

}  // namespace

void reportUnknown(const Entry& entry) { report("RDIGS: UNKNOWN IGES TYPE AT LINE", entry); }

void reportInvalid(const Entry& entry) { report("RDIGS: INVALID ENTITY DATA AT LINE", entry); }

}  // namespace dorvinal::iges
