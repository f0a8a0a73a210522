/*
 * Defines the table of workloads, each with a function that prepares a job at a given size.
 * Imports write their input directly. Exports, and imports of a format that the library writes
 * itself, first run the library to make their input, so preparing them already needs a working
 * import. All these runs share one directory, which each new job empties.
 */
#include "workloads.h"

#include "base/numbers.h"
#include "base/text.h"
#include "drawings.h"
#include "formats.h"
#include "programs.h"

namespace dorvinal::bench {
namespace {

using Path = std::filesystem::path;

// A part has ten entities, so this makes 29000, as many as the lines of "outline".
constexpr int sheetParts = 2900;
// Smaller sheets, which still fit the tables where a circle takes two arcs or a contour is a polyline.
constexpr int exportedParts = 2400, polylineParts = 1100;

// Allows `2900 / Size::Tenth`, which is 290. The division drops any remainder.
int operator/(int count, Size size) { return count / static_cast<int>(size); }

/// The import of one DXF drawing, drawn with the given counts.
template <class... Counts>
auto importing(Drawing (*draw)(Counts...), Counts... counts) {
  // The lambda outlives this call, so it captures by value. Each count is divided separately: 1400
  // parts and 14000 texts become 140 and 1400, which keeps the ten texts per part that
  // `strayTexts` relies on.
  return [=](const Path& directory, Size size) {
    Job job(directory, "dxf", "");
    job.addInput("drawing.dxf", dxfFile(draw(counts / size...)));
    return job;
  };
}

Job batch(const Path& directory, Size size) {
  Job job(directory, "dxf", "");
  const std::string drawing = dxfFile(sheet(1));
  // The drawing is the same each time, but the numbered names keep the inputs from overwriting one
  // another.
  for (int number = 1; number <= 1000 / size; ++number)
    job.addInput(join("part", intField(number, 4, 4), ".dxf"), drawing);
  return job;
}

auto importingProgram(const Syntax& syntax) {
  return [syntax](const Path& directory, Size size) {
    Job job(directory, syntax.code, "");
    // Added as a setup file, the tool library stays off the batch list and survives `reset`.
    job.addSetupFile("TOOLMAN.DAT", toolLibrary);
    job.addInput(join("sheet.", syntax.code), programFile(sheet(polylineParts / size), syntax));
    return job;
  };
}

Job gratingPanels(const Path& directory, Size size) {
  Job job(directory, "csv", "");
  job.addInput("panels.csv", panelList(sheetParts / size));
  return job;
}

/// Runs a job of one input, and gives what it writes.
std::string resultOf(const Job& job) {
  // The reset has to come first, as it enters the directory in which the run looks for its files.
  job.reset();
  job.run();
  return job.outputOf(job.inputs().front());
}

auto exportingSheet(std::string_view code, int parts = sheetParts) {
  return [=](const Path& directory, Size size) {
    // The part file is held in memory because the job constructed next empties the directory it
    // came from.
    const std::string partFile = resultOf(importing(sheet, parts)(directory, size));
    Job job(directory, "", code);
    job.addInput("sheet.TVS", partFile);
    return job;
  };
}

/// The import of a sheet in a format that the library also writes.
auto importingExport(std::string_view code, std::string_view exportCode) {
  return [=](const Path& directory, Size size) {
    // The chain is DXF to part file, part file to the exported format, and then the import that is
    // measured. The two codes can differ: "hpg" is read from an export as "hgle".
    const std::string exported = resultOf(exportingSheet(exportCode, exportedParts)(directory, size));
    Job job(directory, code, "");
    job.addInput(join("sheet.", code), exported);
    return job;
  };
}

}  // namespace

// The "sheet" entry must stay, since its time is the yardstick of every workload marked
// `Yardstick::Sheet`.
std::vector<Workload> workloads() {
  std::vector<Workload> all = {
      {"sheet", importing(sheet, sheetParts), Yardstick::Dxflib, 1},
      {"perforated", importing(perforated, 14000), Yardstick::Dxflib, 1},
      {"outline", importing(outline, 29000), Yardstick::Dxflib, 1},
      {"batch", batch, Yardstick::ReadAndWrite, 3},

      {"open-chain", importing(openChain, 29000), Yardstick::Sheet, 5},
      {"stray-texts", importing(strayTexts, 1400, 14000), Yardstick::Sheet, 5},
      {"outline-and-holes", importing(perforatedOutline, 15000, 14000), Yardstick::Sheet, 5},
      {"drawn-three-times", importing(tripled, sheetParts), Yardstick::Sheet, 5},
      {"insertions", importing(inserted, 3000), Yardstick::Sheet, 5},
      {"32768-endpoints", importing(diamonds, 32768), Yardstick::Sheet, 5},

      {"read-igs", importingExport("igs", "igs")},
      {"read-cdl", importingExport("cdl", "cdl")},
      {"read-dc2", importingExport("dc2", "dc2")},
      {"read-dfx", importingExport("dfx", "dfx")},
      {"read-hpg", importingExport("hpg", "hgle")},
      {"read-vtk", importingExport("vtk", "vtk")},
      {"read-csv", gratingPanels},
  };
  // These have no yardstick, so they are judged on growth and memory alone.
  for (const Syntax& syntax : syntaxes())
    all.push_back({join("read-", syntax.code), importingProgram(syntax)});

  all.push_back({"write-dxf", exportingSheet("dxf"), Yardstick::Sheet, 1});
  for (const char* code : {"igs", "cdl", "asc", "dc2", "dfx", "vtk", "hpg", "hgl", "hgle", "pcl5", "bmp"})
    all.push_back({join("write-", code), exportingSheet(code)});
  return all;
}

}  // namespace dorvinal::bench
