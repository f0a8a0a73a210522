#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/text.h"

namespace dorvinal {

/// The upper case of an ASCII letter; any other character as it is.
constexpr char upcase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
/// The text in upper case.
std::string upcstr(std::string_view text);
/// The text without blanks, tabs, line feeds, NULs and at signs; for the input type 661 also without "!".
std::string allspc(std::string_view text);
/// The text with one character replaced by another, except in its padding.
std::string repchr(std::string_view text, char old, char replacement);
/// The column in which `part` last occurs; 0 when it does not, or is empty.
int rindex(std::string_view text, std::string_view part);

/// The order of a trimmed text against a text of the string pool: 0 when equal, else the signed column
/// of the first difference.
int strequ(std::string_view text, std::string_view poolText);
/// Exact equality, length included.
bool chaequ(std::string_view a, std::string_view b);
/// The same as `chaequ`.
bool scaequ(std::string_view a, std::string_view b);
/// Matches a text against a pattern in which "*" stands for any run. A pattern without one never matches.
bool wmatch(std::string_view pattern, std::string_view text);
/// The number of the first entry that equals the text, blanks at the end aside; 0 for none.
int in(std::string_view text, std::span<const std::string_view> table);

/// An integer as decimal text.
std::string intstr(int value);
/// A real with up to four decimals and always a point: "2.", "0.125". Too large a value gives asterisks.
std::string relstr(float value);
/// The characters and a NUL behind them, in a blank field of the given width.
std::string ar2str(std::string_view characters, int width);
/// Appends an integer and a blank to a line, dropping what lies beyond the line's width.
void addint(int value, std::string& line, int width);
/// The same for a real.
void addrel(float value, std::string& line, int width);

}  // namespace dorvinal
