// The constants card's variant of the tag-constants file: what its writer prints and
// what its reader takes back, without the settings window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/number.h"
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

// The card as the capture stages the window's design values, with some lines made
// distinct so that a value landing on the wrong line shows.
void stageCard(PellicorModule& m) {
  m.TagCommand = kTagCommandRecipe;
  m.Units = kUnitsEnglish;
  m.RecipeNumber = 9999;
  m.RecipeName = " Constants Card ";
  m.LockLetter = " ";
  m.SmallOunces = 2075;       // 207.5 degrees
  m.SmallBypass = 2;
  m.SmallPulseFirstOn = 40;
  m.SmallPulseOff = 15;
  m.SmallPulseLastOn = 25;
  m.SmallDripOut = 35;        // undivided: no 5-second counts on the card
  m.LargeOunces = 42.5f;      // idle time 4.25 hours
  m.LargeBypass = 720;        // sanitation 72 hours
  m.SmallGrindTime = 123;
  m.SettingsFlags = 0x69;
  m.SettingsFlags2 = 0x03;
  // The two grind times carry the flag bytes in tenths: 0x69 is 105, hence 10.5, and 0x03 gives
  // 0.3.
  m.MediumGrindTime = 10.5f;
  m.LargeGrindTime = 0.3f;
  // Dilution values left by an iced editor never reach the card.
  m.FullDilutionOuncesLow = 77;
  m.FullDilutionDelay = 60;
  m.HalfDilutionDelay = 30;
}

// Runs the settings variant of writer and reader over the shared record. Both work on file number
// 1, so a printed file has to be closed before it can be read back.
class SettingsTagFile : public stagingtest::StagingTest {
 protected:
  std::vector<std::string> print() {
    files_.open(1, path("card.txt"), OpenMode::Output);
    printTagConstantsFile(files_, modPellicor(), kSettingsTagFile);
    files_.close(1);
    return splitLines(readBytes(path("card.txt")));
  }

  // Opens the file but does not close it, because closing number 1 is the reader's part, on
  // success and on failure alike.
  void read(const std::vector<std::string>& lines) {
    writeBytes(path("in.txt"), joinLines(lines));
    files_.open(1, path("in.txt"), OpenMode::Input);
    readTagConstantsFile(files_, modPellicor(), kSettingsTagReader);
  }
};

TEST_F(SettingsTagFile, PrintsTheCardLinesWithOunceLabelsWhateverTheUnits) {
  PellicorModule& m = modPellicor();
  stageCard(m);
  m.Units = kUnitsMetric;  // another window left it so
  const auto lines = print();
  ASSERT_EQ(lines.size(), 88u);
  EXPECT_EQ(lines[1], " file for Sending constants to RFID tag");
  EXPECT_EQ(lines[5], "Coffee Name Must Fit Within The 2 Bars Here ---> | Constants Card |");
  EXPECT_EQ(Mid(lines[8], 51), "9999");
  const std::vector<std::pair<int, std::string>> values = {
      {24, "Small Coffee Ounces .................................... = 2075"},
      {25, "Small Coffee Bypass % .................................. = 2"},
      {26, "Small Coffee Pulse Brew Initial On Time ................ = 40"},
      {27, "Small Coffee Pulse Brew Off Time ....................... = 15"},
      {28, "Small Coffee Pulse Brew Remaining On Time .............. = 25"},
      {29, "Small Coffee Drip Out Time ( 5 Second Increments ) ..... = 35"},
      {32, "Medium Coffee Ounces ................................... = 0"},
      {37, "Medium Coffee Drip Out Time ( 5 Second Increments ) .... = 0"},
      {39, "Half Batch Dilution Ounces ............................. = 42.5"},
      {40, "Large Coffee Bypass % .................................. = 720"},
      {41, "Large Coffee Pulse Brew Initial On Time ................ = 0"},
      {42, "Full Dilution Ounces Low Byte .......................... = 0"},
      {43, "Full Batch Dilution Delay Time ( 5 Second Increments ).. = 0"},
      {44, "Half Batch Dilution Delay Time ( 5 Second Increments ).. = 0"},
      {54, "Small Grind Time ....................................... = 123"},
      {57, "Medium Grind Time ...................................... = 10.5"},
      {60, "Large Grind Time ....................................... = 0.3"},
      {67, "Lock the Tag Command.................................... = \" \""},
      {68, "  If the letter between the 2 quote marks is an L ( upper case )"},
      {82, "        7 = Write Metric Coffee / Grinder Constants Into Tag"},
      {88, "Units .................................................. = Metric"},
  };
  // The table counts lines from 1 as the file layout does, while the vector starts at 0.
  for (const auto& [n, text] : values) EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)], text) << "line " << n;
}

TEST_F(SettingsTagFile, EveryValueLabelIsFiftyNineCharacters) {
  for (bool english : {true, false})
    for (int n = 1; n <= kTagFileLines; ++n) {
      const TagLine& spec = tagFileLineSpec(kSettingsTagFile, n);
      if (spec.dots < 0 || n == 9) continue;
      // Values start at column 60. A label of any other length would shift the value against the
      // columns the reader cuts out.
      EXPECT_EQ(tagLineLabel(spec, english).size(), 59u) << "line " << n;
    }
}

