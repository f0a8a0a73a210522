/*
 * Finds out whether a stored entity equals a new one. `samseg` picks one of three indexes by
 * section, the index proposes entries from a grid of end points, and `sameGeometry` decides with
 * the help of `samspl` and `samtxt`. The indexes outlive the calls and read new entries from the
 * store only when they are searched. A change to the ends of entries that are already stored
 * therefore has to go through `moveSlot` or be followed by `storeWasEdited`.
 */
#include "store/samseg.h"

#include <algorithm>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "run/options.h"
#include "store/end_grid.h"
#include "store/entities.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

using store::Section;

/// The style of the markings of a solid's drawing, which are matched loosely and keep their class.
constexpr int bendLineStyle = 6;

bool isBendLine(Attributes attributes) {
  return attributes.layer == LineKind::marking && attributes.style == bendLineStyle;
}

/// The entities of one section, found by their ends. It catches up with the store when it is searched.
class IndexedSection {
 public:
  explicit IndexedSection(Section section) : section_(section) {}

  Entity entity(int entry) const {
    return section_ == Section::Extras ? extra.entity(entry) : entityAt(entry);
  }

  Insertion insertion(int entry) const {
    return section_ == Section::Extras ? extra.insertion(entry) : adlnwk.insertion(entry);
  }

  void forget() { known_ = 0; }

  /// The old place of an entry that has moved may stay in the grid, which only proposes.
  void noteMove(int entry) {
    // An entry that the grid does not hold yet is skipped, because `catchUp` will read it with its
    // new ends.
    if (renumbered(entry) <= known_) add(entry);
  }

  /// The lowest entry between the two points, in either direction, that `matches`.
  template <class Matches>
  std::optional<int> findLowest(Point a, Point b, float tolerance, Matches matches) {
    catchUp();
    std::optional<int> lowest;
    // After `forget` the grid may still hold old entries, so it is not searched while nothing is
    // known.
    if (known_ == 0) return lowest;
    const auto consider = [&](int entry) {
      if ((!lowest || entry < *lowest) && matches(entry)) lowest = entry;
    };
    grid_.forEachNear(a, b, tolerance, consider);
    return lowest;
  }

 private:
  int size() const {
    if (section_ == Section::Extras) return extra.count;
    return section_ == Section::LineWork ? lnwork.lineWorkCount : lnwork.leadOutCount;
  }

  /// Turns the order of arrival into the entry, and back: lead work fills the slots from above.
  int renumbered(int number) const {
    // The subtraction is its own inverse: arrival 1 is slot `slotCapacity`, and that slot gives 1
    // again.
    return section_ == Section::LeadIn ? slotCapacity + 1 - number : number;
  }

  void add(int entry) {
    const Entity stored = entity(entry);
    grid_.add(entry, stored.begin, stored.end);
  }

  void catchUp() {
    constexpr double tolerancesPerCell = 32;
    const double cellSize = tolerancesPerCell * tolern.coincidence;
    // A smaller count or another tolerance forces a rebuild. A store that shrinks and grows back
    // between two searches goes unnoticed here, so such an edit needs `storeWasEdited`.
    if (known_ > size() || cellSize != grid_.cellSize()) forget();
    if (known_ == 0 && size() > 0) grid_.reset(cellSize);
    while (known_ < size()) add(renumbered(++known_));
  }

  Section section_;
  store::EndGrid grid_;
  int known_ = 0;
};

IndexedSection lineWork(Section::LineWork), leadWork(Section::LeadIn), extraWork(Section::Extras);

IndexedSection& indexOf(Section section) {
  if (section == Section::LineWork) return lineWork;
  return section == Section::LeadIn || section == Section::LeadOut ? leadWork : extraWork;
}

bool sameGeometry(const Entity& stored, const Entity& entity, float tolerance) {
  const auto near = [tolerance](Point a, Point b) { return coincide3d(a, b, tolerance); };
  const bool forward = near(stored.begin, entity.begin) && near(stored.end, entity.end);
  const bool backward = near(stored.begin, entity.end) && near(stored.end, entity.begin);
  if (!forward && !backward) return false;

  // Arcs of equal type must run the same way, arcs of different type the opposite way: from A to B
  // in one turning sense covers the same points as from B to A in the other. The centres are
  // compared because arcs of different radius can share both ends.
  if (isArc(entity.type) && isArc(stored.type)) {
    return (stored.type == entity.type ? forward : backward) &&
           near(circul.centre(stored.item), circul.centre(entity.item));
  }
  if (stored.type != entity.type) return false;
  if (entity.type == Geometry::Polyline) return samspl(stored.item, entity.item, !forward, tolerance);
  return entity.type != Geometry::Text || (forward && samtxt(stored.item, entity.item));
}

