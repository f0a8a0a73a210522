#pragma once

#include <string>

namespace dorvinal {

/// The file that an entry imports.
struct Source {
  std::string path;
  bool disposable = false;       ///< It is a converter's copy, to be deleted after the import.
  bool searchedAsNamed = false;  ///< `path` was searched for under the name that the entry gave.
};

/// We read no modeller's own format. For those, an outside converter has left an IGES or DXF copy beside
/// the file that the batch names; this finds the copy's name and knows whether the copy may go.
class ConvertedInputs {
 public:
  /// `disposable` is the verdict of `normaliseTypeCodes`.
  explicit ConvertedInputs(bool disposable) : disposable_(disposable) {}

  /// The copy that stands for a file, or the file itself. The name has no backslashes.
  Source sourceOf(std::string name);

 private:
  bool renameToIges(std::string& name);
  bool renameToDxf(std::string& name);

  bool disposable_;
};

}  // namespace dorvinal