TEST_F(SettingsTagFile, ReadsTheCardIntoItsTagBytes) {
  PellicorModule& m = modPellicor();
  stageCard(m);
  auto lines = print();
  // What only a hand-edited file could hold: the reader must not take these.
  auto setValue = [&](int n, const std::string& v) {
    auto& line = lines[static_cast<std::size_t>(n - 1)];
    // Keeps the 59-character label and replaces everything after it, so the line still looks like
    // one the writer printed.
    line = Left(line, 59) + v;
  };
  setValue(26, "40.5");  // rounded, halves to even: 40
  setValue(28, "25.9");  // whole part: 25
  setValue(32, "64");
  setValue(33, "20");
  setValue(37, "12");
  setValue(39, "42.9");  // whole part: 42
  setValue(42, "9");
  setValue(43, "9");
  setValue(44, "9");
  setValue(54, "7");
  setValue(55, "8");
  setValue(58, "8");
  setValue(61, "8");
  setValue(88, "Metric");
  // Clears what stageCard put in the record, so the values below must come from the file. English
  // is set to show that the file's Metric replaces it.
  resetPellicorModule();
  m.Units = kUnitsEnglish;
  read(lines);

  EXPECT_EQ(statusLines_, std::vector<std::string>{"frmAdditionalSettings: Writing Constants"});
  EXPECT_FALSE(files_.isOpen(1));
  EXPECT_EQ(m.RecipeName, " Constants Card ");
  // 9999 = 39 * 256 + 15.
  EXPECT_EQ(m.RecipeNumberHigh, 39);
  EXPECT_EQ(m.RecipeNumberLow, 15);
  // Volume bytes from the ounce slots although the file names metric units.
  EXPECT_EQ(m.Units, kUnitsMetric);
  // 2075 = 8 * 256 + 27. The ounce slot already holds tenths on this card, so no further factor of
  // ten is applied.
  EXPECT_EQ(m.SmallVolumeHigh, 8);
  EXPECT_EQ(m.SmallVolumeLow, 27);
  EXPECT_EQ(m.MediumVolumeLow, 0);
  EXPECT_EQ(m.MediumBypass, 0);
  EXPECT_EQ(m.MediumDripOut, 0);
  EXPECT_EQ(m.LargeVolumeHigh, 0);
  // The idle time was staged as 42.5 and edited to 42.9; only the whole part reaches the low byte.
  EXPECT_EQ(m.LargeVolumeLow, 42);
  EXPECT_EQ(m.SmallPulseFirstOn, 40);
  EXPECT_EQ(m.SmallPulseLastOn, 25);
  EXPECT_EQ(m.SmallDripOut, 35);
  // The sanitation time does not fit one byte and is split: 720 = 2 * 256 + 208.
  EXPECT_EQ(m.LargeBypassHigh, 2);
  EXPECT_EQ(m.LargeBypassLow, 208);
  EXPECT_EQ(m.LargePulseOff, 0);
  EXPECT_EQ(m.LargePulseLastOn, 0);
  EXPECT_EQ(m.LargeDripOut, 0);
  EXPECT_EQ(m.SmallGrindHigh, 0);
  EXPECT_EQ(m.SmallGrindLow, 12);
  EXPECT_EQ(m.SmallRunOn, 0);
  EXPECT_EQ(m.MediumRunOn, 0);
  EXPECT_EQ(m.LargeRunOn, 0);
  EXPECT_EQ(m.MediumGrindLow, 0x69);
  EXPECT_EQ(m.LargeGrindLow, 0x03);
  EXPECT_EQ(m.SavedTagCommand, 1);
  EXPECT_EQ(m.SmallLiters, 0.0f) << "the card sets no liters";

  // Together with 40.5 giving 40, this shows rounding to the even neighbour: 41.5 goes up to 42,
  // where plain truncation would give 41.
  setValue(26, "41.5");
  read(lines);
  EXPECT_EQ(m.SmallPulseFirstOn, 42);
}

TEST_F(SettingsTagFile, EveryFlagByteComesBackThroughItsTenths) {
  PellicorModule& m = modPellicor();
  // A flag byte travels as a decimal text, for instance 255 as 25.5, and must return without
  // losing a unit. Each possible byte is tried, since a tenth such as 0.3 has no exact binary form
  // and a truncated product could come out one too low.
  for (int v = 0; v <= 255; ++v) {
    // The read stores its results in the record that was printed, so the card is staged afresh for
    // each value.
    stageCard(m);
    m.MediumGrindTime = CSng(v / 10.0);
    m.LargeGrindTime = CSng(v / 10.0);
    read(print());
    ASSERT_EQ(m.MediumGrindLow, v);
    ASSERT_EQ(m.LargeGrindLow, v);
    // A byte value must stay in the low half; anything in the high byte would mean the tenths were
    // scaled wrongly.
    ASSERT_EQ(m.MediumGrindHigh, 0);
    ASSERT_EQ(m.LargeGrindHigh, 0);
  }
}

TEST_F(SettingsTagFile, AFileThatIsNoCardStopsTheRead) {
  stageCard(modPellicor());
  auto lines = print();
  lines[59] = "Large Grind Time...";
  try {
    read(lines);
    // Without this a read that throws nothing would skip the catch block and the error number
    // would go unchecked.
    ADD_FAILURE() << "read succeeded";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kErrNotARecipeFile);
  }
  // A refused file must also give number 1 back, or the next open on it would find it in use.
  EXPECT_FALSE(files_.isOpen(1));
}

}  // namespace
}  // namespace qv
