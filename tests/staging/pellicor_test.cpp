/*
 * Pins down the single staging record that the program shares through modPellicor() and the small
 * functions that pack its values into tag bytes. The record tests look at its zeroed state, its
 * fixed-length texts and the two routes to a batch's fields. The remaining tests pass plain
 * numbers to the packing functions and need no record, so they use no fixture.
 */
#include "staging/pellicor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error.h"
#include "support/error_of.h"

namespace qv {
namespace {

using qv::test::errorOf;

// The record outlives a single test, so it is reset on both sides: a test starts from zero and
// leaves nothing for the next suite.
class PellicorModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { resetPellicorModule(); }
  void TearDown() override { resetPellicorModule(); }
};

TEST_F(PellicorModuleTest, StartsZeroedWithNulFixedTextsAndEmptyBatch) {
  const PellicorModule& m = modPellicor();
  EXPECT_EQ(m.TagCommand, 0);
  EXPECT_EQ(m.RecipeName, "");
  // Six NUL characters are neither units text, so a fresh record answers no to both the English
  // and the metric question.
  EXPECT_EQ(m.Units.str(), std::string(6, '\0'));
  EXPECT_FALSE(m.unitsEnglish());
  EXPECT_FALSE(m.Units == kUnitsMetric);
  EXPECT_EQ(m.LockLetter.str(), std::string(1, '\0'));
  EXPECT_EQ(lockByteFor(m.LockLetter), 0);
  EXPECT_EQ(m.AdName.str(), std::string(16, '\0'));
  EXPECT_EQ(m.AdLine(10).str(), std::string(16, '\0'));
  EXPECT_TRUE(m.BatchSize.isEmpty());
  EXPECT_EQ(m.SmallOunces, 0.0f);
  EXPECT_EQ(m.LargeBypassLow, 0);
}

TEST_F(PellicorModuleTest, OneRecordForTheWholeProgramUntilReset) {
  modPellicor().RecipeNumber = 12;
  modPellicor().BatchSize = 2;
  EXPECT_EQ(&modPellicor(), &modPellicor());
  EXPECT_EQ(modPellicor().RecipeNumber, 12);
  resetPellicorModule();
  EXPECT_EQ(modPellicor().RecipeNumber, 0);
  // Reset brings back the unset state, which is distinct from a batch size of 0.
  EXPECT_TRUE(modPellicor().BatchSize.isEmpty());
}

TEST_F(PellicorModuleTest, BatchViewReachesTheNamedFields) {
  PellicorModule& m = modPellicor();
  m.batch(BatchSlot::Medium).PulseOff = 40;
  m.batch(BatchSlot::Large).GrindLow = 97;
  // The other direction: written by name, read through the const view.
  m.SmallRunOn = 10;
  EXPECT_EQ(m.MediumPulseOff, 40);
  EXPECT_EQ(m.LargeGrindLow, 97);
  EXPECT_EQ(static_cast<const PellicorModule&>(m).batch(BatchSlot::Small).RunOn, 10);
}

TEST_F(PellicorModuleTest, AdLinesAreSixteenCharactersNumberedOneToTen) {
  PellicorModule& m = modPellicor();
  // Twenty letters are cut to sixteen, while a short text is filled up with blanks.
  m.AdLine(1) = "ABCDEFGHIJKLMNOPQRST";
  m.AdLine(10) = "abc";
  EXPECT_EQ(m.AdLine(1).str(), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(m.AdLine(10).str(), "abc" + std::string(13, ' '));
  for (int k : {0, 11}) {
    EXPECT_EQ(errorOf([&] { m.AdLine(k); }), 9) << k;
  }
}

TEST(LockByte, OnlyUpperCaseLLocks) {
  EXPECT_EQ(lockByteFor("L"), 76);
  EXPECT_EQ(lockByteFor("l"), 0);
  EXPECT_EQ(lockByteFor(" "), 0);
  EXPECT_EQ(lockByteFor(std::string(1, '\0')), 0);
}

TEST(EasyPulse, PacksBits8To11IntoTheOffValue) {
  EXPECT_EQ(packEasyPulse(150), (PulseValues{255, 240, 150}));
  // 600 = 2 * 256 + 88, so the off value is 240 + 2 and the remaining-on value is 88.
  EXPECT_EQ(packEasyPulse(600), (PulseValues{255, 242, 88}));
  EXPECT_EQ(packEasyPulse(256), (PulseValues{255, 241, 0}));
  // 4095 is the largest time the twelve bits hold: 15 * 256 + 255.
  for (int n : {150, 256, 600, 4095}) {
    const PulseValues p = packEasyPulse(n);
    EXPECT_EQ(easyPulseSeconds(p.off, p.lastOn), n);
  }
}

TEST(BrewMode, FirstOn255WinsThenLastOnThenFirstOn) {
  struct Case {
    PulseValues pulse;
    BrewMode mode;
  } cases[] = {
      {{255, 241, 0}, BrewMode::EasyPulse},  // 256 s: remaining-on 0, still easy pulse
      {{255, 242, 88}, BrewMode::EasyPulse},
      {{10, 20, 15}, BrewMode::PulseBrew},
      {{0, 0, 15}, BrewMode::PulseBrew},
      {{30, 60, 0}, BrewMode::PreInfusion},
      {{0, 60, 0}, BrewMode::Plain},
      {{0, 0, 0}, BrewMode::Plain},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(brewModeOf(c.pulse), c.mode) << c.pulse.firstOn << " " << c.pulse.off << " " << c.pulse.lastOn;
  }
}

TEST(CommandByte, BatchInTheTopTwoBits) {
  EXPECT_EQ(commandWithBatch(Variant(), 1), 1);  // never set counts as 0
  EXPECT_EQ(commandWithBatch(Variant(0), 1), 1);
  // Batch 1 adds 64 to the command: 64 + 4 = 68. Batches 2 and 3 add 128 and 192.
  EXPECT_EQ(commandWithBatch(Variant(1), 4), 68);
  EXPECT_EQ(commandWithBatch(Variant(2), 4), 132);
  EXPECT_EQ(commandWithBatch(Variant(3), 4), 196);
  // Nothing chosen yet, or a batch no tag has: no batch bits, never a command that fits no byte.
  EXPECT_EQ(commandWithBatch(Variant(-1), 1), 1);
  EXPECT_EQ(commandWithBatch(Variant(-1), 4), 4);
  EXPECT_EQ(commandWithBatch(Variant("2"), 4), 132);  // a loader leaves the text of line 83
  EXPECT_EQ(errorOf([&] { commandWithBatch(Variant("x"), 4); }), kErrTypeMismatch);
  EXPECT_EQ(commandWithBatch(Variant(600), 4), 4);
  // A fraction is not rounded to a neighbouring batch; it counts as no batch.
  EXPECT_EQ(commandWithBatch(Variant(2.5), 4), 4);
}

}  // namespace
}  // namespace qv
