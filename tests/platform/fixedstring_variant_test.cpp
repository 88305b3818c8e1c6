/*
 * Checks a fixed-width text type and a value type that is empty, a number or text. The FixedString
 * tests assign text of different lengths and kinds and compare what is stored, padding included.
 * The Variant tests assign values and then ask for kind, number and text, with a table of strings
 * that do or don't read as numbers. Each test builds its own objects, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fixedstring.h"
#include "platform/text.h"
#include "platform/variant.h"

namespace qv {
namespace {

TEST(FixedString, StartsAsNulCharacters) {
  const FixedString<6> units;
  // Before the first assignment the content is NUL characters, not blanks, which is why it differs
  // from six blanks below.
  EXPECT_EQ(units.str(), std::string(6, '\0'));
  EXPECT_EQ(FixedString<6>::size(), 6u);
  EXPECT_NE(units, "      ");
}

TEST(FixedString, AssignPadsOrCuts) {
  // The length given with "a\0b" keeps the NUL as content: three characters are stored and three
  // blanks follow. A plain literal would end at the NUL.
  struct {
    std::string in, expected;
  } cases[] = {{"Englsh", "Englsh"}, {"Metric", "Metric"}, {"Eng", "Eng   "},
               {"", "      "},       {"Metrics!", "Metric"}, {std::string("a\0b", 3), std::string("a\0b   ", 6)}};
  for (const auto& c : cases) {
    FixedString<6> units;
    units = c.in;
    EXPECT_EQ(units.str(), c.expected) << c.in;
    EXPECT_EQ(units.str().size(), 6u);
  }
}

TEST(FixedString, AcceptsEveryTextKind) {
  FixedString<4> f = "ab";
  EXPECT_EQ(f, "ab  ");
  f = std::string("wxyz!");
  EXPECT_EQ(f, std::string("wxyz"));
  f = std::string_view("q");
  EXPECT_EQ(f, std::string_view("q   "));
  f = 'L';
  EXPECT_EQ(f, "L   ");
  EXPECT_TRUE("L   " == f);
  EXPECT_FALSE(f == "L");  // comparison sees the padding
  const FixedString<2> shorter = f;  // from another width: cut
  EXPECT_EQ(shorter, "L ");
  // "L   " from index 1 on is three blanks, which are padded to four again.
  f = f.str().substr(1);  // from its own text
  EXPECT_EQ(f, "    ");
}

TEST(FixedString, ConvertsToText) {
  FixedString<16> name;
  name = "  NO-NAME LEFT";
  const std::string& ref = name;
  std::string copy = name;
  EXPECT_EQ(ref, "  NO-NAME LEFT  ");
  EXPECT_EQ(copy, "  NO-NAME LEFT  ");
  // The 14 characters assigned gain two blanks at the end. Len counts them, while Trim drops the
  // blanks on both sides.
  EXPECT_EQ(Trim(name), "NO-NAME LEFT");
  EXPECT_EQ(Len(name), 16);
  FixedString<16> same;
  same = "  NO-NAME LEFT  ";
  EXPECT_EQ(name, same);
}

TEST(Variant, StartsEmpty) {
  const Variant v;
  EXPECT_TRUE(v.isEmpty());
  EXPECT_FALSE(v.isNumber());
  EXPECT_FALSE(v.isText());
  // An empty value has the number 0, whereas empty text has no number at all.
  EXPECT_EQ(v.number(), 0.0);
  EXPECT_EQ(v.text(), "");
  EXPECT_TRUE(v.equals(0));
  EXPECT_FALSE(v.equals(1));
}

TEST(Variant, HoldsNumbers) {
  Variant v = 2;
  EXPECT_TRUE(v.isNumber());
  EXPECT_FALSE(v.isText());
  EXPECT_EQ(v.number(), 2.0);
  EXPECT_EQ(v.text(), "2");
  EXPECT_TRUE(v.equals(2));
  EXPECT_FALSE(v.equals(1));
  v = 64.5;
  EXPECT_EQ(v.text(), "64.5");
  v = -0.4;
  EXPECT_EQ(v.text(), "-0.4");
  v = 7L;
  EXPECT_EQ(v.number(), 7.0);
}

struct VariantTextCase {
  std::string text;
  std::optional<double> number;
};

class VariantText : public ::testing::TestWithParam<VariantTextCase> {};

TEST_P(VariantText, ReadsNumberOnlyFromNumericText) {
  const auto& c = GetParam();
  const Variant v = c.text;
  EXPECT_TRUE(v.isText());
  EXPECT_FALSE(v.isNumber());
  EXPECT_EQ(v.text(), c.text);
  EXPECT_EQ(v.number(), c.number) << '"' << c.text << '"';
  if (c.number) {
    EXPECT_TRUE(v.equals(*c.number));
  } else {
    // Text without a number must not pass for 0, as an empty value does.
    EXPECT_FALSE(v.equals(0));
  }
}

// The whole text must be a number apart from blanks around it: " 2 " gives 2, but "1 2" and "2abc"
// give none. 400 nines exceed the double range and also give none instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantText,
    ::testing::Values(VariantTextCase{"1", 1.0}, VariantTextCase{" 2 ", 2.0}, VariantTextCase{"-1.5", -1.5},
                      VariantTextCase{".5", 0.5}, VariantTextCase{"", std::nullopt},
                      VariantTextCase{"  ", std::nullopt}, VariantTextCase{"OFF", std::nullopt},
                      VariantTextCase{"1 2", std::nullopt}, VariantTextCase{"2abc", std::nullopt},
                      VariantTextCase{std::string(400, '9'), std::nullopt}));

TEST(Variant, TextFromCharPointer) {
  Variant v = "M";
  EXPECT_TRUE(v.isText());
  EXPECT_EQ(v.text(), "M");
  v = 1;
  EXPECT_TRUE(v.isNumber());
  v = std::string("1");
  EXPECT_TRUE(v.isText());
  // The kind stays text, yet equals compares by the number read from it.
  EXPECT_TRUE(v.equals(1));
}

TEST(Variant, NumberTextOfNonFiniteDoesNotThrow) {
  const Variant v = std::numeric_limits<double>::quiet_NaN();
  // Only the absence of an exception is checked, not which text a NaN gives.
  EXPECT_NO_THROW((void)v.text());
  EXPECT_FALSE(v.equals(0));
}

}  // namespace
}  // namespace qv
