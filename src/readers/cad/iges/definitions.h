#pragma once

#include <unordered_map>

#include "readers/cad/iges/parameters.h"
#include "readers/cad/iges/room.h"

// What a file defines for its other entities to refer to: matrices, named levels and colours.

namespace dorvinal::iges {

/// Adds a transformation matrix to `views`.
void readMatrix(Parameters& parameters);

/// The levels that a file names, with the numbers that the layer map gives those names.
class Levels {
 public:
  /// Reads a property entity if it lists or names levels.
  void readProperty(Parameters& parameters);
  /// The number for a level's first name; the level itself when it has none.
  int mapped(int level) const;

 private:
  void readList(Parameters& parameters);
  void readName(Parameters& parameters);

  std::unordered_map<int, List<int>> lists_;  // by sequence number
  std::unordered_map<int, int> numbers_;
  Room listRoom_{500, "WARNING EXCEEDED LEVEL LIST NUMBERS."};
  Room listedLevelRoom_{2500, "WARNING EXCEEDED LEVEL LIST STACK."};
  Room numberRoom_{20000, "WARNING EXCEEDED LEVEL NUMBERS."};
};

/// The colours that a file has defined so far, each by the number in its name.
class Colours {
 public:
  /// Reads a colour definition.
  void read(Parameters& parameters);
  /// The number of the definition that a negative colour points to; any other colour as it is.
  int resolved(int colour) const;

 private:
  std::unordered_map<int, int> numbers_;  // by minus the sequence number
  Room room_{500, "WARNING EXCEEDED COLOR NUMBERS."};
};

}  // namespace dorvinal::iges
