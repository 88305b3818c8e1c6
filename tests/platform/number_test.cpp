/*
 * Pins down how text and numbers turn into each other: reading numbers from text, rounding and
 * narrowing to smaller types, printing them, and formatting by pattern. Much of it is tables,
 * where a struct holds an input and its expected result and a parameterized test runs once for
 * each row. Expected failures are compared as error codes through errorOf. The last tests chain
 * these conversions in 32-bit float, where the width of each intermediate result decides the
 * answer.
 */
#include "platform/number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "platform/error.h"
#include "support/error_of.h"

namespace qv {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

using test::errorOf;

struct ValCase {
  std::string text;
  double expected;
};

// Adds nothing to its base; it ties the rows of the table to the test body below. The other
// parameterized classes here work the same way.
class NumberVal : public ::testing::TestWithParam<ValCase> {};

TEST_P(NumberVal, ReadsLeadingNumber) {
  const auto& c = GetParam();
  const double v = Val(c.text);
  EXPECT_EQ(v, c.expected) << '"' << c.text << '"';
  // -0.0 == 0 holds, so the comparison above can't tell them apart. The sign bit shows whether
  // "-0" or "-" left a negative zero behind.
  EXPECT_FALSE(std::signbit(v) && v == 0) << "negative zero for \"" << c.text << '"';
}

// Reading stops at the first character that doesn't fit and keeps what came before: "1.2.3" gives
// 1.2 and "2E3" gives 2, as exponents are not read. Blanks, tabs and line feeds are skipped, even
// between digits, so "1 2" is 12 and " - 5" is -5. A carriage return is not skipped, so "\r5"
// gives 0. A fraction too tiny for a double becomes 0 without an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberVal,
    ::testing::Values(ValCase{"", 0}, ValCase{"OFF", 0}, ValCase{"64", 64}, ValCase{"64.5abc", 64.5},
                      ValCase{"4.20", 4.2}, ValCase{"-.5", -0.5}, ValCase{"+7", 7}, ValCase{".", 0},
                      ValCase{"-", 0}, ValCase{"-0", 0}, ValCase{"5.", 5}, ValCase{"1.2.3", 1.2},
                      ValCase{"   12", 12}, ValCase{"\t\n 3", 3}, ValCase{"1 2", 12},
                      ValCase{" - 5", -5}, ValCase{"1 . 5", 1.5}, ValCase{"--5", 0}, ValCase{"+-5", 0},
                      ValCase{"2E3", 2}, ValCase{"&H10", 0}, ValCase{"inf", 0}, ValCase{"nan", 0},
                      ValCase{"1,5", 1}, ValCase{"$5", 0}, ValCase{"\r5", 0},
                      ValCase{" 64.5 ", 64.5},  // a file field: blank, value, padding
                      ValCase{"007", 7}, ValCase{"0.1", 0.1}, ValCase{"2.4", 2.4},
                      ValCase{"0." + std::string(400, '0') + "1", 0}));

TEST(NumberValError, TooManyDigitsOverflow) {
  EXPECT_EQ(errorOf([] { Val(std::string(400, '9')); }), kErrOverflow);
  // The value decides about overflow, not the length of the text: 300 leading zeros do no harm.
  EXPECT_EQ(Val(std::string(300, '0') + "42"), 42);
}

struct IsNumericCase {
  std::string text;
  bool expected;
};

class NumberIsNumeric : public ::testing::TestWithParam<IsNumericCase> {};

