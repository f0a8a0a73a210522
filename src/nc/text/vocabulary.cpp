/*
 * Indexes the rules of the machines that are on, keywords by first character and G and M rules by
 * number, then runs the steps of the rules that a word matches. The order of machines() sets
 * precedence: the earlier keyword or code rule wins, but the last "*" rule for words replaces
 * those before it. The indexes point into the rule tables, which must outlive the vocabulary.
 */
#include "nc/text/vocabulary.h"

#include <algorithm>

#include "foundation/text/text.h"
#include "foundation/text/tokens.h"

namespace dorvinal::textnc {
namespace {

constexpr std::string_view allOthers = "*";

/// Blanks count here: a keyword may end in one.
template <class Visit>
void forEachName(const Rule& rule, Visit&& visit) {
  for (std::string_view rest = rule.names; !rest.empty();) {
    const std::string_view name = rest.substr(0, rest.find('|'));
    visit(name);
    // The last name has no "|" after it, so the step is held to what is left.
    rest.remove_prefix(std::min(name.size() + 1, rest.size()));
  }
}

// A null step ends the list early.
void run(const Rule& rule, Walk& walk) {
  for (const Step step : rule.steps) {
    if (step == nullptr) return;
    step(walk);
  }
}

}  // namespace

// The first rule to claim a code keeps it. After a "*" rule nothing more is added, so a machine's
// "*" shuts out the codes of the machines behind it.
void Vocabulary::Codes::add(const Rule& rule) {
  if (others_ != nullptr) return;
  if (rule.names == allOthers) {
    others_ = &rule;
    return;
  }
  forEachName(rule, [&](std::string_view range) {
    // "81-83" covers 81, 82 and 83; a plain "81" is a single token, and so both first and last.
    const int last = inttok(range, '-', numtok(range, '-'));
    for (int code = inttok(range, '-', 1); code <= last; ++code) {
      if (rules_.at(code) == nullptr) rules_[code] = &rule;
    }
  });
}

// Codes outside 0 to 999 get the "*" rule as well. One must have been added by then, since it is
// dereferenced unchecked.
const Rule& Vocabulary::Codes::operator[](int code) const {
  const Rule* rule = code >= 0 && code < count ? rules_[code] : nullptr;
  return rule != nullptr ? *rule : *others_;
}

Vocabulary::Vocabulary() {
  for (const Machine* machine : machines()) {
    if (!machine->isOn()) continue;
    for (const Rule& rule : machine->words) addWords(rule);
    for (const Rule& rule : machine->gCodes) gCodes_.add(rule);
    for (const Rule& rule : machine->mCodes) mCodes_.add(rule);
  }
}

void Vocabulary::addWords(const Rule& rule) {
  if (rule.names == allOthers) {
    otherWords_ = &rule;
    return;
  }
  forEachName(rule, [&](std::string_view spelling) {
    keywords_[static_cast<unsigned char>(spelling.front())].push_back({spelling, &rule});
  });
}

Vocabulary::Keyword Vocabulary::keywordAt(std::string_view text) const {
  for (const Keyword& keyword : keywords_[static_cast<unsigned char>(upcase(text.front()))]) {
    const std::size_t length = keyword.spelling.size();
    // A spelling of one character has already matched through the choice of list.
    if (length == 1 || equalPadded(text.substr(0, length), keyword.spelling)) return keyword;
  }
  return {allOthers, otherWords_};
}

void Vocabulary::obey(Walk& walk) const {
  const char letter = upcase(walk.text[walk.wordStart]);
  const Keyword keyword = keywordAt(std::string_view(walk.text).substr(walk.wordStart));
  walk.keywordLength = keyword.spelling.size();
  run(*keyword.rule, walk);
  if (letter == 'G') run(gCodes_[walk.code()], walk);
  if (letter == 'M') run(mCodes_[walk.code()], walk);
}

}  // namespace dorvinal::textnc
