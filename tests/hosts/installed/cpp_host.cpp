// A host in C++ that sees the same records as the library.
#include <dorvinal/engine/KORDVDorvinal.h>
#include <dorvinal/engine/run.h>

int main() {
  KORDVDorvinal engine;
  engine.SetCallingProgram("CAM");
  engine.SetWorkDirectory(".");
  engine.Run();
  return engine.GetError() == 0 && dorvinal::PRG_ID == "CAM" && dorvinal::CMDL.metricUnits == 1 ? 0 : 1;
}