TEST_P(NumberIsNumeric, AcceptsPlainDecimalsOnly) {
  EXPECT_EQ(IsNumeric(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Stricter than Val: blanks may stand around the number but not inside it, so "1 2" and "- 5" fail
// here although Val reads 12 and -5. A tab fails too, and at least one digit is required, so "."
// and "+." are no numbers. The largest double is about 1.8E+308, so 1 with 308 zeros fits and 1
// with 309 zeros doesn't.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberIsNumeric,
    ::testing::Values(IsNumericCase{"5", true}, IsNumericCase{"5.", true}, IsNumericCase{".5", true},
                      IsNumericCase{"5.5", true}, IsNumericCase{"-5", true}, IsNumericCase{"+5", true},
                      IsNumericCase{"  12  ", true}, IsNumericCase{"-.5", true}, IsNumericCase{"007", true},
                      IsNumericCase{"", false}, IsNumericCase{"   ", false}, IsNumericCase{".", false},
                      IsNumericCase{"-", false}, IsNumericCase{"+.", false}, IsNumericCase{"OFF", false},
                      IsNumericCase{"1 2", false}, IsNumericCase{"- 5", false}, IsNumericCase{"1.2.3", false},
                      IsNumericCase{"1e5", false}, IsNumericCase{"&H10", false}, IsNumericCase{"$5", false},
                      IsNumericCase{"1,000", false}, IsNumericCase{"5-", false}, IsNumericCase{"--5", false},
                      IsNumericCase{"\t5", false}, IsNumericCase{"64.5abc", false},
                      // Past the double range Val overflows, so such a text is no number to a check;
                      // the largest and the tiniest that fit still are.
                      IsNumericCase{std::string("1") + std::string(309, '0'), false},
                      IsNumericCase{std::string("-1") + std::string(309, '0') + ".5", false},
                      IsNumericCase{std::string("1") + std::string(308, '0'), true},
                      IsNumericCase{std::string("0.") + std::string(400, '0') + "1", true}));

// expected == nullopt: overflow.
struct WholeCase {
  double in;
  std::optional<int> expected;
};

// Shared by the CInt, CLng and CByte suites. Each passes its conversion in a lambda, whose result
// is widened to long so that one signature serves all three.
void ExpectWhole(const WholeCase& c, const std::function<long(double)>& convert) {
  if (c.expected) {
    EXPECT_EQ(convert(c.in), *c.expected) << c.in;
  } else {
    EXPECT_EQ(errorOf([&] { convert(c.in); }), kErrOverflow) << c.in;
  }
}

class NumberCInt : public ::testing::TestWithParam<WholeCase> {};
TEST_P(NumberCInt, RoundsHalfToEvenWithinRange) {
  ExpectWhole(GetParam(), [](double v) { return CInt(v); });
}
// The range is checked after rounding, and halves go to the even neighbour. So 32767.4 becomes
// 32767 and fits, while 32767.5 becomes 32768 and overflows. On the negative side -32768.5 goes to
// the even -32768 and still fits, and -32768.6 becomes -32769 and doesn't. NaN and the infinities
// report overflow as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberCInt,
    ::testing::Values(WholeCase{0, 0}, WholeCase{2.5, 2}, WholeCase{3.5, 4}, WholeCase{-2.5, -2},
                      WholeCase{-3.5, -4}, WholeCase{0.5, 0}, WholeCase{-0.5, 0}, WholeCase{1.5, 2},
                      WholeCase{2.4999999, 2}, WholeCase{2.5000001, 3}, WholeCase{-2.6, -3},
                      WholeCase{32767, 32767}, WholeCase{32767.4, 32767}, WholeCase{32767.5, std::nullopt},
                      WholeCase{-32768, -32768}, WholeCase{-32768.5, -32768},
                      WholeCase{-32768.6, std::nullopt}, WholeCase{40000, std::nullopt},
                      WholeCase{kNaN, std::nullopt}, WholeCase{kInf, std::nullopt},
                      WholeCase{-kInf, std::nullopt}));

class NumberCLng : public ::testing::TestWithParam<WholeCase> {};
TEST_P(NumberCLng, RoundsHalfToEvenWithinRange) {
  ExpectWhole(GetParam(), [](double v) { return CLng(v); });
}
// The lower limit is written as -2147483647 - 1 because 2147483648 by itself doesn't fit a 32-bit
// int. As with CInt, the upper half overflows (2147483647.5 goes to 2147483648) and the lower half
// fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberCLng,
    ::testing::Values(WholeCase{2.5, 2}, WholeCase{3.5, 4}, WholeCase{-2.5, -2}, WholeCase{70000.5, 70000},
                      WholeCase{2147483647.0, 2147483647}, WholeCase{2147483647.5, std::nullopt},
                      WholeCase{-2147483648.0, -2147483647 - 1}, WholeCase{-2147483648.5, -2147483647 - 1},
                      WholeCase{-2147483648.6, std::nullopt}, WholeCase{1e18, std::nullopt},
                      WholeCase{kNaN, std::nullopt}));

