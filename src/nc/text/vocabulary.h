#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "nc/text/machines.h"

namespace dorvinal::textnc {

/// The rules of the machines that are on when it is made, indexed by letter and by code.
class Vocabulary {
 public:
  Vocabulary();

  /// Does what the word at `walk.wordStart`, whose number has been read, stands for.
  void obey(Walk& walk) const;

 private:
  struct Keyword {
    std::string_view spelling;
    const Rule* rule;
  };

  /// The rule of each G code or each M code.
  class Codes {
   public:
    void add(const Rule& rule);
    const Rule& operator[](int code) const;

   private:
    static constexpr int count = 1000;

    std::vector<const Rule*> rules_ = std::vector<const Rule*>(count);
    const Rule* others_ = nullptr;
  };

  void addWords(const Rule& rule);
  Keyword keywordAt(std::string_view text) const;

  std::array<std::vector<Keyword>, 256> keywords_;  ///< By their first character, in order of precedence.
  const Rule* otherWords_ = nullptr;
  Codes gCodes_, mCodes_;
};

}  // namespace dorvinal::textnc
