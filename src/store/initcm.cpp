/*
 * Defines the global drawing tables and empties them before a drawing is read, mostly by setting
 * counts to zero, so that a table's count and not its old rows tells what is in use.
 */
#include <algorithm>

#include "run/settings.h"
#include "store/atribs.h"
#include "store/blocks.h"
#include "store/coment.h"
#include "store/drawing_tables.h"
#include "store/entities.h"
#include "store/filing.h"
#include "store/gratings.h"
#include "store/loaders.h"
#include "store/positions.h"
#include "store/views.h"

namespace dorvinal {

LineWork lnwork;
LineWorkAttributes adlnwk;
Extras extra;
Blocks blocks;
Layers layrs;
ExtendedData extdcm;
PolylineBuffer polycm;

void initcm() {
  lnwork.lineWorkCount = lnwork.leadInCount = lnwork.leadOutCount = 0;
  extra.count = extra.blockCount = 0;
  storeItems.clear();
  clearPositions();
  store::startFiling();
  storeWasEdited();

  layrs.count = 0;
  std::ranges::fill(layrs.labelCounters.entries, 0);
  blocks.count = blocks.inBlock = blocks.insertId = blocks.insertSequence = 0;
  extdcm.length = 0;
  atribs.clear();
  clearViews();
  clearComments();
  // The materials of a quote are read before its drawing and must survive.
  if (takesMaterialsFromDrawing() || CMDL.inputTypeCode.beginsWith("CSV")) xmlmat.count = 0;

  // Comes last: the seeds pass through `load`, which tests `blocks.inBlock` and files into the
  // tables emptied above.
  store::loadRuleSeeds();
}

}  // namespace dorvinal
