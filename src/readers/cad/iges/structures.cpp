/*
 * Keeps lookup tables of how curves hang together: the composite curve of a member, the
 * model-space curve behind a curve on a surface, and the pointers of a trimmed surface. `read`
 * fills the tables, while `adopt` and `surface` only look things up. An entity read later is
 * therefore unknown to them until then.
 */
#include "readers/cad/iges/structures.h"

#include <utility>

namespace dorvinal::iges {

std::optional<PointerLists> PointerLists::read(Parameters& parameters, int uncounted) {
  PointerLists lists;
  for (List<int>* list : {&lists.members, &lists.backPointers, &lists.properties}) {
    // Only the first list gets the extra members, since the exchange leaves 0 for the other two:
    // with `uncounted` 1 and a count of 2, `members` holds three.
    std::optional<List<int>> pointers = parameters.countedIntegers(std::exchange(uncounted, 0));
    if (!pointers) return std::nullopt;
    *list = std::move(*pointers);
  }
  return lists;
}

bool CurveStructures::isStructure(Type type) {
  return type == Type::CompositeCurve || type == Type::CurveOnSurface || type == Type::TrimmedSurface;
}

void CurveStructures::read(Parameters& parameters) {
  const Type type = parameters.entry().type;
  if (type == Type::CompositeCurve) readComposite(parameters);
  if (type == Type::CurveOnSurface) readCurveOnSurface(parameters);
  if (type == Type::TrimmedSurface) readSurface(parameters);
}

void CurveStructures::adopt(Entry& entry) const {
  const auto found = owners_.find(entry.sequence);
  // A composite curve that is itself a member of another keeps its own owner and attributes.
  if (found == owners_.end() || entry.listedType == Type::CompositeCurve) return;
  entry.owner = found->second.sequence;
  entry.attributes = found->second.attributes;
}

PointerLists CurveStructures::surface(int sequence) const {
  // `at` throws for a sequence that was not noted, so `isSurface` has to hold first.
  PointerLists lists = surfaces_.at(sequence);
  for (int& boundary : lists.members) {
    // A boundary that is no noted curve on a surface keeps its pointer.
    if (const auto found = modelCurves_.find(boundary); found != modelCurves_.end()) boundary = found->second;
  }
  return lists;
}

void CurveStructures::readComposite(Parameters& parameters) {
  const std::optional<List<int>> members = parameters.countedIntegers();
  if (!members || !compositeRoom_.take() || !memberRoom_.take(members->size())) return;
  const Composite composite{parameters.entry().sequence, parameters.entry().attributes};
  // A member that two composite curves list stays with the one read first.
  for (const int member : *members) owners_.try_emplace(member, composite);
}

void CurveStructures::readCurveOnSurface(Parameters& parameters) {
  parameters.skip(3);  // how it was made, the surface, and the curve in that surface's parameters
  if (modelCurveRoom_.take()) modelCurves_.try_emplace(parameters.entry().sequence, parameters.integer());
}

void CurveStructures::readSurface(Parameters& parameters) {
  parameters.skip(2);  // the surface, and whether its own edge is the outer boundary
  std::optional<PointerLists> lists = PointerLists::read(parameters, 1);
  if (lists && surfaceRoom_.take() && surfacePointerRoom_.take(lists->size())) {
    surfaces_.try_emplace(parameters.entry().sequence, std::move(*lists));
  }
}

}  // namespace dorvinal::iges
