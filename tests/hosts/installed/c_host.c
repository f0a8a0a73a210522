/* A host in C, which declares the record that it reads as a host in any other language would. */
#include <dorvinal/engine/CInterfaces.h>
#include <string.h>

extern struct {
  int kind;
  char message[1024], hostDirectory[260], userName[42];
} DVDATA;

static int heardOfFile = 0;

int OnDVMsg(void) {
  if (DVDATA.kind == 99 && strcmp(DVDATA.message, "plate.TVS") == 0) heardOfFile = 1;
  return 0;
}

int main(void) {
  const char* paths[] = {"plate.TVS"};
  KORDorvinalOptions_InitializeOptions();
  KORDorvinalOptions_SetInputFilePaths(paths, 1);
  KORDorvinal_InitializeEngine();
  KORDorvinal_SetWorkDirectory(".");
  KORDorvinal_SetOptions();
  KORDorvinal_Run();
  KORDorvinal_CleanupEngine();
  KORDorvinalOptions_CleanupOptions();
  return heardOfFile ? 0 : 1;
}
