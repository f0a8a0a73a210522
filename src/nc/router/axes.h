#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/point.h"
#include "nc/router/flavour.h"
#include "nc/words.h"

namespace dorvinal::router {

/// How a program mirrors and shifts one axis of the sheet.
struct Layout {
  bool flipped = false;
  float mirror = 0;  ///< A flipped coordinate is subtracted from this.
  float shift = 0;
};

/// The words of a program, and the positions that they stand for.
struct Axes {
  /// The letters whose values outlast their line.
  static constexpr std::string_view modalLetters = "XYZIJKRF";
  using Values = std::array<float, modalLetters.size()>;

  AddressWords words{"XYZIJKRFSMGDNHT%OPL"};
  Values previous{};  ///< The values before the current line.
  Values saved{};
  Point offset;  ///< Added to every point that is loaded.
  bool absolute = true;
  bool metric = false;
  bool heightIsAbsolute = false;  ///< The line's Z comes from an M code, so it is never an increment.
  bool renamesPosition = false;   ///< Nor is any word of a line that only names the position anew.
  CentreMode centreMode = CentreMode::Relative;
  Layout alongX, alongY;

  /// Sets what the coordinates without a point are divided by. A program may count its depths upwards.
  void setDivisor(int divisor, bool negatesZ);
  /// Keeps the values as the previous ones, and forgets which words were given.
  void startLine();

  /// Where the line starts, without the offset.
  Point start() const { return {previous[0], previous[1], previous[2]}; }
  /// Where it ends, once it has been resolved.
  Point end() const { return {words['X'].real, words['Y'].real, words['Z'].real}; }

  /// Takes back the line's coordinates and feed.
  void withdraw();
  /// Makes the line's coordinates the new names of the present position.
  void rename(bool keepsOffset);
  /// Goes back to the saved values, without a move.
  void restore();
  /// Puts the tool at a height, without a move.
  void jumpToHeight(float height);
  /// Has the line move to a height.
  void moveToHeight(float height);

  /// Turns the line's words into absolute inches on the sheet.
  void resolve();
  /// The arc of a resolved line, without the offset; nothing when a straight move has to stand for it.
  std::optional<Arc> arc(Sense programmed) const;

 private:
  bool centreIsAbsolute() const { return centreMode == CentreMode::Absolute && absolute; }
  void lay(const Layout& layout, Word& coordinate, Word& centre) const;
  Point centre(Sense sense) const;
};

}  // namespace dorvinal::router
