#include <dorvinal/engine/CInterfaces.h>

/* Makes a part file of each DXF drawing. The messages go to EXAMPLE.err. */
int main(int argc, char** argv) {
  enum { dxf = 6 };
  KORDorvinalOptions_InitializeOptions();
  KORDorvinalOptions_SetInputFileType(dxf);
  KORDorvinalOptions_SetInputFilePaths((const char* const*)argv + 1, (size_t)argc - 1);

  KORDorvinal_InitializeEngine();
  KORDorvinal_SetCallingProgram("EXAMPLE");
  KORDorvinal_SetWorkDirectory(".");
  KORDorvinal_SetOptions();
  KORDorvinal_Run();

  KORDorvinal_CleanupEngine();
  KORDorvinalOptions_CleanupOptions();
  return 0;
}
