#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/codes.h"
#include "store/items.h"

// GFM cutters carry an ink jet or a label unit. Its orders are M codes with the text and its angle in a
// comment, in a form that differs from one machine to the next. A text stands at the start of the current
// path, and the shifts that set it beside that point move the start itself.

namespace dorvinal::textnc {

/// Loads the texts of one program.
class Markings {
 public:
  /// Takes the machine's number from a line of the first pass; false for any other line.
  bool readDestination(std::string_view words);

  /// Looks at a line, blanks and all, before the control gets it. True when it is an order that is done with.
  bool take(std::string_view line, Point& start);
  /// Notes where a block of names stands, once the control has obeyed the line that opens it.
  void lineObeyed();

 private:
  void print(std::string_view comment, Point& start);
  void printInBox(float angle, Point& start) const;
  void define(std::string_view line, std::string_view afterCode, Point& start);
  void printAtOnce(std::string_view comment, Point& start);
  void defineQuoted(std::string_view comment);
  void printFields(std::string_view comment, Point& start);
  void endBlock(bool opensNext, float z);

  int machine_ = 0;

  // The last definition.
  std::string text_, extraText_;
  float height_ = 0.25F;
  std::string_view font_ = standardFont;

  // The names that a plain GFM program collects between M13 and M10.
  std::string loadName_, block_;
  std::optional<Point> blockPosition_;
  bool blockOpens_ = false;
};

/// Loads the value of a comment (N=text), of any dialect, if the line just obeyed has one.
void loadNameComment(Point at);

}  // namespace dorvinal::textnc
