#include "platform/host_functions.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace dorvinal {

AnyFunction findHostFunction([[maybe_unused]] const char* name) {
#ifdef _WIN32
  return reinterpret_cast<AnyFunction>(GetProcAddress(GetModuleHandleW(nullptr), name));
#else
  return nullptr;
#endif
}

}  // namespace dorvinal
