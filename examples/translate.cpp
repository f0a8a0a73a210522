#include <dorvinal/engine/KORDVDorvinal.h>

#include <iostream>

// Makes a part file and an IGES file of each DXF drawing.
int main(int argc, char** argv) {
  KORDVDorvinalOptions options;
  options.SetInputFileType(KORDVDorvinalOptions::FileType::Dxf);
  options.SetOutputFileType(KORDVDorvinalOptions::FileType::Igs);
  options.SetInputFilePaths({argv + 1, argv + argc});

  KORDVDorvinal engine;
  engine.SetCallingProgram("EXAMPLE");
  engine.SetWorkDirectory(".");
  engine.SetOptions(options);
  engine.Run();

  if (engine.IsWarning()) std::cerr << "See EXAMPLE.err\n";
  return engine.GetError() == 0 ? 0 : 1;
}
