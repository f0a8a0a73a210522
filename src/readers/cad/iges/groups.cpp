/*
 * Turns the ply and detail associativities of a drawing into numbered groups, decides which group
 * an entity is loaded under, and writes a label for each group that received points. The calls
 * have to come in stages: read for the group entities, finish once, then setgnm and groupToLoad
 * during loading, and loadLabels last. The look-ups rest on the pointer map that finish builds,
 * and the labels on the strings that have meanwhile been gathered in atribs.
 */
#include "readers/cad/iges/groups.h"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/tables/searches.h"
#include "readers/cad/iges/flavours.h"
#include "readers/common/labels.h"
#include "store/atribs.h"
#include "store/blocks.h"
#include "store/views.h"

namespace dorvinal::iges {
namespace {

/// What a label shows for a value that the drawing does not give.
constexpr std::string_view noValue = " ";

/// The number of an attribute string of the note with that sequence number; 0 for none.
int attributeOf(int note) {
  const Place place = ibsrc(note, atribs.key.first(atribs.count));
  return place.found ? place.position : 0;
}

// A number outside the store, such as the 0 of attributeOf or the one behind the last string,
// gives a blank instead of an access out of bounds.
std::string_view attributeText(int number) {
  return number >= 1 && number <= atribs.count ? upkstr(number) : noValue;
}

/// The data of a ply. Each is given by a note with its name, and the string that follows is its value.
struct PlyData {
  std::string_view dash = noValue, material = noValue, orientation = noValue;
  std::string_view number = noValue, inversion = noValue, cutClass = noValue;

  void takeFrom(const List<int>& properties) {
    constexpr int longestValue = 80;
    const std::array<std::pair<std::string_view, std::string_view*>, 6> fields{{{"DASH", &dash},
                                                                                {"MATERIAL", &material},
                                                                                {"ORIENT", &orientation},
                                                                                {"PLY NUMBER", &number},
                                                                                {"INVERSION", &inversion},
                                                                                {"CUT CLASS", &cutClass}}};
    for (const int property : properties) {
      const int attribute = attributeOf(property);
      for (const auto& [name, value] : fields) {
        // A name and its value are neighbours in the store: if "DASH" is string 7, the dash is
        // string 8. A property without a string reads as a blank, matches no name and changes
        // nothing.
        if (attributeText(attribute) == name) *value = cut(attributeText(attribute + 1), longestValue);
      }
    }
  }
};

}  // namespace

bool Groups::isGroup(const Entry& entry) {
  return entry.type == Type::Associativity &&
         (entry.label.starts_with("PLY") || entry.label.starts_with("DET"));
}

void Groups::read(Parameters& parameters) {
  const std::optional<PointerLists> group = PointerLists::read(parameters);
  if (!group || !add(*group)) return;
  for (const int member : group->members) {
    if (!structures_.isSurface(member)) continue;
    PointerLists surface = structures_.surface(member);
    // The group's properties go in front of the surface's own, because ugstr makes the label of
    // the properties at index 0 and 1.
    surface.properties.insert(surface.properties.begin(), group->properties.begin(), group->properties.end());
    if (!add(std::move(surface))) return;
  }
}

void Groups::finish() {
  int number = 0;
  for (Group& group : groups_) {
    blocks.pointCount[++number] = 0;
    const auto& [members, backPointers, properties] = group.pointers;
    group.holdsSurface =
        std::ranges::any_of(members, [this](int member) { return structures_.isSurface(member); });
    for (const List<int>* list : {&members, &backPointers, &properties}) {
      // try_emplace keeps an earlier number, so a pointer that occurs in groups 2 and 5 stays with
      // 2.
      for (const int pointer : *list) firstGroups_.try_emplace(pointer, number);
    }
  }
}

int Groups::setgnm(int sequence, int owner) const {
  int first = 0;
  // With the sequence number in group 5 and the owner in group 2 the result is 2.
  for (const int pointer : {sequence, owner}) {
    const auto found = firstGroups_.find(pointer);
    if (found != firstGroups_.end() && (first == 0 || found->second < first)) first = found->second;
  }
  return first;
}

int Groups::groupToLoad(const Entry& entry) const {
  const int group = setgnm(entry.sequence, entry.owner);
  // The geometry of a group with surfaces is that of the surfaces' own groups.
  return group > 0 && numbered(group).holdsSurface ? 0 : group;
}

void Groups::linkNext(const Entry& entry) {
  if (linked_ < groups_.count()) groups_[linked_++].parent = setgnm(entry.sequence, entry.owner);
}

std::string Groups::ugstr(int group, std::string_view baseName) const {
  const List<int>& properties = numbered(group).pointers.properties;
  if (structures_.surfaceCount() > 0) {
    const auto property = [&](int index) {
      return index < properties.count() ? attributeText(attributeOf(properties[index])) : noValue;
    };
    return labelText(join(property(0), ';', property(1)));
  }
  PlyData ply;
  ply.takeFrom(properties);
  // The parent is read second, so a value that both give comes from the parent, while one that
  // only the group gives stays.
  if (const int parent = numbered(group).parent; parent > 0)
    ply.takeFrom(numbered(parent).pointers.properties);
  return labelText(join(trimmed(baseName), ';', ply.number, ';', ply.material, ';', ply.orientation, ";1;",
                        ply.dash, ';', ply.inversion, ';', ply.cutClass));
}

void Groups::loadLabels(std::string_view baseName) const {
  for (int group = 1; group <= groups_.count(); ++group) {
    if (blocks.pointCount[group] == 0) continue;
    // transv moves a point to the cell of the current block, so the block is set while the label's
    // place is worked out and cleared before the label is loaded.
    blocks.currentBlock = group;
    const Point inCell = transv(0, blocks.base(group).withZ(0));
    blocks.currentBlock = 0;
    loadLabel(inCell, ugstr(group, baseName), {LineKind::contour, labelColour, 0});
  }
}

/// In a full table the new group takes the place of the last one.
bool Groups::add(PointerLists pointers) {
  if (groups_.count() == Blocks::capacity) {
    warn("WARNING EXCEEDED MAXIMUM GROUPS.");
    // The room must go back before pop_back, while the size of the dropped group can still be
    // read.
    pointerRoom_.giveBack(groups_.back().pointers.size());
    groups_.pop_back();
  }
  if (!pointerRoom_.take(pointers.size())) return false;
  groups_.push_back({std::move(pointers)});
  return true;
}

}  // namespace dorvinal::iges
