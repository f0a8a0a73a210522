#pragma once

#include "base/codes.h"

namespace dorvinal::gerber {

/// What the input type code, down to the case of its letters, and the units of the run say about a file.
struct Variant {
  bool paired = false;          ///< GER: it has a header record, and goes on in a ".CUT" file.
  bool annotated = false;       ///< GGTS: it ends with a section of annotations.
  bool hasTokenFile = false;    ///< GGTF: a "FAS" file adds a token to its labels.
  bool closesLabels = false;    ///< A second M31 follows each label.
  bool hasMessages = false;     ///< The record behind an M20 is for the operator.
  bool losesNotches = false;    ///< Notches are taken out of its closed cuts.
  bool twoPointLabels = false;  ///< Two points give a label its direction.
  bool attachesLabels = false;  ///< A label moves to the closed cut that follows it.
  float divisor = 1;            ///< File units per drawing unit.
  float closingTolerance = 0;   ///< A cut that ends this near its start is closed.
  float pointTolerance = 0;     ///< A shorter move is none.
  float labelHeight = 0;        ///< Of the labels in plain text.
  Attributes openCut;

  /// The variant that `CMDL` asks for.
  static Variant ofRun();
};

}  // namespace dorvinal::gerber
