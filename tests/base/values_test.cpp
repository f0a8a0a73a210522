/*
 * Pins the edge cases of the basic value types: tables that count from 1, texts of fixed width
 * padded with blanks, and numbers in fixed columns. A bad index throws, a number too wide for its
 * field becomes asterisks, and a field that cannot be read gives no value.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/list.h"
#include "base/numbers.h"
#include "base/type_code.h"

namespace dorvinal::testing {
namespace {

TEST(Tables, RefuseAnIndexOutsideThem) {
  Table<int, 3> table{{7, 8, 9}};
  EXPECT_EQ(table[3], 9);
  EXPECT_THROW(table[0], std::out_of_range);
  EXPECT_THROW(table[4], std::out_of_range);
  EXPECT_THROW(table.slice(2, 3), std::out_of_range);
  // An empty slice may start just past the last row, while three rows from row 2 would need a row
  // 4.
  EXPECT_TRUE(table.slice(4, 0).empty());
  EXPECT_THROW(List<int>().back(), std::out_of_range);
}

TEST(TextFields, PadCutAndCompareWithBlanks) {
  Text<4> field("abcdef");
  EXPECT_EQ(field.view(), "abcd");
  field = field.view().substr(2);
  EXPECT_EQ(field.view(), "cd  ");
  EXPECT_TRUE(field == "cd");
  EXPECT_EQ(lens(std::string_view("AB\t\0  ", 6)), 2);
  EXPECT_EQ(lens("AB\r"), 3);
  // The shorter text counts as padded with blanks, and a tab sorts before a blank.
  EXPECT_LT(comparePadded("A\t", "A"), 0);

  const TypeCode code("DXFE");
  EXPECT_TRUE(code.beginsWith("IGS", "DXF"));
  EXPECT_FALSE(code.is("DXF", "dxfe"));
}

TEST(Numbers, AreWrittenInFixedColumns) {
  EXPECT_EQ(intField(12, 5, 5), "00012");
  EXPECT_EQ(intField(-7, 5, 3), " -007");
  EXPECT_EQ(intField(12345, 4), "****");
  EXPECT_EQ(realField(-3.256, 8, 2), "   -3.26");
  // The zero before the point gives way when the field is too narrow.
  EXPECT_EQ(realField(-0.5, 4, 2), "-.50");
  EXPECT_EQ(realField(-0.0001, 6, 2), "  0.00");
  EXPECT_EQ(realField(12, 4, 0), " 12.");
  EXPECT_EQ(realField(1000, 6, 2), "******");
}

TEST(Numbers, AreReadFromFixedColumns) {
  EXPECT_EQ(readIntField(" +1 2 "), 12);
  EXPECT_EQ(readIntField("    "), 0);
  for (const char* bad : {"1.5", "+-1", "2147483648"}) EXPECT_EQ(readIntField(bad), std::nullopt) << bad;

  // Without a point the last two digits are decimals, so "15e1" is 0.15 times 10.
  const std::pair<const char*, float> withTwoDecimals[] = {{"  1234", 12.34F}, {"1. 5", 1.5F}, {"-.5D1", -5},
                                                           {"1.5+2", 150},     {"15e1", 1.5F}, {"", 0},
                                                           {"1.e-60", 0}};
  for (const auto& [field, value] : withTwoDecimals) EXPECT_EQ(readRealField(field, 2), value) << field;
  for (const char* bad : {"nan", "-inf", "1.5x", "1e60", "1.2.3"})
    EXPECT_EQ(readRealField(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace dorvinal::testing
