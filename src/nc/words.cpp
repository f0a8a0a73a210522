/*
 * Splits NC blocks and cutter records into address letters and numbers, and keeps them in a table
 * by letter. A Block applies replacements first and turns braces after, so replacement texts may
 * hold braces too. prceks then takes a letter, has nexval read the run behind it, and stores the
 * number through setWord, pausing at a repeated letter so that the caller can act. prcval goes
 * through a record in one pass, stores integers only, and lets a repeated letter overwrite the
 * earlier value.
 */
#include "nc/words.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/text/tokens.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/coment.h"

namespace dorvinal {
namespace {

constexpr float loneMinus = -10;
constexpr int realWidth = 16;
constexpr int integerWidth = 20;

constexpr int longestLine = 1024;
constexpr int longestReplacement = 64;
constexpr int mostReplacementTexts = 100;

// An integer is read from at most 20 characters and a real from at most 16; the rest of a longer
// run is ignored, though nexval still moves past it. Nothing comes back for an unreadable run,
// which differs from an empty one, whose number is 0.
std::optional<WordNumber> parseRun(std::string_view run) {
  if (run.empty() || run == "+") return WordNumber{};
  if (run == "-") return WordNumber{loneMinus};
  if (!contains(run, '.')) {
    const auto integer = readIntField(cut(run, integerWidth));
    return integer ? std::optional(WordNumber{static_cast<float>(*integer)}) : std::nullopt;
  }
  run = cut(run, realWidth);
  // A point without digits is 0, but still counts as written with a point.
  if (isAnyOf(run, {".", "+.", "-."})) return WordNumber{0, false};
  const auto real = parseReal(run);
  return real ? std::optional(WordNumber{*real, false}) : std::nullopt;
}

/// A text of the list of replacements; one that is missing is a blank.
std::string listText(const Fields& list, int number) {
  const Token token = list[number];
  return padded(token.text, std::clamp(token.length, 0, longestReplacement));
}

constexpr char withoutBrace(char c) {
  if (c == '{') return '(';
  return c == '}' ? ')' : c;
}

bool isFiller(char c) {
  constexpr std::string_view fillers = "\x1A $)/:=#&;";
  return isDigit(c) || contains(fillers, c);
}

// With a divisor of 1000, 12500 gives a real of 12.5, and 12.5 stays as it is. With -1000 both
// give -12.5. The integer ignores the divisor: 12500 and 12.
void setWord(Word& word, WordNumber number) {
  word.seen = true;
  word.integer = number.integer();
  if (number.whole) {
    word.real = number.value / static_cast<float>(word.divisor);
  } else {
    word.real = word.divisor < 0 ? -number.value : number.value;
  }
}

// These places count from 0. An unknown letter has the place npos, which is none of them.
bool isCoordinatePlace(std::size_t index) { return index == 5 || index == 6 || index == 9 || index == 10; }

/// Some sites write every coordinate with a point, so the message comes once in the life of the library.
void reportFraction() {
  static bool reported = false;
  // Only the message is held back after the first time; the warning flag is set at each call.
  if (!std::exchange(reported, true)) note("WARNING:PRCVAL:\"VALUE\" MUST BE INTEGER");
  setWarningFlag();
}

}  // namespace

WordNumber nexval(std::string_view line, std::size_t& position) {
  const std::string_view rest = line.substr(std::min(position, line.size()));
  const std::string_view run(rest.begin(), std::ranges::find_if_not(rest, relrng));
  if (const auto number = parseRun(run)) {
    position += run.size();
    return *number;
  }
  // The position stays in front of the bad run. The callers have already moved past the letter, so
  // their loops still advance.
  warn(join("WARNING:NEXVAL: BAD VALUE FOUND:", run));
  return {};
}

std::optional<std::string_view> nexcom(std::string_view line, std::size_t& position) {
  const std::string_view rest = line.substr(std::min(position, line.size()));
  const std::string_view comment = rest.substr(0, rest.find(')'));
  // This comes before the test for an empty comment, so that "()" is passed too. Without a closing
  // parenthesis the position ends at the end of the line.
  position = std::min(position + comment.size() + 1, line.size());
  if (comment.empty()) return std::nullopt;

  // "PART=A=B" is stored under the key PART with the text "A=B"; "OUTER" has an empty key and is
  // stored whole.
  const std::size_t equals = comment.find('=');
  const bool hasKey = equals != comment.npos;
  const std::string_view key = comment.substr(0, hasKey ? equals : 0);
  storeComment(key, comment.substr(hasKey ? equals + 1 : 0));
  return key;
}

// The texts are first searched for in list order, and only then replaced. With "A:B:B:C" the line
// "AAB" becomes "BAC": only the first A changes, and the B put in its place is not taken for the B
// of the second pair.
std::string strrep(std::string_view line, std::string_view list) {
  struct Match {
    std::size_t position, length;
    std::string replacement;
  };

  // A quoted search text may end in blanks, and must then match at the end of the line too.
  std::string text = join(cut(trimmed(line), longestLine), std::string(longestReplacement, ' '));
  const Fields texts(list, ':');
  const int textCount = std::min(numtok(list, ':'), mostReplacementTexts);
  std::vector<Match> matches;
  for (int number = 1; number <= textCount; number += 2) {
    const std::string search = listText(texts, number);
    const std::size_t position = text.find(search);
    if (position == text.npos) continue;
    // Blanks of the same length hide the match from later searches without moving the text behind
    // it.
    text.replace(position, search.size(), search.size(), ' ');
    matches.insert(std::ranges::upper_bound(matches, position, std::greater(), &Match::position),
                   {position, search.size(), listText(texts, number + 1)});
  }

  // From right to left, so that the positions of the others stay valid.
  for (const Match& match : matches)
    text.replace(std::min(match.position, text.size()), match.length, match.replacement);
  return std::string(trimmed(cut(text, longestLine)));
}

void assignWithReplacements(std::string& buffer, std::string_view line) {
  if (CMDL.ncTextReplacements.isBlank()) {
    buffer = trimmed(line);
  } else {
    buffer = strrep(line, CMDL.ncTextReplacements);
  }
}

void replaceBraces(std::string& line) { std::ranges::transform(line, line.begin(), withoutBrace); }

void Block::assign(std::string_view line) {
  assignWithReplacements(line_, line);
  replaceBraces(line_);
  start_ = 0;
}

// G90G01X5 takes two calls: the first stores G90 and stops in front of G01, the second reads the
// rest and returns false. The caller must clear the seen flags in between, or the second call
// stops at the same letter again.
bool prceks(Block& block, AddressWords& words) {
  const std::string_view line = block.text();
  for (std::size_t position = 0; position < line.size();) {
    const std::size_t wordStart = position;
    const char letter = line[position++];
    if (isFiller(letter)) continue;
    if (letter == '(') {
      nexcom(line, position);
      break;
    }
    const WordNumber number = nexval(line, position);
    if (!contains(words.letters(), letter)) {
      if (letter != '*') warn(join("WARNING:PRCEKS:UNKNOWN CODE:", letter));
    } else if (words[letter].seen) {
      // The position counts from the text left by the last stop, not from the start of the line,
      // so it is added.
      block.start_ += wordStart;
      return true;
    } else {
      setWord(words[letter], number);
    }
  }
  return false;
}

void prcval(std::string_view line, AddressWords& words, float scale) {
  for (std::size_t position = 0; position < line.size();) {
    const char letter = withoutBrace(line[position++]);
    if (isDigit(letter)) continue;
    WordNumber number = nexval(line, position);
    const std::size_t index = words.letters().find(letter);
    if (!number.whole) {
      // Scaling comes before the fraction is dropped: 2.5 with a scale of 10 is stored as 25, not
      // 20.
      if (isCoordinatePlace(index)) number.value *= scale;
      reportFraction();
    }
    if (index == std::string_view::npos) {
      warn(join("WARNING:PRCVAL:UNKNOWN CODE:", letter));
    } else {
      words[letter].seen = true;
      words[letter].integer = number.integer();
    }
  }
}

}  // namespace dorvinal
