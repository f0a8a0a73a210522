#pragma once

#include <string_view>

#include "nc/text/steps.h"
#include "nc/text/vocabulary.h"

namespace dorvinal::textnc {

/// Plays the machine's control for one program: it takes line after line and keeps its state in `nccom`.
class Control {
 public:
  /// Obeys a line that has no blanks.
  void prclin(std::string_view line);
  /// The last line, as the site's replacements and the dialect have rewritten it.
  std::string_view line() const { return walk_.text; }

  /// Has the control follow the switches of `nccom` after they have changed.
  void dialectChanged() { vocabulary_ = {}; }

 private:
  Vocabulary vocabulary_;
  Walk walk_;
};

}  // namespace dorvinal::textnc
