#pragma once

#include <map>
#include <string>
#include <unordered_set>
#include <utility>

#include "base/codes.h"
#include "base/list.h"
#include "partmodel/part_model.h"
#include "store/maps.h"

namespace dorvinal::output {

/// The layers of an export in the order in which they were met, each with the looks of its first segment.
class LayerTable {
 public:
  /// Adds the line kinds of a part's first `segmentCount` segments that are new.
  void stlayt(const PartShapes& shapes, int segmentCount);

  const List<Attributes>& rows() const { return rows_; }

 private:
  List<Attributes> rows_;
  std::unordered_set<int> known_;
};

/// True when the site's maps apply to what is written.
bool mapsOnExport();

/// What our layer, style and colour numbers are called in an output file.
class ExportNames {
 public:
  /// A name, and the number that stands for it in formats without names.
  struct Entry {
    std::string name;
    int number;
  };

  /// The entry of a number: from the site's map when that applies, else the number itself. It stays valid as
  /// long as this object.
  const Entry& of(int number, Map map);

 private:
  std::map<std::pair<Map, int>, Entry> known_;
};

}  // namespace dorvinal::output
