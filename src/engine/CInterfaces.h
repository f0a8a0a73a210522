#pragma once

/* The engine for hosts that cannot use the classes. The library holds one options object and one engine;
 * a function whose object does not exist does nothing. A null text is refused with std::logic_error.
 *
 * Initialise the options and set them; initialise the engine and set its caller and work directory; call
 * KORDorvinal_SetOptions and KORDorvinal_Run; clean both up. KORDVDorvinalOptions.h explains the values. */

#include <stddef.h>

#ifdef __cplusplus
class KORDVDorvinalOptions;
extern "C" {
#else
typedef struct KORDVDorvinalOptions KORDVDorvinalOptions;
#endif

/** Creates the options object with its defaults, in the place of an earlier one. */
void KORDorvinalOptions_InitializeOptions(void);
/** Deletes the options object. */
void KORDorvinalOptions_CleanupOptions(void);
/** The options object, which the library owns, or null. */
KORDVDorvinalOptions* KORDorvinalOptions_GetOptions(void);

/* Each calls the setter of the same name; enumerations are passed as their numbers. */
void KORDorvinalOptions_SetInputFileType(int type);
void KORDorvinalOptions_SetOutputFileType(int type);
void KORDorvinalOptions_SetInputFilePaths(const char* const* paths, size_t count);
void KORDorvinalOptions_SetScalingFactor(double factor);
void KORDorvinalOptions_SetGeometryCheckFeatures(int features);
void KORDorvinalOptions_SetFontName(const char* name);
void KORDorvinalOptions_SetCompressionTolerances(double first, double second, double third, double fourth);
void KORDorvinalOptions_SetSmoothingLimits(double first, double second);
void KORDorvinalOptions_SetSmoothingFeatures(int features);
void KORDorvinalOptions_SetTranslationFlags(int flags);
void KORDorvinalOptions_SetLayerMappingExtension(const char* extension);
void KORDorvinalOptions_SetLayerMappingDirection(int direction);

/** Creates the engine, in the place of an earlier one. Throws while the host has an engine of its own. */
void KORDorvinal_InitializeEngine(void);
/** Deletes the engine. */
void KORDorvinal_CleanupEngine(void);

/* Each calls the engine's setter of the same name. */
void KORDorvinal_SetCallingProgram(const char* program);
void KORDorvinal_SetCallingUser(const char* user);
void KORDorvinal_SetWorkDirectory(const char* directory);

/** Hands the options as they are now to the engine. */
void KORDorvinal_SetOptions(void);
/** Runs one batch. Its logs and CMDL.warningFlag tell how it went. */
void KORDorvinal_Run(void);

#ifdef __cplusplus
}
#endif