class NumberCByte : public ::testing::TestWithParam<WholeCase> {};
TEST_P(NumberCByte, RoundsHalfToEvenWithinRange) {
  ExpectWhole(GetParam(), [](double v) { return CByte(v); });
}
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberCByte,
    ::testing::Values(WholeCase{0, 0}, WholeCase{254.5, 254}, WholeCase{255, 255}, WholeCase{255.4, 255},
                      WholeCase{255.5, std::nullopt}, WholeCase{256, std::nullopt}, WholeCase{-0.5, 0},
                      WholeCase{-0.4, 0}, WholeCase{-0.6, std::nullopt}, WholeCase{-1, std::nullopt},
                      WholeCase{128.5, 128}, WholeCase{kNaN, std::nullopt}));

TEST(NumberRound, RoundHalfEvenKeepsHugeAndNonFinite) {
  // This is 2^52 + 1, where doubles are spaced 1 apart. Adding 0.5 and taking the floor would land
  // on the next even number, so values this large must come back untouched.
  EXPECT_EQ(RoundHalfEven(4503599627370497.0), 4503599627370497.0);
  EXPECT_EQ(RoundHalfEven(1e300), 1e300);
  // NaN compares unequal even to itself, so EXPECT_EQ can't be used here.
  EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN)));
  // The largest double below 0.5. Adding 0.5 to it gives exactly 1.0 in double, so a floor of the
  // sum would wrongly yield 1.
  EXPECT_EQ(RoundHalfEven(0.49999999999999994), 0);
}

// The two differ only for negative numbers with a fraction: -2.7 gives -2 with Fix and -3 with
// Int, while -2.0 stays -2 in both.
TEST(NumberFixInt, TowardZeroAndFloor) {
  struct {
    double in, fix, floor;
  } cases[] = {{2.7, 2, 2}, {-2.7, -2, -3}, {-2.0, -2, -2}, {0.5, 0, 0}, {-0.5, 0, -1}, {112.99999, 112, 112}};
  for (const auto& c : cases) {
    EXPECT_EQ(Fix(c.in), c.fix) << c.in;
    EXPECT_EQ(Int(c.in), c.floor) << c.in;
  }
}

TEST(NumberCSng, RoundsToNearestFloat) {
  EXPECT_EQ(CSng(0.2), 0.2f);
  EXPECT_EQ(CSng(6.9276), 6.9276f);
  EXPECT_EQ(CSng(-1.5), -1.5f);
  EXPECT_EQ(CSng(FLT_MAX), FLT_MAX);
  // Too small for a float is not an error; the value becomes 0.
  EXPECT_EQ(CSng(1e-50), 0.0f);
  // Just above the largest float still rounds down to it.
  EXPECT_EQ(CSng(std::nextafter(static_cast<double>(FLT_MAX), kInf)), FLT_MAX);
}

TEST(NumberCSng, BeyondFloatRangeOverflows) {
  // The fourth value lies exactly halfway between the largest float and 2^128. The tie goes up to
  // 2^128, which makes it the smallest positive double that overflows.
  for (double v : {1e39, -1e39, std::ldexp(1.0, 128), std::ldexp(2.0 - std::ldexp(1.0, -24), 127), kInf, kNaN}) {
    EXPECT_EQ(errorOf([v] { CSng(v); }), kErrOverflow) << v;
  }
}

struct NumTextCase {
  double in;
  std::string expected;
};

