#include "platform/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace dorvinal {

bool Descriptor::close() {
  if (number_ < 0) return false;
  return ::close(std::exchange(number_, -1)) == 0;
}

void Descriptor::reset() noexcept {
  if (number_ >= 0) ::close(std::exchange(number_, -1));
}

bool writeAll(const Descriptor& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto written = ::write(file.get(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace dorvinal
