#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/point.h"
#include "readers/common/line_source.h"

namespace dorvinal {

/// A free-format list: values separated by blanks or by a comma, taken from left to right. A value left
/// out between two commas is 0. After a fault every value is 0, so a reader takes all that it needs and
/// asks once whether they were there.
class ValueList {
 public:
  /// Why a list could not be read.
  enum class Fault { None, Unreadable, RanOut };

  /// What a reader says about each fault of one kind of record.
  struct Messages {
    std::string_view unreadable, ranOut;

    std::string_view of(Fault fault) const { return fault == Fault::RanOut ? ranOut : unreadable; }
  };

  /// The values of one text.
  explicit ValueList(std::string_view text) : rest_(text) {}
  /// The values from the next line on. A list that runs short goes on with the line after it.
  explicit ValueList(LineSource& lines) : lines_(&lines) {}

  float real();
  int integer();
  /// A word, or a text in single or double quotes in which a doubled quote stands for one.
  std::string text();
  /// Two reals.
  Point xy();
  /// Three reals.
  Point xyz();
  /// Takes integers that must be readable although nothing uses them.
  void skipIntegers(int count);

  Fault fault() const { return fault_; }
  /// True while every value was there and readable.
  explicit operator bool() const { return fault_ == Fault::None; }

 private:
  bool skipBlanks();
  bool reachValue();
  std::string_view takeWord();
  std::string takeQuoted();
  template <class Number>
  Number number(std::optional<Number> (*parse)(std::string_view));

  LineSource* lines_ = nullptr;
  std::string_view rest_;
  bool started_ = false;
  Fault fault_ = Fault::None;
};

/// The x and y in two neighbouring words of a line, for the formats in which an unreadable number is just 0.
Point pointInWords(std::string_view line, int firstWord = 1);

}  // namespace dorvinal
