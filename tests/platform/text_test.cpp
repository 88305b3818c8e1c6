/*
 * Checks the Basic-style string functions on byte strings: trimming, slicing, searching, case
 * mapping, building and character codes. Most groups keep their inputs and expected results in a
 * table whose rows googletest feeds one by one to a single test body through GetParam. Calls that
 * must fail stand in separate tests, where errorOf runs the call and hands back the error number
 * to compare. The tests share no state and can run in any order. Positions count from 1
 * throughout, and a position of 0 means nothing was found.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/error.h"
#include "support/error_of.h"

namespace qv {
namespace {

using test::errorOf;

// One input with its three expected results; the rows fill the fields by position, so their order
// must stay as declared.
struct TrimCase {
  std::string in, trim, ltrim, rtrim;
};

class TextTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TextTrim, RemovesBlanksOnly) {
  const auto& c = GetParam();
  EXPECT_EQ(Trim(c.in), c.trim);
  EXPECT_EQ(LTrim(c.in), c.ltrim);
  EXPECT_EQ(RTrim(c.in), c.rtrim);
}

// Only the space character counts as a blank: tabs and line breaks stay, and they protect the
// spaces on their inner side. The last row gives explicit lengths because a plain literal would be
// cut at its zero byte; the zero byte itself must survive trimming.
INSTANTIATE_TEST_SUITE_P(Cases, TextTrim,
                         ::testing::Values(TrimCase{"", "", "", ""},
                                           TrimCase{"   ", "", "", ""},
                                           TrimCase{"  Dark Roast ", "Dark Roast", "Dark Roast ", "  Dark Roast"},
                                           TrimCase{"\tx\t", "\tx\t", "\tx\t", "\tx\t"},
                                           TrimCase{" \n x \r ", "\n x \r", "\n x \r ", " \n x \r"},
                                           TrimCase{std::string(" \0 ", 3), std::string("\0", 1),
                                                    std::string("\0 ", 2), std::string(" \0", 2)}));

struct MidCase {
  std::string s;
  long start;
  long length;  // -1: the two-argument form
  std::string expected;
};

class TextMid : public ::testing::TestWithParam<MidCase> {};

TEST_P(TextMid, TakesOneBasedSlice) {
  const auto& c = GetParam();
  // A negative length in the table selects the two-argument form, so a row cannot test a negative
  // length as such; TextMidError does that.
  EXPECT_EQ(c.length < 0 ? Mid(c.s, c.start) : Mid(c.s, c.start, c.length), c.expected);
}

// "Kestrum" has 7 characters. Start 4 gives "trum", start 8 and beyond gives an empty string
// without an error, and a length past the end is cut: start 5 with length 10 gives "rum".
INSTANTIATE_TEST_SUITE_P(Cases, TextMid,
                         ::testing::Values(MidCase{"Kestrum", 1, -1, "Kestrum"},
                                           MidCase{"Kestrum", 4, -1, "trum"},
                                           MidCase{"Kestrum", 7, -1, "m"},
                                           MidCase{"Kestrum", 8, -1, ""},
                                           MidCase{"Kestrum", 100, -1, ""},
                                           MidCase{"Kestrum", 2, 3, "est"},
                                           MidCase{"Kestrum", 5, 10, "rum"},
                                           MidCase{"Kestrum", 3, 0, ""},
                                           MidCase{"Kestrum", 9, 2, ""},
                                           MidCase{"", 1, 1, ""}));

TEST(TextMidError, RejectsStartBelowOneAndNegativeLength) {
  EXPECT_EQ(errorOf([] { Mid("abc", 0); }), kErrInvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Mid("abc", -1, 2); }), kErrInvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Mid("abc", 1, -1); }), kErrInvalidProcedureCall);
  // The start is checked even when the text is empty and nothing could be taken.
  EXPECT_EQ(errorOf([] { Mid("", 0, 0); }), kErrInvalidProcedureCall);
}

struct LeftRightCase {
  std::string s;
  long n;
  std::string left, right;
};

class TextLeftRight : public ::testing::TestWithParam<LeftRightCase> {};

TEST_P(TextLeftRight, TakesEnds) {
  const auto& c = GetParam();
  EXPECT_EQ(Left(c.s, c.n), c.left);
  EXPECT_EQ(Right(c.s, c.n), c.right);
}

// A count beyond the length returns the whole text, so 9 on "ABCDE" gives the same as 5.
INSTANTIATE_TEST_SUITE_P(Cases, TextLeftRight,
                         ::testing::Values(LeftRightCase{"ABCDE", 0, "", ""},
                                           LeftRightCase{"ABCDE", 2, "AB", "DE"},
                                           LeftRightCase{"ABCDE", 5, "ABCDE", "ABCDE"},
                                           LeftRightCase{"ABCDE", 9, "ABCDE", "ABCDE"},
                                           LeftRightCase{"", 3, "", ""}));

TEST(TextLeftRightError, RejectNegativeCount) {
  EXPECT_EQ(errorOf([] { Left("abc", -1); }), kErrInvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Right("abc", -1); }), kErrInvalidProcedureCall);
}

struct InStrCase {
  long start;
  std::string hay, needle;
  long expected;
};

class TextInStr : public ::testing::TestWithParam<InStrCase> {};

TEST_P(TextInStr, FindsOneBasedPosition) {
  const auto& c = GetParam();
  EXPECT_EQ(InStr(c.start, c.hay, c.needle), c.expected);
  // The form without a start searches from 1, so it can be compared only with rows that start
  // there.
  if (c.start == 1) {
    EXPECT_EQ(InStr(c.hay, c.needle), c.expected);
  }
}

// Results count from the beginning of the text and not from the start position: "bc" in "abcabc"
// from 3 is found at 5. An empty needle is found at the start itself, up to one past the end (4
// for "abc"), and gives 0 beyond that.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextInStr,
    ::testing::Values(InStrCase{1, "012 Dark Roast.txt", ".txt", 15},
                      InStrCase{1, "abcabc", "bc", 2},
                      InStrCase{3, "abcabc", "bc", 5},
                      InStrCase{6, "abcabc", "bc", 0},
                      InStrCase{1, "abc", "B", 0},  // case-sensitive
                      InStrCase{1, "abc", "abcd", 0},
                      InStrCase{7, "abc", "a", 0},  // start past the end
                      InStrCase{1, "abc", "", 1},   // empty needle gives start
                      InStrCase{3, "abc", "", 3},
                      InStrCase{4, "abc", "", 4},
                      InStrCase{5, "abc", "", 0},
                      InStrCase{1, "", "", 0},  // empty text finds nothing
                      InStrCase{1, "", "a", 0},
                      InStrCase{1, "/ Coffee Number 012", "/ Coffee Number ", 1}));

TEST(TextInStrError, RejectsStartBelowOne) {
  EXPECT_EQ(errorOf([] { InStr(0, "abc", "a"); }), kErrInvalidProcedureCall);
}

TEST(TextCase, MapsAsciiAndWindows1252Letters) {
  EXPECT_EQ(UCase("Dark Roast 12!"), "DARK ROAST 12!");
  EXPECT_EQ(LCase("Dark Roast 12!"), "dark roast 12!");
  // Every byte: UCase maps the lower-case letters, LCase is its inverse on them.
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    const bool lowerAscii = b >= 'a' && b <= 'z';
    // In this range capitals lie 0x20 lower, so 0xE9 maps to 0xC9. 0xF7 is the division sign and
    // stays as it is.
    const bool lowerHigh = b >= 0xE0 && b <= 0xFE && b != 0xF7;
    // These letters break the 0x20 rule: three lie 0x10 above their capitals, as 0x9A above 0x8A,
    // and 0xFF maps to 0x9F.
    const bool lowerSpecial = b == 0x9A || b == 0x9C || b == 0x9E || b == 0xFF;
    const std::string s(1, static_cast<char>(b));
    // The cast keeps high bytes in 0 to 255; with a signed char they would turn negative and never
    // match c.
    const int up = static_cast<unsigned char>(UCase(s)[0]);
    if (lowerAscii || lowerHigh) {
      EXPECT_EQ(up, c - 0x20) << c;
    } else if (lowerSpecial) {
      EXPECT_EQ(up, c == 0xFF ? 0x9F : c - 0x10) << c;
    } else {
      EXPECT_EQ(up, c) << c;
    }
    // The way back is checked only for lower-case letters, since other bytes need not survive it:
    // "A" would come back as "a".
    if (lowerAscii || lowerHigh || lowerSpecial) {
      EXPECT_EQ(LCase(UCase(s)), s) << c;
    }
  }
  // Neither the division sign, the multiplication sign nor sharp s change case.
  EXPECT_EQ(UCase("\xF7\xD7\xDF"), "\xF7\xD7\xDF");
  EXPECT_EQ(LCase("\xF7\xD7\xDF"), "\xF7\xD7\xDF");
  EXPECT_EQ(UCase("caf\xE9 \x9A\x9C\x9E\xFF"), "CAF\xC9 \x8A\x8C\x8E\x9F");
  EXPECT_EQ(LCase("CAF\xC9 \x8A\x8C\x8E\x9F"), "caf\xE9 \x9A\x9C\x9E\xFF");
}

TEST(TextBuild, LenSpaceStringOf) {
  EXPECT_EQ(Len(""), 0);
  // The length is given explicitly so that the zero byte is part of the string; Len must count it
  // and not stop there.
  EXPECT_EQ(Len(std::string("a\0b", 3)), 3);
  EXPECT_EQ(Space(0), "");
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(StringOf(4, '.'), "....");
  EXPECT_EQ(StringOf(0, '.'), "");
  EXPECT_EQ(errorOf([] { Space(-1); }), kErrInvalidProcedureCall);
  EXPECT_EQ(errorOf([] { StringOf(-1, 'x'); }), kErrInvalidProcedureCall);
}

TEST(TextChrAsc, RoundTripEveryByte) {
  // Includes 0, which must give a string of one zero byte and not an empty one. The size is
  // asserted first because Asc raises an error on an empty string.
  for (int c = 0; c < 256; ++c) {
    const std::string s = Chr(c);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(Asc(s), c);
  }
  EXPECT_EQ(Asc("ABC"), 65);
  EXPECT_EQ(Asc("\xE9t\xE9"), 0xE9);  // a high byte reads unsigned
}

TEST(TextChrAsc, RejectOutOfRange) {
  // Chr accepts 0 to 255, so -1 and 256 are the nearest values outside. Asc needs at least one
  // character to read.
  EXPECT_EQ(errorOf([] { Chr(-1); }), kErrInvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Chr(256); }), kErrInvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Asc(""); }), kErrInvalidProcedureCall);
}

TEST(TextError, InvalidCallHasClassicDescription) {
  EXPECT_EQ(Error(kErrInvalidProcedureCall).description(), "Invalid procedure call or argument");
}

}  // namespace
}  // namespace qv
