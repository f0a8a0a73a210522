#include "base/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "base/text.h"

namespace dorvinal {
namespace {

std::string justified(std::string_view number, int width) {
  const int blanks = width - static_cast<int>(number.size());
  if (blanks < 0) return std::string(static_cast<std::size_t>(width), '*');
  std::string field(static_cast<std::size_t>(width), ' ');
  std::ranges::copy(number, field.begin() + blanks);
  return field;
}

/// The text without a leading "+", which `from_chars` does not take; empty unless a digit or a point
/// follows its sign.
std::string_view withoutPlus(std::string_view text) {
  const bool isSigned = text.starts_with('+') || text.starts_with('-');
  const char first = column(text, isSigned ? 2 : 1);
  if (!isDigit(first) && first != '.') return {};
  return text.starts_with('+') ? text.substr(1) : text;
}

/// Of a number that is out of range: whether it is so by being too near to 0.
bool isTiny(std::string_view number) {
  const std::size_t exponent = number.find_first_of("eE");
  if (exponent != number.npos) return number.substr(exponent + 1).starts_with('-');
  return number.find_first_not_of("-0") == number.find('.');
}

std::string withoutBlanks(std::string_view field) {
  std::string text(field);
  std::erase(text, ' ');
  return text;
}

}  // namespace

std::string intField(int value, int width, int minDigits) {
  std::string number = std::to_string(value);
  const std::size_t signLength = value < 0 ? 1 : 0;
  const int zeros = minDigits - static_cast<int>(number.size() - signLength);
  if (zeros > 0) number.insert(signLength, static_cast<std::size_t>(zeros), '0');
  return justified(number, width);
}

std::string decimalText(double value, int decimals) {
  std::array<char, 400> digits;  // the largest double has 309 before its point
  const auto result = std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, decimals);
  std::string_view number(digits.begin(), result.ptr);
  if (number.starts_with('-') && number.find_first_not_of("-0.") == number.npos) number.remove_prefix(1);
  return decimals == 0 ? join(number, '.') : std::string(number);
}

std::string realField(double value, int width, int decimals) {
  if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(width), '*');
  std::string number = decimalText(value, decimals);
  const std::size_t firstDigit = number.starts_with('-') ? 1 : 0;
  if (std::ssize(number) > width && number[firstDigit] == '0' && decimals > 0) number.erase(firstDigit, 1);
  return justified(number, width);
}

std::optional<int> parseInt(std::string_view text) {
  text = withoutPlus(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <class Real>
std::optional<Real> parseReal(std::string_view text) {
  text = withoutPlus(text);
  if (text.empty()) return std::nullopt;
  Real value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size()) {
    if (*end != 'D' && *end != 'd') return std::nullopt;
    std::string respelled(text);
    respelled[static_cast<std::size_t>(end - text.data())] = 'E';
    return contains(respelled, 'D') || contains(respelled, 'd') ? std::nullopt : parseReal<Real>(respelled);
  }
  if (error == std::errc()) return value;
  return isTiny(text) ? std::optional<Real>(0) : std::nullopt;
}

std::optional<int> readIntField(std::string_view field) {
  if (const std::optional<int> plain = parseInt(stripped(field))) return plain;
  const std::string number = withoutBlanks(field);
  return isAnyOf(number, {"", "+", "-"}) ? 0 : parseInt(number);
}

template <class Real>
std::optional<Real> readRealField(std::string_view field, int decimals) {
  if (decimals == 0 || contains(field, '.')) {
    if (const std::optional<Real> plain = parseReal<Real>(stripped(field))) return plain;
  }

  const std::string number = withoutBlanks(field);
  const std::size_t digitsStart = number.starts_with('+') || number.starts_with('-') ? 1 : 0;
  const std::size_t mantissaEnd =
      std::min(number.find_first_not_of("0123456789.", digitsStart), number.size());
  const std::string_view mantissa = std::string_view(number).substr(0, mantissaEnd);
  std::string_view exponentText = std::string_view(number).substr(mantissaEnd);
  if (contains("EeDd", column(exponentText, 1))) exponentText.remove_prefix(1);

  const std::optional<int> exponent = readIntField(exponentText);
  if (!exponent) return std::nullopt;
  if (isAnyOf(mantissa.substr(digitsStart), {"", "."})) return Real{0};
  const long long scale = static_cast<long long>(*exponent) - (contains(mantissa, '.') ? 0 : decimals);
  return parseReal<Real>(join(mantissa, 'E', std::to_string(scale)));
}

template std::optional<float> parseReal(std::string_view);
template std::optional<double> parseReal(std::string_view);
template std::optional<float> readRealField(std::string_view, int);
template std::optional<double> readRealField(std::string_view, int);

}  // namespace dorvinal
