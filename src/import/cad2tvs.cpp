#include "import/cad2tvs.h"

#include "import/depths.h"
#include "import/dumps.h"
#include "import/readers.h"
#include "parts/outpar.h"
#include "run/options.h"
#include "shapes/chaining.h"
#include "shapes/closure.h"
#include "store/maps.h"

namespace dorvinal {
namespace {

/// The stages after which `CMDL.diagnosticLevel` can ask for a dump.
enum class Stage { Read = 1, Sorted, Chained, Closed, Nested };

bool dumpsAfter(Stage stage) {
  constexpr int lastSingleLevel = 20;
  return CMDL.diagnosticLevel == static_cast<int>(stage) || CMDL.diagnosticLevel > lastSingleLevel;
}

/// Without import mapping, the maps that an export or an earlier run has loaded must not apply.
void prepareMaps() {
  if ((CMDL.mapMode & MapMode::onImport) != 0) {
    redmap();
  } else {
    clearMaps();
  }
}

void findShapes() {
  if (dumpsAfter(Stage::Read)) dgread();
  brkcir();
  SortTables tables(dumpsAfter(Stage::Sorted) ? Ties::Exact : Ties::Equivalent);
  if (dumpsAfter(Stage::Sorted)) dgsort(tables);
  chainShapes(tables);
  if (dumpsAfter(Stage::Chained)) dgcnct();
  closeShapes();
  if (dumpsAfter(Stage::Closed)) dgcnct();
}

}  // namespace

Status cad2tvs(std::string_view input, std::string_view partFile, ImportPass pass) {
  prepareMaps();
  if (const Status status = readInput(input); status != Status::Ok) return status;
  findShapes();
  if (pass == ImportPass::Full) depths();
  if (dumpsAfter(Stage::Nested)) dgdpth();
  return pass == ImportPass::Full ? outpar(partFile) : Status::Ok;
}

}  // namespace dorvinal
