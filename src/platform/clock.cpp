#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace dorvinal {

DateTime now() {
  using std::chrono::system_clock;
  const auto moment = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(moment);
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch());

  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(milliseconds.count() % 1000)};
}

}  // namespace dorvinal
