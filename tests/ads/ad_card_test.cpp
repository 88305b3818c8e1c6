// The ad card's frame and the fix that keeps a screen from summing to 0.
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_card.h"
#include "staging/ad_staging.h"
#include "staging/pellicor.h"
#include "ads/ad_fixture.h"

namespace qv {
namespace {

using test::centredSlot;

// The parentheses matter: with braces this would be a two-character string, the code 16 and a
// blank, instead of sixteen blanks.
const std::string kBlank16(16, ' ');
const std::string kFix(1, kScreenFixChar);

struct PairCase {
  const char* what;
  std::string first, second;
  // Decides what happens to a pair holding a blank line: Guarded leaves it as it is, Unguarded
  // lets the sum rule apply to it.
  ScreenGuard guard;
  std::string wantFirst, wantSecond;
};

// COFFEE over 8, both centred, sums to 1280: 0 modulo 256.
const std::string kCoffee = centredSlot("COFFEE");
const std::string kEight = centredSlot("8");

class ScreenSumFixPairs : public ::testing::TestWithParam<PairCase> {};

// The fix edits its arguments in place, so it gets copies of the case's lines. Comparing both full
// lines shows which blank changed and that nothing else moved.
TEST_P(ScreenSumFixPairs, ChangesAtMostOneBlank) {
  const PairCase& c = GetParam();
  FixedString<16> first = c.first;
  FixedString<16> second = c.second;
  ScreenSumFix(first, second, c.guard);
  EXPECT_EQ(first.str(), c.wantFirst) << c.what;
  EXPECT_EQ(second.str(), c.wantSecond) << c.what;
}

// Two blank lines sum to 32 * 32 = 1024, which is 0 modulo 256, so in the first two cases only the
// guard decides. HELLO over WORLD sums to 1468, or 188 modulo 256, and needs no fix even
// unguarded.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenSumFixPairs,
    ::testing::Values(
        PairCase{"guarded pair with a blank line is left alone", kBlank16, kBlank16, ScreenGuard::Guarded, kBlank16,
                 kBlank16},
        PairCase{"unguarded pair with blank lines is fixed in line 1", kBlank16, kBlank16, ScreenGuard::Unguarded,
                 kFix + std::string(15, ' '), kBlank16},
        PairCase{"sum 0 fixed in the first blank of line 1", kCoffee, kEight, ScreenGuard::Guarded,
                 kFix + kCoffee.substr(1), kEight},
        // 16 A's sum to 16; "A AAAAAAAAAAAAAB" to 240.
        PairCase{"sum 0 with no blank in line 1: line 2's first blank", std::string(16, 'A'), "A AAAAAAAAAAAAAB",
                 ScreenGuard::Guarded, std::string(16, 'A'), "A" + kFix + "AAAAAAAAAAAAAB"},
        PairCase{"sum 0 with no blank anywhere: nothing to change", std::string(16, 'A'), "AAAAAAAAAAAAAAA!",
                 ScreenGuard::Guarded, std::string(16, 'A'), "AAAAAAAAAAAAAAA!"},
        PairCase{"a sum other than 0 is left alone", centredSlot("HELLO"), centredSlot("WORLD"),
                 ScreenGuard::Unguarded, centredSlot("HELLO"), centredSlot("WORLD")}));

// Sixteen blanks sum to 512, 0 modulo 256. Turning one blank (32) into the fix character (160)
// gives 640, or 128 modulo 256.
TEST(ScreenSumFixLine, ABlankLineSumsToZeroAndGetsTheFix) {
  FixedString<16> blank = kBlank16;
  ScreenSumFix(blank);
  EXPECT_EQ(blank.str(), kFix + std::string(15, ' '));

  FixedString<16> service = "\\\\800-555-1212//";  // sums to 0x49A: never 0 modulo 256
  ScreenSumFix(service);
  EXPECT_EQ(service.str(), "\\\\800-555-1212//");
}

// The lists say which lines are summed together and under which guard, so the same blank line can
// come out changed or untouched depending on its place.
TEST(ScreenSumFixLists, PositionOneFixesItsPairsAndTheLoneFifthLine) {
  AdLineArray lines;
  for (int k = 1; k <= 10; ++k) lines(k) = kBlank16;
  lines(1) = kCoffee;
  lines(2) = kEight;
  applyScreenFixes(lines, kPosition1Fixes);
  EXPECT_EQ(lines(1).str(), kFix + kCoffee.substr(1));
  EXPECT_EQ(lines(3).str(), kBlank16) << "screen 2 is guarded";
  EXPECT_EQ(lines(5).str(), kFix + std::string(15, ' ')) << "line 5 alone";
  EXPECT_EQ(lines(6).str(), kBlank16);

  AdLineArray resend;
  for (int k = 1; k <= 10; ++k) resend(k) = kBlank16;
  applyScreenFixes(resend, kPosition2ResendFixes);
  // Pair 5-6 fixes line 5; line 6 alone then fixes itself; 7-8 and 9-10 are unguarded.
  for (int k : {5, 6, 7, 9}) EXPECT_EQ(resend(k).str(), kFix + std::string(15, ' ')) << k;
  for (int k : {8, 10}) EXPECT_EQ(resend(k).str(), kBlank16) << k;
}

// Builds the string code by code because a C string literal would end at its first zero, and the
// frame's tail starts with two.
std::string bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s.push_back(static_cast<char>(c));
  return s;
}

