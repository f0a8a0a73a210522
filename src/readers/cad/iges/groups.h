#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "readers/cad/iges/structures.h"

namespace dorvinal::iges {

/// The plies and details of a UG drawing, numbered from 1. Only their geometry is loaded, and since they lie
/// on top of each other, `transv` moves each to a cell of its own.
class Groups {
 public:
  explicit Groups(const CurveStructures& structures) : structures_(structures) {}

  /// True for an associativity whose label makes it a group.
  static bool isGroup(const Entry& entry);
  /// Makes a group of such an entity, and a further one of each trimmed surface in it.
  void read(Parameters& parameters);
  /// Readies the look-ups, once all groups have been read.
  void finish();

  /// The first group that points to an entity or to its owner; 0 for none.
  int setgnm(int sequence, int owner) const;
  /// The group under which an entity is loaded; 0 when it is left out.
  int groupToLoad(const Entry& entry) const;
  /// Gives the next group, in the order of the file, the group that holds its entity as its parent.
  void linkNext(const Entry& entry);

  /// The label of a group, from the strings of `atribs` that are its properties.
  std::string ugstr(int group, std::string_view baseName) const;
  /// Loads the label of every group that has points, at the first of them.
  void loadLabels(std::string_view baseName) const;

 private:
  struct Group {
    PointerLists pointers;
    int parent = 0;
    bool holdsSurface = false;
  };

  bool add(PointerLists pointers);
  const Group& numbered(int group) const { return groups_[group - 1]; }

  const CurveStructures& structures_;
  List<Group> groups_;
  std::unordered_map<int, int> firstGroups_;  // by pointer
  int linked_ = 0;
  Room pointerRoom_{60000, "WARNING EXCEEDED GROUP STACK."};
};

}  // namespace dorvinal::iges
