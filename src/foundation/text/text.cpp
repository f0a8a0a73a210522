#include "foundation/text/text.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

void addWord(std::string_view word, std::string& line, int width) {
  line += cut(join(word, ' '), width - static_cast<int>(line.size()));
}

}  // namespace

std::string upcstr(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), upcase);
  return result;
}

std::string allspc(std::string_view text) {
  const bool dropsExclamations = CMDL.inputTypeCode.is("661");
  std::string result(text);
  std::erase_if(result, [=](char c) { return isPadding(c) || c == '@' || (c == '!' && dropsExclamations); });
  return result;
}

std::string repchr(std::string_view text, char old, char replacement) {
  std::string result(text);
  std::replace(result.begin(), result.begin() + lens(text), old, replacement);
  return result;
}

int rindex(std::string_view text, std::string_view part) {
  return part.empty() ? 0 : static_cast<int>(text.rfind(part) + 1);
}

int strequ(std::string_view text, std::string_view poolText) {
  text = trimmed(text);
  const auto [mine, theirs] = std::ranges::mismatch(text, poolText);
  if (mine != text.end() && theirs != poolText.end()) {
    const int differingColumn = static_cast<int>(mine - text.begin()) + 1;
    return std::char_traits<char>::lt(*mine, *theirs) ? -differingColumn : differingColumn;
  }
  if (text.size() == poolText.size()) return 0;
  const int beyond = static_cast<int>(poolText.size()) + 1;
  return text.size() > poolText.size() ? beyond : -beyond;
}

bool chaequ(std::string_view a, std::string_view b) { return a == b; }

bool scaequ(std::string_view a, std::string_view b) { return chaequ(a, b); }

bool wmatch(std::string_view pattern, std::string_view text) {
  pattern = trimmed(pattern);
  text = trimmed(text);
  if (!contains(pattern, '*')) return false;

  const std::string_view prefix = pattern.substr(0, pattern.find('*'));
  const std::string_view suffix = pattern.substr(pattern.rfind('*') + 1);
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  if (!text.ends_with(suffix)) return false;
  text.remove_suffix(suffix.size());

  pattern.remove_prefix(prefix.size() + 1);
  for (std::size_t star = 0; (star = pattern.find('*')) != pattern.npos; pattern.remove_prefix(star + 1)) {
    const std::size_t at = text.find(pattern.substr(0, star));
    if (at == text.npos) return false;
    text.remove_prefix(at + star);
  }
  return true;
}

int in(std::string_view text, std::span<const std::string_view> table) {
  const auto found =
      std::ranges::find_if(table, [&](std::string_view entry) { return equalPadded(text, entry); });
  return found == table.end() ? 0 : static_cast<int>(found - table.begin()) + 1;
}

std::string intstr(int value) { return std::to_string(value); }

std::string relstr(float value) {
  if (std::abs(value) < 5e-5F) return "0.";
  const std::string field = realField(value, 20, 4);
  return std::string(stripped(field.substr(0, field.find_last_not_of('0') + 1)));
}

std::string ar2str(std::string_view characters, int width) { return padded(join(characters, '\0'), width); }

void addint(int value, std::string& line, int width) { addWord(intstr(value), line, width); }

void addrel(float value, std::string& line, int width) { addWord(relstr(value), line, width); }

}  // namespace dorvinal