TEST(AdCardFrame, TwoBatchAdAtPositionOneByteForByte) {
  PellicorModule m;
  m.AdLine(1) = centredSlot("HELLO");
  m.AdLine(2) = centredSlot("WORLD");
  m.AdLine(3) = kBlank16;
  m.AdLine(4) = kBlank16;
  m.AdLine(5) = serviceNumberLine("800", "555", "1212");
  m.LockByte = 0;

  // The checksum brings the whole frame, carriage return included, to 0 modulo 256. The other
  // bytes sum to 3452, which leaves 124, so the checksum is 256 - 124 = 132.
  const std::string frame = AdCardFrame(m, CardPosition::First);
  const std::string want = std::string("A") + bytes({5}) + "     HELLO      " + "     WORLD      " + std::string(32, ' ') +
                           "\\\\800-555-1212//" + bytes({0, 0, 132, 13});
  EXPECT_EQ(frame, want);
  unsigned sum = 0;
  for (char c : frame) sum += static_cast<unsigned char>(c);
  EXPECT_EQ(sum % 256, 0u);

  // The pieces must join back to the frame with nothing lost, embedded zeros included. Pieces 2 to
  // 6 are the five lines and piece 10 is the closing carriage return.
  const auto outputs = adCardOutputs(frame);
  std::string joined;
  for (const std::string& piece : outputs) joined += piece;
  EXPECT_EQ(joined, frame);
  EXPECT_EQ(outputs[2], "     HELLO      ");
  EXPECT_EQ(outputs[6], "\\\\800-555-1212//");
  EXPECT_EQ(outputs[10], "\r");
}

TEST(AdCardFrame, PositionTwoCarriesLinesSixToTenUnderCommandSix) {
  PellicorModule m;  // lines never assigned hold NULs, and go out as NULs
  m.AdLine(6) = centredSlot("SIX");
  m.AdLine(10) = centredSlot("TEN");
  m.LockByte = kLockByteOn;
  // This is 134, yet the frames below carry 6 and 5: the command byte follows the position passed
  // in, not this field.
  m.TagCommand = static_cast<std::int16_t>(2 * 64 + 6);  // batch bits never reach an ad card

  const FrameBody body = AdCardBody(m.AdLine, CardPosition::Second);
  EXPECT_EQ(std::string(body.begin(), body.begin() + 16), centredSlot("SIX"));
  EXPECT_EQ(std::string(body.begin() + 16, body.begin() + 64), std::string(48, '\0'));
  EXPECT_EQ(std::string(body.begin() + 64, body.begin() + 80), centredSlot("TEN"));
  EXPECT_EQ(body[80], 0);

  // The letter and the command come before the body, so its closing zero lands at index 82 and the
  // lock byte follows at 83.
  const std::string frame = AdCardFrame(m, CardPosition::Second);
  ASSERT_EQ(frame.size(), kWriteFrameSize);
  EXPECT_EQ(static_cast<unsigned char>(frame[1]), 6);
  EXPECT_EQ(static_cast<unsigned char>(frame[83]), kLockByteOn);
  EXPECT_EQ(static_cast<unsigned char>(AdCardFrame(m, CardPosition::First)[1]), 5);
}

}  // namespace
}  // namespace qv