class NumberNumTextDouble : public ::testing::TestWithParam<NumTextCase> {};
TEST_P(NumberNumTextDouble, ShortestWith15Digits) {
  EXPECT_EQ(NumText(GetParam().in), GetParam().expected);
}
// Values are rounded to 15 significant digits and trailing zeros are dropped, so 0.1 + 0.2, stored
// as 0.30000000000000004, prints as 0.3. Plain notation reaches from 0.0001 up to 15 whole digits;
// 0.00001 and 1e15 switch to an exponent with a sign and at least two digits. Negative zero prints
// without its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberNumTextDouble,
    ::testing::Values(NumTextCase{0, "0"}, NumTextCase{-0.0, "0"}, NumTextCase{64, "64"},
                      NumTextCase{64.5, "64.5"}, NumTextCase{12.4, "12.4"}, NumTextCase{0.2, "0.2"},
                      NumTextCase{0.4, "0.4"}, NumTextCase{-0.4, "-0.4"}, NumTextCase{-64.5, "-64.5"},
                      NumTextCase{4.0, "4"}, NumTextCase{0.1 + 0.2, "0.3"}, NumTextCase{1.0 / 3, "0.333333333333333"},
                      NumTextCase{2.0 / 3, "0.666666666666667"}, NumTextCase{645, "645"},
                      NumTextCase{100, "100"}, NumTextCase{0.0001, "0.0001"}, NumTextCase{0.00001, "1E-05"},
                      NumTextCase{-0.000015, "-1.5E-05"}, NumTextCase{999999999999999, "999999999999999"},
                      NumTextCase{1e15, "1E+15"}, NumTextCase{1.5e16, "1.5E+16"}, NumTextCase{1e100, "1E+100"},
                      NumTextCase{1e-300, "1E-300"}, NumTextCase{123456789012.5, "123456789012.5"},
                      // The float value itself, printed as a double.
                      NumTextCase{static_cast<double>(0.2f), "0.200000002980232"}));

class NumberNumTextSingle : public ::testing::TestWithParam<NumTextCase> {};
TEST_P(NumberNumTextSingle, ShortestWith7Digits) {
  // The table holds doubles; the cast picks the float version, which works with 7 digits instead
  // of 15.
  EXPECT_EQ(NumText(static_cast<float>(GetParam().in)), GetParam().expected);
}
// 9999999 has seven digits and stays plain; 12345678 has eight, so it is rounded to 1.234568 and
// gets an exponent.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberNumTextSingle,
    ::testing::Values(NumTextCase{0, "0"}, NumTextCase{0.2, "0.2"}, NumTextCase{64.5, "64.5"},
                      NumTextCase{2.4, "2.4"}, NumTextCase{6.9276, "6.9276"}, NumTextCase{1.13, "1.13"},
                      NumTextCase{-0.4, "-0.4"}, NumTextCase{1.0 / 3, "0.3333333"}, NumTextCase{9999999, "9999999"},
                      NumTextCase{12345678, "1.234568E+07"}, NumTextCase{1e10, "1E+10"},
                      NumTextCase{3.4e38, "3.4E+38"}, NumTextCase{0.00001, "1E-05"}));

TEST(NumberNumTextProduct, PrintsFromItsFloatValue) {
  const float liters = 6.9276f;
  const float product = liters * 33.81402f;  // 234.24998...
  // At 7 digits 234.249984... rounds to 234.2500 and prints as 234.25. Widened to double, the same
  // value shows its float error in the 15 digits below.
  EXPECT_EQ(NumText(product), "234.25");
  EXPECT_EQ(NumText(static_cast<double>(product)), "234.249984741211");
  EXPECT_EQ(NumText(1.13f * 100.0f), "113");
  EXPECT_EQ(NumText(64.5f * 10.0f), "645");
}

TEST(NumberNumTextWhole, IntegralKinds) {
  EXPECT_EQ(NumText(0), "0");
  EXPECT_EQ(NumText(-12), "-12");
  EXPECT_EQ(NumText(123456789L), "123456789");
  EXPECT_EQ(NumText(static_cast<std::int16_t>(-32768)), "-32768");
  EXPECT_EQ(NumText(static_cast<std::int32_t>(2147483647)), "2147483647");
  // std::uint8_t is usually a character type, so this makes sure that the number is printed and
  // not one character.
  EXPECT_EQ(NumText(static_cast<std::uint8_t>(255)), "255");
}