/// In the drawing of a solid, an edge that comes twice lies between two faces: it is marked, not cut.
void reclassSharedEdge(int slot) {
  constexpr int solidModelStyle = 15;

  const auto become = [slot](int lineKind, int style) {
    adlnwk.lineKind[slot] = toShort(lineKind);
    adlnwk.style[slot] = toShort(style);
  };
  const TypeCode& given = CMDL.originalInputTypeCode;
  if (adlnwk.lineKind[slot] == LineKind::contour) {
    // Neither style is `bendLineStyle`, so an edge marked here is not taken for a bend line later.
    become(LineKind::marking, given.is("SLDP", "sldp", "UPRT", "uprt") ? solidModelStyle : 1);
  } else if (isBendLine(adlnwk.attributes(slot))) {
    return;
  } else if (given.is("ZEP", "zep")) {
    become(LineKind::secondContour, 0);
  } else {
    become(LineKind::punch, 2);
  }
}

}  // namespace

bool samseg(const Entity& entity, Section section) {
  constexpr float bendLineTolerances = 10;

  const bool fromSolid = option(Option::LineKindFromStyle);
  const bool keepsDuplicates = option(Option::NoChaining) && option(Option::NoNesting);
  // When duplicates are kept, the search still has to run for a solid, because it finds the edges
  // to reclass.
  if (keepsDuplicates && !fromSolid) return false;

  const Attributes wanted = entity.attributes;
  const float tolerance = (fromSolid && isBendLine(wanted) ? bendLineTolerances : 1) * tolern.coincidence;
  IndexedSection& index = indexOf(section);
  const std::optional<int> match = index.findLowest(entity.begin, entity.end, tolerance, [&](int entry) {
    if (option(Option::ChainWithinBlock) && index.insertion(entry) != store::currentInsertion()) return false;
    Entity stored = index.entity(entry);
    // Only the local copy changes: colour is left out of the comparison, while the other
    // attributes must still agree.
    if (fromSolid) stored.attributes.colour = wanted.colour;
    return stored.attributes == wanted && sameGeometry(stored, entity, tolerance);
  });
  // An entry of the extras is no slot of `adlnwk`, so it must not reach `reclassSharedEdge`.
  if (match && fromSolid && section != Section::Extras) reclassSharedEdge(*match);
  return match && !keepsDuplicates;
}

bool samspl(int stored, int candidate, bool reversed, float tolerance) {
  const int count = spline.endRow(stored) - spline.firstRow(stored);
  if (count != spline.endRow(candidate) - spline.firstRow(candidate)) return false;
  for (int k = 0; k < count; ++k) {
    const Row a = spline.row(spline.firstRow(stored) + k);
    // Read backwards, row k meets row count - 1 - k: of four rows, the first is compared with the
    // candidate's last. The codes must then be equal with opposite sign.
    const Row b = spline.row(spline.firstRow(candidate) + (reversed ? count - 1 - k : k));
    if (!coincide3d(a.at, b.at, tolerance) || a.code != (reversed ? -b.code : b.code)) return false;
  }
  return true;
}

bool samtxt(int stored, int candidate) {
  // The values are compared without a tolerance; the position of the texts has already been
  // checked by `sameGeometry`.
  const auto same = [&](const auto& column) { return column[stored] == column[candidate]; };
  return same(txtcom.height) && same(txtcom.charWidth) && same(txtcom.angle) && same(txtcom.textValue) &&
         same(txtcom.textFlag) && same(txtcom.fontNumber) &&
         txtcom.characters(stored) == txtcom.characters(candidate);
}

void moveSlot(int slot, Point begin, Point end) {
  lnwork.setPoint(beginOf(slot), begin);
  lnwork.setPoint(endOf(slot), end);
  // The points must be set before this, since the index reads the ends back from the store. Both
  // indexes can be told, as each ignores a slot whose number of arrival lies beyond what it knows.
  lineWork.noteMove(slot);
  leadWork.noteMove(slot);
}

void storeWasEdited() {
  for (IndexedSection* index : {&lineWork, &leadWork, &extraWork}) index->forget();
}

}  // namespace dorvinal
