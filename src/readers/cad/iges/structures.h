#pragma once

#include <optional>
#include <unordered_map>

#include "readers/cad/iges/parameters.h"
#include "readers/cad/iges/room.h"

namespace dorvinal::iges {

/// The pointers with which a group or a trimmed surface ends.
struct PointerLists {
  List<int> members;       ///< Of a surface: its outer boundary, then the inner ones.
  List<int> backPointers;  ///< To the associativities that it belongs to.
  List<int> properties;

  /// Reads the three lists; nothing when a count is invalid (reported). `uncounted` members precede those
  /// that the first count announces.
  static std::optional<PointerLists> read(Parameters& parameters, int uncounted = 0);

  std::size_t size() const { return members.size() + backPointers.size() + properties.size(); }
};

/// The entities that only hold other curves together: composite curves and the boundaries of surfaces.
class CurveStructures {
 public:
  /// True for the types that `read` takes.
  static bool isStructure(Type type);
  /// Notes a composite curve, a curve on a surface or a trimmed surface.
  void read(Parameters& parameters);

  /// Gives a member of a composite curve that curve as its owner, and its attributes.
  void adopt(Entry& entry) const;

  int surfaceCount() const { return static_cast<int>(surfaces_.size()); }
  bool isSurface(int sequence) const { return surfaces_.contains(sequence); }
  /// The pointers of a trimmed surface, with its boundaries as curves in model space.
  PointerLists surface(int sequence) const;

 private:
  struct Composite {
    int sequence;
    Attributes attributes;
  };

  void readComposite(Parameters& parameters);
  void readCurveOnSurface(Parameters& parameters);
  void readSurface(Parameters& parameters);

  std::unordered_map<int, Composite> owners_;  // by member
  std::unordered_map<int, int> modelCurves_;   // by curve on a surface
  std::unordered_map<int, PointerLists> surfaces_;
  Room compositeRoom_{10000, "WARNING EXCEEDED CURVE NUMBERS."};
  Room memberRoom_{120000, "WARNING EXCEEDED CURVE STACK."};
  Room modelCurveRoom_{10000, "WARNING EXCEEDED PARAMETRIC SURFACE NUMBERS."};
  Room surfaceRoom_{10000, "WARNING EXCEEDED SURFACE NUMBERS."};
  Room surfacePointerRoom_{60000, "WARNING EXCEEDED SURFACE STACK."};
};

}  // namespace dorvinal::iges
