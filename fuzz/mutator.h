#pragma once

#include <random>

#include "case.h"
#include "targets.h"

namespace dorvinal::fuzz {

/// Changes cases by their settings, numbers, words and lines. A whole batch takes milliseconds, which
/// leaves too few runs for finding these byte by byte.
class Mutator {
 public:
  explicit Mutator(const Target& target);

  /// Makes a few changes, the same for the same seed.
  void mutate(Case& input, unsigned seed);
  /// Gives a case some lines of another, or a file that it lacks.
  void cross(Case& input, const Case& other, unsigned seed);

 private:
  void learnWords(std::string_view source);

  void changeSetting(Case& input);
  void changeFile(std::string& bytes);
  void changeNumber(std::string& text);
  void changeWord(std::string& text);
  void changeLines(std::string& text);
  void changeBinaryNumber(std::string& bytes);
  void changeBytes(std::string& bytes);

  std::string someNumber(std::string_view text);
  std::string_view someRun(std::string_view text, std::string_view alphabet);
  std::string_view someLines(std::string_view text);
  void replace(std::string& text, std::string_view part, std::string replacement);

  std::size_t below(std::size_t limit) { return limit == 0 ? 0 : random_() % limit; }
  bool oneIn(std::size_t count) { return below(count) == 0; }
  auto& oneOf(auto&& entries) { return entries[below(std::size(entries))]; }

  const Target& target_;
  std::vector<std::string> words_, numbers_;
  std::minstd_rand random_;
};

}  // namespace dorvinal::fuzz
