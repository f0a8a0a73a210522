#pragma once

#include "base/list.h"

namespace dorvinal::apt {

/// The numbers to which the tools of the library answer, as they are when the object is made.
class ToolNumbers {
 public:
  ToolNumbers();

  /// The index of the first tool that answers to a number; 0, with a warning, when none does.
  int libptr(int number) const;

 private:
  struct Range {
    int low, high, tool;
  };

  List<Range> ranges_;
};

}  // namespace dorvinal::apt
