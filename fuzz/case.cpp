/*
 * Turns a fuzz case into text and back, and supplies the splitting and file reading that other
 * fuzz code shares. The text is cut at the file marks: the first section gives the settings line
 * by line, and each later one a file's name up to its first line feed, then its bytes.
 */
#include "case.h"

#include <fstream>
#include <span>
#include <sstream>

#include "base/text.h"

namespace dorvinal::fuzz {
namespace {

constexpr std::string_view fileMark = "\n@@ ";

/// What stands before and behind the first separator.
std::pair<std::string, std::string> halves(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  // Without a separator the whole text becomes the first half and the second stays empty.
  return {std::string(text.substr(0, at)), std::string(at == text.npos ? "" : text.substr(at + 1))};
}

}  // namespace

Case Case::parse(std::string_view text) {
  Case result;
  const std::vector<std::string_view> sections = split(text, fileMark);
  if (sections.empty()) return result;

  for (const std::string_view line : split(sections.front(), "\n")) {
    // Lines without "=" are skipped, and insert keeps the first value of a repeated field.
    if (contains(line, '=')) result.settings.insert(halves(line, '='));
  }
  for (const std::string_view section : std::span(sections).subspan(1)) {
    auto [name, bytes] = halves(section, '\n');
    result.files.push_back({std::move(name), std::move(bytes)});
  }
  return result;
}

std::string Case::text() const {
  std::string all;
  for (const auto& [field, value] : settings) all += join(field, '=', value, '\n');
  for (const auto& [name, bytes] : files) all += join(fileMark, name, '\n', bytes);
  return all;
}

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  // The pieces are views into the caller's text, which must outlive them; "a,,b" gives "a", "" and
  // "b".
  for (std::size_t at = 0; (at = text.find(separator)) != text.npos;
       text.remove_prefix(at + separator.size())) {
    pieces.push_back(text.substr(0, at));
  }
  pieces.push_back(text);
  return pieces;
}

std::string contentsOf(const std::string& path) {
  return (std::ostringstream() << std::ifstream(path, std::ios::binary).rdbuf()).str();
}

}  // namespace dorvinal::fuzz
