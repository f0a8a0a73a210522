#include "engine/CInterfaces.h"

#include <memory>
#include <stdexcept>

#include "engine/KORDVDorvinal.h"

namespace {

using FileType = KORDVDorvinalOptions::FileType;
using Direction = KORDVDorvinalOptions::LayerMappingDirection;

std::unique_ptr<KORDVDorvinalOptions> options;
std::unique_ptr<KORDVDorvinal> engine;

template <class T>
const T* notNull(const T* argument) {
  if (argument == nullptr) throw std::logic_error("a null pointer was passed for a text");
  return argument;
}

}  // namespace

void KORDorvinalOptions_InitializeOptions() { options = std::make_unique<KORDVDorvinalOptions>(); }

void KORDorvinalOptions_CleanupOptions() { options.reset(); }

KORDVDorvinalOptions* KORDorvinalOptions_GetOptions() { return options.get(); }

void KORDorvinalOptions_SetInputFileType(int type) {
  if (options) options->SetInputFileType(static_cast<FileType>(type));
}

void KORDorvinalOptions_SetOutputFileType(int type) {
  if (options) options->SetOutputFileType(static_cast<FileType>(type));
}

void KORDorvinalOptions_SetInputFilePaths(const char* const* paths, size_t count) {
  if (!options) return;
  std::vector<std::string> list;
  if (count > 0) {
    const char* const* const array = notNull(paths);
    list.reserve(count);
    for (size_t i = 0; i < count; ++i) list.emplace_back(notNull(array[i]));
  }
  options->SetInputFilePaths(list);
}

void KORDorvinalOptions_SetScalingFactor(double factor) {
  if (options) options->SetScalingFactor(factor);
}

void KORDorvinalOptions_SetGeometryCheckFeatures(int features) {
  if (options) options->SetGeometryCheckFeatures(features);
}

void KORDorvinalOptions_SetFontName(const char* name) {
  if (options) options->SetFontName(notNull(name));
}

void KORDorvinalOptions_SetCompressionTolerances(double first, double second, double third, double fourth) {
  if (options) options->SetCompressionTolerances(first, second, third, fourth);
}

void KORDorvinalOptions_SetSmoothingLimits(double first, double second) {
  if (options) options->SetSmoothingLimits(first, second);
}

void KORDorvinalOptions_SetSmoothingFeatures(int features) {
  if (options) options->SetSmoothingFeatures(features);
}

void KORDorvinalOptions_SetTranslationFlags(int flags) {
  if (options) options->SetTranslationFlags(flags);
}

void KORDorvinalOptions_SetLayerMappingExtension(const char* extension) {
  if (options) options->SetLayerMappingExtension(notNull(extension));
}

void KORDorvinalOptions_SetLayerMappingDirection(int direction) {
  if (options) options->SetLayerMappingDirection(static_cast<Direction>(direction));
}

void KORDorvinal_InitializeEngine() {
  engine.reset();  // first, since two engines may not exist together
  engine = std::make_unique<KORDVDorvinal>();
}

void KORDorvinal_CleanupEngine() { engine.reset(); }

void KORDorvinal_SetCallingProgram(const char* program) {
  if (engine) engine->SetCallingProgram(notNull(program));
}

void KORDorvinal_SetCallingUser(const char* user) {
  if (engine) engine->SetCallingUser(notNull(user));
}

void KORDorvinal_SetWorkDirectory(const char* directory) {
  if (engine) engine->SetWorkDirectory(notNull(directory));
}

void KORDorvinal_SetOptions() {
  if (engine && options) engine->SetOptions(*options);
}

void KORDorvinal_Run() {
  if (engine) engine->Run();
}
