/*
 * Makes new fuzz cases out of old ones with changes that suit the formats being read. The
 * constructor collects words and numbers from the source files of the target, and mutate and cross
 * then draw on them and on the fixed tables of edge values. Each of these two seeds the shared
 * random generator first, and every later choice comes from it. The helpers pick a part as a view
 * into the text, and the changes turn that view into an offset before they edit, because an edit
 * may move the bytes.
 */
#include "mutator.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>

#include "base/text.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t room);

namespace dorvinal::fuzz {
namespace {

// There is no "e" here, so "1e5" counts as two runs, "1" and "5".
constexpr std::string_view numberCharacters = "0123456789.-";
constexpr std::string_view wordCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";

// Many of these lie at or just past a limit: 32767 and 2147483647 are the largest 16-bit and
// 32-bit integers, 16777217 is the first whole number that a float cannot hold, and 1e39 is too
// large for a float.
constexpr std::string_view edgeNumbers[] = {"0",
                                            "-1",
                                            "0.0005",
                                            "0.001",
                                            "0.033",
                                            "1e-7",
                                            "1e-20",
                                            "1e-44",
                                            "90",
                                            "180",
                                            "360",
                                            "-360",
                                            "1000",
                                            "30001",
                                            "32767",
                                            "-32768",
                                            "1000000",
                                            "16777217",
                                            "2147483647",
                                            "-2147483648",
                                            "1e10",
                                            "1e19",
                                            "-1e19",
                                            "3e38",
                                            "-3e38",
                                            "1e39",
                                            "1e308",
                                            "nan",
                                            "inf",
                                            "",
                                            "1e5",
                                            "0.0000001",
                                            "999999999",
                                            "-999999999",
                                            "99999999999999999999",
                                            "300000000000000000000000000000000000000"};

constexpr std::string_view oddWords[] = {",",  ";", ":", "-", "_",   " ", "*",
                                         "\"", "(", ")", "=", "../", "/", "..\\"};

constexpr float edgeReals[] = {0,
                               1,
                               -1,
                               0.5F,
                               1e-3F,
                               1e-20F,
                               90,
                               360,
                               1e4F,
                               1e7F,
                               3e9F,
                               -1e19F,
                               3e38F,
                               -3e38F,
                               std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
constexpr std::int32_t edgeIntegers[] = {-1,
                                         -2,
                                         30,
                                         255,
                                         256,
                                         30000,
                                         32767,
                                         -32768,
                                         65536,
                                         -9000,
                                         std::numeric_limits<std::int32_t>::max(),
                                         std::numeric_limits<std::int32_t>::min()};

// The part must be a view into this very text, since the offset is the distance between the two
// pointers.
std::size_t offsetIn(std::string_view text, std::string_view part) { return part.data() - text.data(); }

}  // namespace

Mutator::Mutator(const Target& target) : target_(target), words_(std::begin(oddWords), std::end(oddWords)) {
  // A directory is walked in no fixed order. The set sorts the paths, so the words are learned in
  // the same order each time and a seed keeps its meaning.
  const std::set<std::filesystem::path> paths(std::filesystem::recursive_directory_iterator(DORVINAL_SOURCES),
                                              {});
  for (const std::string_view start : split(target.sources, " ")) {
    for (const std::filesystem::path& path : paths) {
      // This compares only the beginning of the path, so a start may name a directory or the first
      // letters of several files.
      if (path.has_extension() && path.string().starts_with(join(DORVINAL_SOURCES, '/', start)))
        learnWords(contentsOf(path));
    }
  }
  // oneOf reads an entry even from an empty list, so there must be at least one number when the
  // sources hold none.
  numbers_.emplace_back("1");
}

/// The keywords and codes of a format are the short literals of the code that reads it.
void Mutator::learnWords(std::string_view source) {
  constexpr int longestWord = 32;
  // The order of the alternatives matters: includes and comments are matched first and swallowed
  // whole, so quotes and digits inside them are not learned. From "case 'X': return 62;" come the
  // word X and the number 62.
  static const std::regex literal(R"re(#include.*|//.*|'([^\\])'|"([^"\n]*)"|\b(\d+)\b)re");
  for (std::cregex_iterator match(source.begin(), source.end(), literal), end; match != end; ++match) {
    // At most one of the two groups has matched and the other is empty, so joining them gives the
    // one that did.
    const std::string word = match->str(1) + match->str(2);
    if (!word.empty() && word.size() <= longestWord) words_.push_back(word);
    if (match->length(3) > 0) numbers_.push_back(match->str(3));
  }
}

void Mutator::mutate(Case& input, unsigned seed) {
  random_.seed(seed);
  // After each round there is an even chance of another, which makes two rounds on average.
  do {
    // The test for no files comes first, because the other branch needs a file to choose from.
    if (input.files.empty() || oneIn(6)) {
      changeSetting(input);
    } else {
      // Of two files the larger is taken, so that the batch list does not get half of all changes.
      Case::File &one = oneOf(input.files), &other = oneOf(input.files);
      Case::File& larger = one.bytes.size() > other.bytes.size() ? one : other;
      if (larger.name != batchList || oneIn(3)) changeFile(larger.bytes);
    }
  } while (oneIn(2));
}

void Mutator::cross(Case& input, const Case& other, unsigned seed) {
  random_.seed(seed);
  if (input.files.empty() || other.files.empty()) return;
  const Case::File& given = oneOf(other.files);
  auto namesake = std::ranges::find(input.files, given.name, &Case::File::name);
  // A file that the case lacks is added whole one time in four; otherwise its lines go into the
  // last file of the case.
  if (namesake == input.files.end() && oneIn(4)) return input.files.push_back(given);

  std::string& text = namesake != input.files.end() ? namesake->bytes : input.files.back().bytes;
  // The inserted lines belong to the other case, so their view stays valid while this text grows.
  text.insert(offsetIn(text, someLines(text)), someLines(given.bytes));
}

void Mutator::changeSetting(Case& input) {
  constexpr int optionCount = 29;
  // A target's second list is usually short, and half of the draws go to it so that its settings
  // are not lost among the many of the first.
  Choice choice = oneOf(!target_.moreChoices.empty() && oneIn(2) ? target_.moreChoices : target_.choices);
  // Each of these three lines may override the choice made before it, so the output code wins over
  // the input code, and that over the option word.
  if (oneIn(6)) choice = {"optionWord", ""};
  if (!target_.inputCodes.empty() && oneIn(8)) choice = {"inputTypeCode", target_.inputCodes};
  if (!target_.outputCodes.empty() && oneIn(6)) choice = {"outputTypeCode", target_.outputCodes};

  std::string& value = input.settings[std::string(choice.field)];
  // Without listed values the setting is a word of bits, and one of bits 0 to 28 is flipped: "64"
  // with bit 0 becomes "65". A setting that is still missing counts as 0.
  value = choice.values.empty() ? std::to_string(std::atoi(value.c_str()) ^ (1 << below(optionCount)))
                                : std::string(oneOf(split(choice.values, " ")));
}

void Mutator::changeFile(std::string& bytes) {
  using Change = void (Mutator::*)(std::string&);
  constexpr Change ofText[] = {&Mutator::changeNumber, &Mutator::changeNumber, &Mutator::changeWord,
                               &Mutator::changeLines, &Mutator::changeBytes};
  // Three zero bytes in a row are the sign of a binary file; even then one change in four treats
  // it as text.
  const bool isBinary = contains(bytes, std::string_view("\0\0\0", 3));
  (this->*(isBinary && !oneIn(4) ? &Mutator::changeBinaryNumber : oneOf(ofText)))(bytes);
}

void Mutator::changeNumber(std::string& text) {
  replace(text, someRun(text, numberCharacters), someNumber(text));
}

void Mutator::changeWord(std::string& text) {
  constexpr int mostCopies = 300;
  const std::string_view old = someRun(text, wordCharacters);
  std::string word(oneIn(4) ? someRun(text, wordCharacters) : oneOf(words_));
  if (oneIn(4)) word += someNumber(text);
  // Repeats the last letter up to 299 times, to try the limits on the length of a word.
  if (oneIn(16)) word += std::string(below(mostCopies), word.empty() ? 'A' : word.back());
  if (oneIn(3)) word += old;
  replace(text, old, word);
}

/// Drops some lines, or copies them elsewhere, now and then many times over.
void Mutator::changeLines(std::string& text) {
  constexpr int mostCopies = 600;
  const std::string_view lines = someLines(text);
  if (oneIn(3)) {
    text.erase(offsetIn(text, lines), lines.size());
    return;
  }
  // The lines are copied out first, since inserting into the text would shift the bytes under the
  // view.
  std::string copies(lines);
  // Drawing twice favours small numbers, though up to 598 further copies can occur.
  for (std::size_t more = oneIn(12) ? below(below(mostCopies)) : 0; more > 0; --more) copies += lines;
  text.insert(offsetIn(text, oneIn(2) ? lines : someLines(text)), copies);
}

/// The size stays, since the records of a part file are framed by their lengths.
void Mutator::changeBinaryNumber(std::string& bytes) {
  constexpr int smallNumbers = 16;
  // All candidates are kept as 32-bit patterns, so that reals and integers can be copied in the
  // same way.
  const std::int32_t candidates[] = {std::bit_cast<std::int32_t>(oneOf(edgeReals)), oneOf(edgeIntegers),
                                     static_cast<std::int32_t>(below(smallNumbers)),
                                     std::bit_cast<std::int32_t>(static_cast<float>(below(smallNumbers)))};
  const std::size_t width = std::min<std::size_t>(oneIn(4) ? 2 : 4, bytes.size());
  // The number has to fit in whole: 10 bytes and a width of 4 allow the offsets 0 to 6.
  const std::size_t at = below(bytes.size() - width + 1);
  // Three times in four the offset is rounded down to an even one, where a number is more likely
  // to begin.
  std::memcpy(&bytes[oneIn(4) ? at : at - at % 2], &oneOf(candidates), width);
}

void Mutator::changeBytes(std::string& bytes) {
  constexpr int growth = 64;
  const std::size_t size = bytes.size();
  // LLVMFuzzerMutate works in place and may lengthen the data, so room is made first and the
  // string is then cut to the size it returns.
  bytes.resize(size + growth);
  bytes.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(bytes.data()), size, bytes.size()));
}

std::string Mutator::someNumber(std::string_view text) {
  const std::string sign = oneIn(4) ? "-" : "";
  // The edge numbers stand here twice, which gives them a third of the draws.
  const std::string candidates[] = {std::string(oneOf(edgeNumbers)),
                                    std::string(oneOf(edgeNumbers)),
                                    sign + std::to_string(below(12)),
                                    sign + oneOf(numbers_),
                                    join(sign, std::to_string(below(10)), '.', std::to_string(below(1000))),
                                    std::string(someRun(text, numberCharacters))};
  return oneOf(candidates);
}

/// A whole run of characters of the alphabet; the empty end of the text when it has none.
std::string_view Mutator::someRun(std::string_view text, std::string_view alphabet) {
  // The search starts at a random place and, if nothing follows, once more from the front. In
  // "X12.5Y" a start at the point finds first = 1 and a length of 5 - 1 = 4, which is "12.5".
  std::size_t inside = text.find_first_of(alphabet, below(text.size()));
  if (inside == text.npos) inside = text.find_first_of(alphabet);
  // The empty view still points into the text, so offsetIn and replace can use it, and a
  // replacement is then appended.
  if (inside == text.npos) return text.substr(text.size());
  const std::size_t first = text.find_last_not_of(alphabet, inside) + 1;
  return text.substr(first, text.find_first_not_of(alphabet, inside) - first);
}

/// A few whole lines. Some formats are one long line, with ";" or "*" behind each command.
std::string_view Mutator::someLines(std::string_view text) {
  constexpr int mostLines = 24;
  const std::string_view ends = oneIn(4) ? "\n;*" : "\n";
  // When no line end comes before, npos + 1 is 0 and the lines start at the front of the text.
  const std::size_t first = text.find_last_of(ends, below(text.size())) + 1;
  std::size_t end = first;
  for (std::size_t count = 1 + below(below(mostLines)); count > 0 && end < text.size(); --count) {
    // A last line without an end is taken up to the end of the text: in "A\nB\nC" two lines from
    // offset 2 end at 4 and then at 5.
    end = std::min(text.find_first_of(ends, end), text.size() - 1) + 1;
  }
  return text.substr(first, end - first);
}

/// Replaces a part of the text. Every other time the columns behind it stay in place, for fixed formats.
void Mutator::replace(std::string& text, std::string_view part, std::string replacement) {
  const std::size_t at = offsetIn(text, part), end = at + part.size();
  // Only a gap of two or more blanks can give up room, and it must come before the line ends.
  const std::size_t blanks = std::min(text.find("  ", end), text.find('\n', end));
  const std::size_t growth = replacement.size() - std::min(replacement.size(), part.size());
  if (oneIn(2)) {
    // Pads on the left to the longer of the two lengths: "7" in place of four characters becomes
    // three blanks and "7".
    replacement.insert(0, part.size() + growth - replacement.size(), ' ');
    // A longer replacement takes its growth out of the gap, if that is wide enough. When "1000"
    // replaces the 5 in "X 5     8", three of the five blanks go and the 8 keeps its column.
    if (blanks != text.npos && text.find_first_not_of(' ', blanks) >= blanks + growth)
      text.erase(blanks, growth);
  }
  text.replace(at, end - at, replacement);
}

}  // namespace dorvinal::fuzz