struct FormatCase {
  double value;
  std::string pattern;
  std::string expected;
};

class NumberFormat : public ::testing::TestWithParam<FormatCase> {};
TEST_P(NumberFormat, AppliesPattern) {
  const auto& c = GetParam();
  EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}
// The zeros set a minimum width, not a maximum: 7 in "000" gives 007, but 1234 keeps all its
// digits. A # prints no zero before the point, so 0.3 gives .30. Halves round away from zero, so
// 2.5 gives 3 where CInt gives 2. Rounding may carry into a new digit, as 999.5 gives 1000, and a
// negative value that rounds to zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormat,
    ::testing::Values(
        FormatCase{7, "000", "007"}, FormatCase{12, "000", "012"}, FormatCase{0, "000", "000"},
        FormatCase{1234, "000", "1234"}, FormatCase{9999, "000", "9999"}, FormatCase{5, "0000", "0005"},
        FormatCase{2004, "0000", "2004"}, FormatCase{5, "00", "05"}, FormatCase{30, "00", "30"},
        FormatCase{5, "0", "5"}, FormatCase{-5, "0", "-5"}, FormatCase{-5, "000", "-005"},
        FormatCase{2.5, "0", "3"}, FormatCase{3.5, "0", "4"}, FormatCase{-2.5, "0", "-3"},
        FormatCase{0.4, "000", "000"}, FormatCase{-0.4, "000", "000"}, FormatCase{999.5, "000", "1000"},
        FormatCase{1e20, "0", "100000000000000000000"},
        FormatCase{0.3, "#.00", ".30"}, FormatCase{2.5, "#.00", "2.50"}, FormatCase{0, "#.00", ".00"},
        FormatCase{2, "#.00", "2.00"}, FormatCase{4.73, "#.00", "4.73"}, FormatCase{0.2957, "#.00", ".30"},
        FormatCase{0.005, "#.00", ".01"}, FormatCase{0.004999, "#.00", ".00"}, FormatCase{0.995, "#.00", "1.00"},
        FormatCase{2.675, "#.00", "2.68"},  // the double is 2.67499999..., the decimal value rounds up
        FormatCase{1.005, "#.00", "1.01"}, FormatCase{-0.3, "#.00", "-.30"}, FormatCase{-0.001, "#.00", ".00"},
        FormatCase{1234.567, "#.00", "1234.57"},
        FormatCase{0, "###.0", ".0"}, FormatCase{0.5, "###.0", ".5"}, FormatCase{67.5, "###.0", "67.5"},
        FormatCase{123.45, "###.0", "123.5"}, FormatCase{234, "###.0", "234.0"}, FormatCase{1234.5, "###.0", "1234.5"},
        FormatCase{0.05, "###.0", ".1"}, FormatCase{99.96, "###.0", "100.0"}));

TEST(NumberFormatSingle, RoundsItsSevenDigitValue) {
  // 2.675f is 2.67499995...: as a Single it reads 2.675 and rounds up.
  EXPECT_EQ(Format(2.675f, "#.00"), "2.68");
  // Widened first, the value is about 2.67499995 even at 15 digits, so it rounds down. The type
  // passed to Format thus changes the result.
  EXPECT_EQ(Format(static_cast<double>(2.675f), "#.00"), "2.67");
  EXPECT_EQ(Format(10.0f * 0.02957f, "#.00"), ".30");
  EXPECT_EQ(Format(1234, "000"), "1234");
  EXPECT_EQ(Format(7, "000"), "007");
}

