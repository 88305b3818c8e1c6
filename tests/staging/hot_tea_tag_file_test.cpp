// The hot-tea recipe's tag-constants file: its writer against a hand-written file,
// and its reader, which takes every grind value as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "staging/coffee_recipe_fixture.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {
namespace {

using stagingtest::joinLines;
using stagingtest::readBytes;
using stagingtest::splitLines;
using stagingtest::writeBytes;

std::filesystem::path hotTeaFixture() {
  return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "hot_tea_preset.txt";
}

// The preset recipe: Half in pre-infusion from the editor's boxes (0:20 on, 0:10
// off), Full in pulse brew, both drip-outs 1:15; the large volume and bypass from
// Full as the capture leaves them; the brew-button markers, button B chosen in the
// editor but not yet staged.
void stageHotTea(PellicorModule& m) {
  m.TagCommand = kTagCommandRecipe;
  m.Units = kUnitsEnglish;
  m.RecipeNumber = 2004;
  m.RecipeName = "    HOT TEA     ";
  m.LockLetter = " ";
  m.SmallOunces = 64;
  m.SmallLiters = 1.89f;
  m.SmallDripOut = 75;
  m.MediumOunces = 128;
  m.MediumLiters = 3.78f;
  m.MediumBypass = 10;
  m.MediumPulseFirstOn = 30;
  m.MediumPulseOff = 15;
  m.MediumPulseLastOn = 15;
  m.MediumDripOut = 75;
  m.LargeOunces = 128;
  m.LargeLiters = 3.78f;
  m.LargeBypass = 10;
  m.SmallGrindTime = kBrewButtonSmallGrindMarker;
  m.MediumGrindTime = kBrewButtonMediumGrindMarker;
  m.LargeGrindTime = kBrewButtonNone;
}

class HotTeaTagFile : public stagingtest::StagingTest {
 protected:
  std::vector<std::string> print() {
    files_.open(1, path("out.txt"), OpenMode::Output);
    printTagConstantsFile(files_, modPellicor(), kHotTeaTagFile);
    files_.close(1);
    bytes_ = readBytes(path("out.txt"));
    return splitLines(bytes_);
  }
  void read(const std::vector<std::string>& lines) {
    writeBytes(path("in.txt"), joinLines(lines));
    files_.open(1, path("in.txt"), OpenMode::Input);
    readTagConstantsFile(files_, modPellicor(), kHotTeaTagReader);
  }
  std::string bytes_;
};

TEST_F(HotTeaTagFile, PrintsTheHandWrittenFileByteForByte) {
  stageHotTea(modPellicor());
  hotTea_.chkBrewB.setValue(true);
  print();
  const std::string expected = readBytes(hotTeaFixture());
  ASSERT_FALSE(expected.empty()) << hotTeaFixture();
  EXPECT_EQ(bytes_, expected);
  if (bytes_ != expected) {
    const auto got = splitLines(bytes_);
    const auto want = splitLines(expected);
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  }
  // The Half column's fallback and the brew button read the hot-tea editor.
  EXPECT_GT(hotTeaViewReads_, 0);
  EXPECT_EQ(modPellicor().LargeGrindTime, kBrewButtonB);
}

TEST_F(HotTeaTagFile, ReadsTheGrindValuesAsWrittenWhateverAGateBoxWouldSay) {
  PellicorModule& m = modPellicor();
  // A two-batch reader would scale the markers while its gate box is enabled; the
  // hot-tea one never asks.
  m.LargeRunOn = 12;
  read(splitLines(readBytes(hotTeaFixture())));

  EXPECT_FALSE(files_.isOpen(1));
  EXPECT_EQ(statusLines_, std::vector<std::string>{"frmHotTeaRecipe: Writing Recipe"});
  EXPECT_EQ(m.RecipeName, "    HOT TEA     ");
  EXPECT_EQ(m.RecipeNumber, 2004);
  EXPECT_EQ(m.RecipeNumberHigh, 7);
  EXPECT_EQ(m.RecipeNumberLow, 212);
  // The frame's grinder bytes: 0, 12, 0 / 0, 34, 0 / 0, 11, 0.
  EXPECT_EQ((std::vector<int>{m.SmallGrindHigh, m.SmallGrindLow, m.SmallRunOn, m.MediumGrindHigh, m.MediumGrindLow,
                              m.MediumRunOn, m.LargeGrindHigh, m.LargeGrindLow, m.LargeRunOn}),
            (std::vector<int>{0, 12, 0, 0, 34, 0, 0, 11, 0}));
  // The third batch repeats Full.
  EXPECT_EQ((PulseValues{m.SmallPulseFirstOn, m.SmallPulseOff, m.SmallPulseLastOn}), (PulseValues{20, 10, 0}));
  EXPECT_EQ((PulseValues{m.LargePulseFirstOn, m.LargePulseOff, m.LargePulseLastOn}), (PulseValues{30, 15, 15}));
  EXPECT_EQ(m.LargeBypass, 10);
  EXPECT_EQ(m.LargeDripOut, 15);
  EXPECT_EQ(m.MediumVolumeHigh, 5);  // 1280 tenths
  EXPECT_EQ(m.MediumVolumeLow, 0);
  EXPECT_EQ(m.LargeVolumeHigh, 5);
  EXPECT_EQ(m.LargeVolumeLow, 0);
  EXPECT_EQ(m.TagCommand, 1);
}

TEST_F(HotTeaTagFile, PrintedThenReadGivesBackADedicatedFunnelTagPerBatch) {
  PellicorModule& m = modPellicor();
  for (int batch : {kBatchNone, kBatchSmall, kBatchMedium}) {
    stageHotTea(m);
    m.TagCommand = kTagCommandDedicatedFunnel;
    m.BatchSize = Variant(batch);
    m.LockLetter = "L";
    read(print());
    EXPECT_EQ(m.TagCommand, batch * 64 + 4) << batch;
    EXPECT_EQ(m.SavedTagCommand, 4);
    EXPECT_EQ(m.LockByte, 76);
  }
}

}  // namespace
}  // namespace qv
