/*
 * Adds what depends on the whole program: the part text, the markers at joints and the punch hits.
 * The text is gathered while statements are read, and the other two work from what the store and
 * `cmpunc` hold at the end. The paths must therefore be loaded before the joints are looked for.
 */
#include "nc/apt/end_passes.h"

#include "foundation/geometry/tolerances.h"
#include "foundation/tables/box_tree.h"
#include "nc/apt/cycles.h"
#include "run/messages.h"
#include "store/entities.h"
#include "store/loaders.h"
#include "tooling/hit_loader.h"
#include "tooling/rempun.h"

namespace dorvinal::apt {
namespace {

/// A missing token takes the room of one blank.
std::string asRead(Token token) {
  constexpr int widest = 40;
  return padded(token.text, std::clamp(token.length, 0, widest));
}

/// The ends of the open lines and polylines among the lead work, in the order in which they were loaded.
List<Line> openPaths() {
  List<Line> paths;
  for (int loaded = 0; loaded < lnwork.leadOutCount; ++loaded) {
    // The lead work fills the store from the top slot down, so the first entity loaded is at
    // slotCapacity itself.
    const Entity entity = entityAt(slotCapacity - loaded);
    const bool isPath = entity.type == Geometry::Line || entity.type == Geometry::Polyline;
    if (isPath && !coincide(entity.begin, entity.end)) paths.push_back({entity.begin, entity.end});
  }
  return paths;
}

BoxTree treeOf(const List<Line>& paths, Point Line::* side) {
  List<BoxTree::Item> items;
  for (int path = 0; path < paths.count(); ++path) items.push_back({Box::around(paths[path].*side), path});
  return BoxTree(std::move(items));
}

}  // namespace

// Columns count from the start of the statement, which works because redapt keeps the blanks
// inside a PARTNO record.
void PartText::takeNames(const Statement& statement) {
  name_ = asRead(strtok(columns(statement.text, 38, 52), ' ', 1));
  suffix_ = asRead(strtok(columns(statement.text, 53, 57), ' ', 1));
}

void PartText::takeMaterial(const Statement& statement) {
  const std::string_view subject = statement.piece(2);
  // "PPRINT/TYPE,2024" makes the type "2024"; a later statement of the same subject replaces it.
  if (subject.starts_with("TYPE")) type_ = asRead(statement.arguments[2]);
  if (subject.starts_with("GAGE")) gage_ = asRead(statement.arguments[2]);
}

void PartText::load() const {
  constexpr int longestText = 80;
  constexpr TextStyle style{.height = 0.25F, .charWidth = 0.25F};

  // The placeholder stays unless both type and gage were found, and the text is loaded either way.
  std::string material = "BOGUS-MATERIAL";
  if (type_ && gage_) {
    material = join(*type_, '-', *gage_);
  } else {
    warn("RDAPT: NO MATERIAL TYPE OR GAGE FOUND IN FILE.");
  }
  loadText({}, {}, cut(join(name_, ',', suffix_, ',', material), longestText), style, {});
}

void markJoints() {
  constexpr Attributes marker{LineKind::contour, 15, 15};

  // The ends are copied out before the first marker is loaded, so markers are not taken for paths.
  const List<Line> paths = openPaths();
  const BoxTree starts = treeOf(paths, &Line::start), ends = treeOf(paths, &Line::end);
  const auto mark = [&](int path, Point at, const BoxTree& others, Point Line::* side) {
    // Looking only at later paths keeps a path from meeting itself and a pair from being marked
    // again from its other side. If path 0 ends where 2 and 5 begin, its marker refers to 2, the
    // lowest.
    const auto later =
        others.lowest(BoxTree::within(at, tolern.coincidence), [path](int other) { return other > path; });
    if (later) loadPlaced({at.withZ(0), (paths[*later].*side).withZ(0), Geometry::Line, 0, marker});
  };
  for (int path = 0; path < paths.count(); ++path) {
    mark(path, paths[path].start, ends, &Line::end);
    mark(path, paths[path].end, starts, &Line::start);
  }
}

void drawHits(const ToolNumbers& tools) {
  constexpr float arm = 0.05F;

  HitLoader outlines(HitLoader::LonePoint::AsEmptyPolyline);
  for (int number = 1; number <= cmpunc.count; ++number) {
    const Hit hit = cmpunc.hit(number);
    // The colour is the program's tool number, while the shape comes from the library index that
    // libptr finds for it.
    outlines.load({hit.at, tools.libptr(hit.tool), hit.angle}, {LineKind::marking, hit.tool, 0});
    for (const Point reach : {Point{arm, 0}, Point{0, arm}})
      loadLine(hit.at - reach, hit.at + reach, tickAttributes(hit.tool));
  }
}

}  // namespace dorvinal::apt