TEST(NumberFormatError, OtherPatternsAndNonFinite) {
  // Only particular patterns are accepted, and similar ones are refused: "0000" works above, yet
  // "00000" and "0.00" raise an error.
  for (const char* pattern : {"", "#", "00000", "0.00", "#.000", "##0.0", "General Number", "x"}) {
    EXPECT_EQ(errorOf([pattern] { Format(1.0, pattern); }), kErrInvalidProcedureCall) << pattern;
  }
  // The pattern is a valid one, so the error comes from the value.
  EXPECT_EQ(errorOf([] { Format(kNaN, "0"); }), kErrOverflow);
}

// The volume conversions the recipe windows rely on, in 32-bit float as the
// Single fields compute them.
float NearestHalfOunce(float liters) {
  // The multiplication runs in double and is narrowed once. The order matters, since the cast is
  // what turns 234.2500018 into 234.25.
  const float ounces = static_cast<float>(static_cast<double>(liters) * 33.81402);  // product held as Single
  const float halves = ounces * 2.0f;
  // CInt rounds the count of half ounces, ties to even, and raises overflow past 32767, so the
  // function works only up to about 16383.5 ounces.
  return static_cast<float>(CInt(halves)) / 2.0f;
}

TEST(NumberSingleFacts, LitersToNearestHalfOunce) {
  // 6.9276 liters: the Single product is exactly 234.25, doubled 468.5, an exact
  // half that goes to the even 468, so 234.0 ounces.
  const float liters = 6.9276f;
  const float product = static_cast<float>(static_cast<double>(liters) * 33.81402);
  // Floats near 234 are about 0.000015 apart, so the excess of 0.0000018 disappears in the
  // narrowing.
  EXPECT_EQ(product, 234.25f);
  EXPECT_EQ(NearestHalfOunce(liters), 234.0f);
  EXPECT_EQ(Format(NearestHalfOunce(liters), "###.0"), "234.0");
  // The same with the constant as a Single: the product is 234.24998, below the half.
  EXPECT_EQ(static_cast<float>(CInt(liters * 33.81402f * 2.0f)) / 2.0f, 234.0f);
  // Kept in double the product is 234.2500018, which would give 234.5.
  EXPECT_EQ(CInt(static_cast<double>(liters) * 33.81402 * 2.0) / 2.0, 234.5);
  // Other values from the editors.
  EXPECT_EQ(NearestHalfOunce(2.0f), 67.5f);
  // 1.12 x 33.81402 is about 37.87 ounces or 75.74 halves, which round to 76 and so to 38 ounces.
  EXPECT_EQ(NearestHalfOunce(1.12f), 38.0f);
  EXPECT_EQ(NearestHalfOunce(4.0f), 135.5f);
  // About 41.73 ounces are 83.45 halves, rounded down to 83, hence 41.5.
  EXPECT_EQ(NearestHalfOunce(1.234f), 41.5f);
  EXPECT_EQ(NearestHalfOunce(0.0f), 0.0f);
}

TEST(NumberSingleFacts, ScaledLitersKeepTheirWholeValue) {
  // 1.13 liters x 100 in Single is exactly 113; in double it is 112.99999952,
  // whose whole part (used by the byte split) would be 112.
  const float liters = 1.13f;
  const float hundredths = liters * 100.0f;
  // Floats near 113 are about 0.000008 apart, so 112.99999952 rounds to 113 when the product is
  // stored as a float.
  EXPECT_EQ(hundredths, 113.0f);
  EXPECT_EQ(CInt(hundredths), 113);
  EXPECT_EQ(Fix(hundredths), 113.0);
  // Narrowing after a multiplication in double brings back the whole value. Without it, Fix in the
  // next check cuts off the .99999952 and is one too low.
  EXPECT_EQ(CSng(static_cast<double>(liters) * 100.0), 113.0f);
  EXPECT_EQ(Fix(static_cast<double>(liters) * 100.0), 112.0);
  // 64.5 ounces x 10 and 3.45 liters x 100 likewise.
  EXPECT_EQ(64.5f * 10.0f, 645.0f);
  EXPECT_EQ(Fix(3.45f * 100.0f), 345.0);
}

}  // namespace
}  // namespace qv
