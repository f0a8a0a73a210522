#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dorvinal::testing {

/// Builds the text of an IGES file: `Iges().rectangle(0, 0, 10, 5).add("100,0,2,2,3,2,3,2", {.level = 4})`.
/// The entities get the sequence numbers 1, 3, 5 and so on.
class Iges {
 public:
  /// The fields of a directory entry.
  struct Fields {
    int form = 0, level = 0, colour = 0, font = 0, matrix = 0;
    bool blanked = false;
    std::string_view label = "";
  };

  /// Adds a record to the Start section.
  Iges& start(std::string_view record);
  /// The units flag and name; at first "1,2HIN".
  Iges& units(std::string_view flagAndName);

  /// An entity by its parameters, from the type on and without the closing semicolon.
  Iges& add(std::string_view parameters, const Fields& fields);
  Iges& add(std::string_view parameters) { return add(parameters, Fields{}); }
  /// Four lines, counter-clockwise from the lower left corner.
  Iges& rectangle(double x, double y, double width, double height, const Fields& fields);
  Iges& rectangle(double x, double y, double width, double height) {
    return rectangle(x, y, width, height, Fields{});
  }
  /// A general note of one string, 0.5 high, at an angle in radians.
  Iges& note(double x, double y, std::string_view text, const Fields& fields, double angle = 0);
  Iges& note(double x, double y, std::string_view text) { return note(x, y, text, Fields{}); }

  /// The whole file.
  std::string str(std::string_view lineEnd = "\r\n") const;

 private:
  std::vector<std::string> start_, directory_, parameters_;
  std::string units_ = "1,2HIN";
};

}  // namespace dorvinal::testing
