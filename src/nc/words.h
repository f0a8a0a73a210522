#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/numbers.h"
#include "base/text.h"

// A block of an NC program is a run of words, each an address letter and its number, with comments in
// parentheses: G01X12.5Y-3(OUTER). Positions in a line count from 0 here.

namespace dorvinal {

/// What NC readers multiply millimetres by. It is not quite 1 / 25.4, and stored parts depend on that.
inline constexpr float inchesPerMillimetre = 0.03937F;

/// True for the characters of an integer.
constexpr bool intrng(char c) { return isDigit(c) || c == '+' || c == '-'; }
/// True for the characters of a real.
constexpr bool relrng(char c) { return intrng(c) || c == '.'; }

/// The number of a word.
struct WordNumber {
  float value = 0;
  bool whole = true;  ///< It was written without a point.

  int integer() const { return truncated(value); }
};

/// Reads the number at a position and moves past it. No number is 0, and a lone "-" is -10, which some
/// controls write for "down". An unreadable number warns, is 0 and is not passed.
WordNumber nexval(std::string_view line, std::size_t& position);

/// Stores the comment whose text starts at a position in `coment`, and moves past its closing parenthesis.
/// Gives its key, a view of the line; nothing for an empty comment.
std::optional<std::string_view> nexcom(std::string_view line, std::size_t& position);

/// The line, trimmed, with the first occurrence of each search text replaced. The list holds search texts and
/// their replacements in turn, separated by ":". No text is found inside an earlier match or a replacement.
std::string strrep(std::string_view line, std::string_view list);

/// Puts a line, trimmed and with the site's replacements, into a buffer that a reader uses for every line.
void assignWithReplacements(std::string& buffer, std::string_view line);

/// Turns braces, in which some programs write their comments, into parentheses.
void replaceBraces(std::string& line);

/// What the blocks so far have said about one address letter. The values outlast their block.
struct Word {
  bool seen = false;
  float real = 0;   ///< After the divisor.
  int integer = 0;  ///< As written, without its fraction.
  int divisor = 1;  ///< Of a number without a point. A negative one also flips the numbers with a point.
};

/// The words of the address letters that a reader knows.
class AddressWords {
 public:
  /// The letters must outlive the table.
  explicit AddressWords(std::string_view letters) : letters_(letters) {}

  std::string_view letters() const { return letters_; }
  Word& operator[](char letter) { return words_[static_cast<unsigned char>(letter)]; }
  const Word& operator[](char letter) const { return words_[static_cast<unsigned char>(letter)]; }

  /// Clears the `seen` flags, as a reader does before each block.
  void clearSeen() {
    for (const char letter : letters_) (*this)[letter].seen = false;
  }

 private:
  std::string_view letters_;
  std::array<Word, 256> words_{};
};

/// One line of a program, made ready for `prceks`: the site's replacements are applied, once, and braces
/// become parentheses. A reader can keep one and assign each line to it.
class Block {
 public:
  Block() = default;
  explicit Block(std::string_view line) { assign(line); }

  void assign(std::string_view line);
  /// The line; after `prceks` has stopped at a repeated letter, what is left of it.
  std::string_view text() const { return std::string_view(line_).substr(start_); }

 private:
  friend bool prceks(Block& block, AddressWords& words);

  std::string line_;
  std::size_t start_ = 0;
};

/// Reads the words of a block up to its end or its first comment, which is stored. True when it has stopped
/// at a letter that was seen before: the caller then acts on the words, clears them and calls again.
bool prceks(Block& block, AddressWords& words);

/// Reads the words of a cutter's record into `seen` and `integer`. A number with a point sets the warning
/// flag; for the 6th, 7th, 10th and 11th letter, the coordinates, it is multiplied by the scale.
void prcval(std::string_view line, AddressWords& words, float scale);

}  // namespace dorvinal
