#include "readers/cad/dxf/groups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <string>

namespace dorvinal::testing {
namespace {

/// What the general way makes of a value with a point: nothing unless all of it is one number.
std::optional<float> fromChars(std::string_view value) {
  float number = 0;
  const auto [stop, error] =
      std::from_chars(value.data(), value.data() + value.size(), number, std::chars_format::fixed);
  const bool whole = error == std::errc{} && stop == value.data() + value.size() && contains(value, '.');
  return whole ? std::optional(number) : std::nullopt;
}

/// The quick reading gives nothing or exactly the bits of the general one.
void expectSameAsFromChars(std::string_view value) {
  SCOPED_TRACE(value);
  const std::optional<float> quick = dxf::shortDecimal(value);
  if (!quick) return;
  const std::optional<float> general = fromChars(value);
  ASSERT_TRUE(general.has_value());
  EXPECT_EQ(std::bit_cast<std::uint32_t>(*quick), std::bit_cast<std::uint32_t>(*general));
}

TEST(ShortDecimal, ReadsPlainValuesAndLeavesEverythingElseToTheGeneralWay) {
  const struct {
    std::string_view value;
    std::optional<float> read;
  } cases[] = {
      {"0.500000", 0.5F},
      {"180.000000", 180.0F},
      {"-3.250", -3.25F},
      {".5", 0.5F},
      {"5.", 5.0F},
      {"16777216.0", 16777216.0F},
      {"0.0000000001", 1e-10F},
      {"0.100000000000", 0.1F},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-.", std::nullopt},
      {"-", std::nullopt},
      {"12", std::nullopt},
      {"+1.5", std::nullopt},
      {" 1.5", std::nullopt},
      {"1.5 ", std::nullopt},
      {"1..5", std::nullopt},
      {"1.5e3", std::nullopt},
      {"--1.5", std::nullopt},
      {"1,5", std::nullopt},
      {"16777217.0", std::nullopt},
      {"0.00000000001", std::nullopt},  // 10^11 is no float
      {"0.123456789", std::nullopt},    // a mantissa of more than 24 bits
      {"000000000000000000001.5", std::nullopt},
  };
  for (const auto& [value, read] : cases) {
    EXPECT_EQ(dxf::shortDecimal(value), read) << value;
    expectSameAsFromChars(value);
  }
  const std::optional<float> negativeZero = dxf::shortDecimal("-0.000000");
  ASSERT_TRUE(negativeZero.has_value());
  EXPECT_TRUE(std::signbit(*negativeZero));
}

TEST(ShortDecimal, GivesTheBitsOfFromCharsOnRandomDecimals) {
  std::mt19937 random(12);
  std::uniform_int_distribution<int> digit(0, 9), length(0, 9), coin(0, 1);
  int quick = 0;
  for (int trial = 0; trial < 200000; ++trial) {
    std::string value = coin(random) != 0 ? "-" : "";
    for (int k = length(random); k > 0; --k) value += static_cast<char>('0' + digit(random));
    value += '.';
    for (int k = length(random); k > 0; --k) value += static_cast<char>('0' + digit(random));
    if (coin(random) != 0) value += "000000";  // as six decimals are written
    expectSameAsFromChars(value);
    quick += dxf::shortDecimal(value) ? 1 : 0;
  }
  // Unless the quick way reads a good share of them, the comparison proves little.
  EXPECT_GT(quick, 60000);
}

}  // namespace
}  // namespace dorvinal::testing
