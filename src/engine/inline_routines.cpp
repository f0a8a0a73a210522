// Hosts link to every routine by its name. Those that are small enough to stand in a header would be inlined
// away, so their addresses are taken here, which gives each a symbol in the library.

#include <span>
#include <string_view>
#include <tuple>

#include "base/text.h"
#include "foundation/geometry/boxes.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/geometry/transforms.h"
#include "foundation/line_kinds.h"
#include "foundation/tables/searches.h"
#include "foundation/tables/sorts.h"
#include "foundation/text/text.h"
#include "nc/words.h"
#include "output/raster/page_store.h"
#include "readers/common/characters.h"
#include "store/atribs.h"
#include "store/classes.h"
#include "store/entities.h"

namespace dorvinal {
namespace {

using TextTable = std::span<const std::string_view>;

[[gnu::used]] constexpr std::tuple ofTexts{&lens, &upcase, &isint, &isrel, &intrng, &relrng};
[[gnu::used]] constexpr std::tuple ofTables{&binsrc<TextTable>, &cbnsrc<TextTable>, &crsort<TextTable>};
[[gnu::used]] constexpr std::tuple ofGeometry{&equalt, &btwn,   &extpnt, &linmxn,
                                              &rctins, &rctint, &mmult,  &fixbot};
[[gnu::used]] constexpr std::tuple ofLineKinds{&nsting, &lable, &openly, &intern, &srting};
[[gnu::used]] constexpr std::tuple ofStores{&conalt, &begend, &upkstr, &output::PageStore::rowofx};

}  // namespace
}  // namespace dorvinal
