/*
 * Checks the text file that the coffee variant of the writer prints from the staging record. The
 * tests fill the shared record, print it through file number 1 and compare whole lines or the text
 * from a value column. Some pulse values come from the editor's boxes instead of the record, so
 * those tests fill the fixture's boxes_ too. The caller opens and closes the file around the
 * print.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/text.h"
#include "staging/coffee_recipe_fixture.h"
#include "staging/tag_constants_file.h"
#include "support/error_of.h"

namespace qv {
namespace {

using qv::test::errorOf;

using stagingtest::joinLines;
using stagingtest::readBytes;
using stagingtest::splitLines;

class CoffeeTagFileWriter : public stagingtest::StagingTest {
 protected:
  // Prints the record and returns the file's lines.
  std::vector<std::string> print() {
    files_.open(1, path("out.txt"), OpenMode::Output);
    printTagConstantsFile(files_, modPellicor(), kCoffeeTagFile);
    files_.close(1);
    bytes_ = readBytes(path("out.txt"));
    return splitLines(bytes_);
  }

  std::string bytes_;
};

TEST_F(CoffeeTagFileWriter, PrintsTheHandWrittenFileByteForByte) {
  stagingtest::stageHouseBlend(modPellicor());
  print();
  const std::string expected = readBytes(stagingtest::houseBlendFixture());
  // Stops on an absent or empty expected file, which would otherwise show up as a confusing
  // mismatch.
  ASSERT_FALSE(expected.empty()) << stagingtest::houseBlendFixture();
  EXPECT_EQ(bytes_, expected);
  if (bytes_ != expected) {
    const auto got = splitLines(bytes_);
    const auto want = splitLines(expected);
    // Runs only after a mismatch, to name the lines that differ. The shorter length bounds it, so
    // surplus lines are reported only by the byte comparison above.
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
      EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
    }
  }
  // The fallback read the coffee editor's boxes.
  EXPECT_GT(viewReads_, 0);
}

TEST_F(CoffeeTagFileWriter, EveryValueLabelIsFiftyNineCharactersInBothUnits) {
  for (bool english : {true, false}) {
    for (int n = 1; n <= kTagFileLines; ++n) {
      const TagLine& spec = tagFileLineSpec(kCoffeeTagFile, n);
      if (spec.dots < 0 || n == 9) continue;
      const std::string label = tagLineLabel(spec, english);
      EXPECT_EQ(label.size(), 59u) << "line " << n;
      // The separator fills columns 57 to 59, which puts each value at column 60.
      EXPECT_EQ(label.substr(56), " = ") << "line " << n;
    }
  }
  EXPECT_EQ(tagLineLabel(tagFileLineSpec(kCoffeeTagFile, 9), true).size(), 50u);
}

TEST_F(CoffeeTagFileWriter, MetricPrintsLiterLabelsAndValues) {
  stagingtest::stageHouseBlend(modPellicor());
  modPellicor().Units = kUnitsMetric;
  const auto lines = print();
  ASSERT_EQ(lines.size(), 88u);
  EXPECT_EQ(lines[23], "Small Coffee Liters .................................... = 1.89");
  // A liter value prints in its shortest form, without being padded to two decimals.
  EXPECT_EQ(lines[31], "Medium Coffee Liters ................................... = 3.8");
  EXPECT_EQ(lines[38], "Large Coffee Liters .................................... = 5.68");
  EXPECT_EQ(Mid(lines[87], 60), "Metric");
  EXPECT_EQ(lines[81], "");  // the coffee file has no metric legend
}

TEST_F(CoffeeTagFileWriter, CentresTheNameBetweenTheBars) {
  struct Case {
    std::string name;
    std::string field;
  } cases[] = {
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO "},
      {"House Blend X", " House Blend X  "},
      {"", std::string(16, ' ')},
      {"  NO-NAME RIGHT ", "  NO-NAME RIGHT "},  // staged centred: printed as it is
  };
  for (const Case& c : cases) {
    // Sixteen places are shared out around the name, and an odd blank goes to the right: 13
    // characters leave 3 blanks, one before and two after.
    EXPECT_EQ(centredNameField(c.name), c.field) << c.name;
    modPellicor().RecipeName = c.name;
    const auto lines = print();
    EXPECT_EQ(lines[5], "Coffee Name Must Fit Within The 2 Bars Here ---> |" + c.field + "|");
    // 50 characters up to and including the first bar, 16 for the name and 1 for the closing bar.
    EXPECT_EQ(lines[5].size(), 67u);
  }
  // A name longer than the field comes back uncut.
  EXPECT_EQ(centredNameField("ABCDEFGHIJKLMNOPQ"), "ABCDEFGHIJKLMNOPQ");
}

TEST_F(CoffeeTagFileWriter, NumbersPrintAsTheirShortestText) {
  PellicorModule& m = modPellicor();
  m.Units = kUnitsEnglish;
  m.SmallOunces = 64;
  m.MediumOunces = 64.5f;
  // A single holds 0.2 only approximately, yet the file must say 0.2 and not its longer expansion.
  m.SmallGrindTime = 0.2f;
  m.LargeOunces = 0;
  m.SmallDripOut = 62;   // 12.4 counts
  m.MediumDripOut = 0;
  m.LargeDripOut = 122;  // 24.4 counts
  m.RecipeNumber = 2004;
  const auto lines = print();
  EXPECT_EQ(Mid(lines[23], 60), "64");
  EXPECT_EQ(Mid(lines[31], 60), "64.5");
  EXPECT_EQ(Mid(lines[53], 60), "0.2");
  EXPECT_EQ(Mid(lines[38], 60), "0");
  // The record holds seconds and the file holds five-second counts, so 62 prints as 12.4 without
  // rounding.
  EXPECT_EQ(Mid(lines[28], 60), "12.4");
  EXPECT_EQ(Mid(lines[36], 60), "0");
  EXPECT_EQ(Mid(lines[43], 60), "24.4");
  EXPECT_EQ(Mid(lines[8], 51), "2004");
  m.RecipeNumber = 0;
  // A recipe number has at least three digits, so zero is padded.
  EXPECT_EQ(Mid(print()[8], 51), "000");
}

TEST_F(CoffeeTagFileWriter, BatchSizePrintsNothingUntilSet) {
  const auto never = print();
  EXPECT_EQ(never[82], "Batch Size ............................................. = ");
  // The unset lock letter is a NUL character and goes into the file between the quotes as it is.
  EXPECT_EQ(never[66], "Lock the Tag Command.................................... = \"" + std::string(1, '\0') + "\"");
  modPellicor().BatchSize = -1;
  // -1 is a value that was set, so it prints, unlike the empty state.
  EXPECT_EQ(Mid(print()[82], 60), "-1");
  modPellicor().BatchSize = "3";  // as a loader leaves it
  EXPECT_EQ(Mid(print()[82], 60), "3");
  modPellicor().TagCommand = 4;
  modPellicor().LockLetter = " ";
  const auto lines = print();
  EXPECT_EQ(Mid(lines[71], 60), "4");
  EXPECT_EQ(Mid(lines[66], 60), "\" \"");
}

TEST_F(CoffeeTagFileWriter, PulseFallbackOnlyForSizesNeitherPulsedNorEasyPulse) {
  PellicorModule& m = modPellicor();
  // small: pre-infusion staged 30/60, but the boxes are what prints
  m.SmallPulseFirstOn = 30;
  m.SmallPulseOff = 60;
  boxes_["txtFSmallOnPreMin"] = "1";
  boxes_["txtFSmallOnPreSec"] = "30";
  boxes_["txtSmallOffPreSec"] = "05";
  // medium: easy pulse of 512 s, remaining-on 0: the staged values print
  const PulseValues easy = packEasyPulse(512);
  m.MediumPulseFirstOn = easy.firstOn;
  m.MediumPulseOff = easy.off;
  m.MediumPulseLastOn = easy.lastOn;
  // Must not appear in the file, because the medium size does not use the fallback.
  boxes_["txtFMedOnPreSec"] = "99";
  // large: pulse brew
  m.LargePulseFirstOn = 10;
  m.LargePulseOff = 20;
  m.LargePulseLastOn = 15;
  const auto lines = print();
  // One minute and 30 seconds from the boxes: 60 + 30, not the staged 30.
  EXPECT_EQ(Mid(lines[25], 60), "90");
  EXPECT_EQ(Mid(lines[26], 60), "5");
  EXPECT_EQ(Mid(lines[27], 60), "0");
  EXPECT_EQ(Mid(lines[33], 60), "255");
  EXPECT_EQ(Mid(lines[34], 60), "242");
  EXPECT_EQ(Mid(lines[35], 60), "0");
  EXPECT_EQ(Mid(lines[40], 60), "10");
  EXPECT_EQ(Mid(lines[41], 60), "20");
  EXPECT_EQ(Mid(lines[42], 60), "15");
}

TEST_F(CoffeeTagFileWriter, ABoxThatIsNotANumberFailsThePrint) {
  boxes_["txtFSmallOnPreSec"] = "abc";
  files_.open(1, path("out.txt"), OpenMode::Output);
  EXPECT_EQ(errorOf([&] { printTagConstantsFile(files_, modPellicor(), kCoffeeTagFile); }), kErrTypeMismatch);
  // A blank box reads 0.
  boxes_["txtFSmallOnPreSec"] = "";
  // The failed print left number 1 open, and print() opens it again.
  files_.close(1);
  EXPECT_EQ(Mid(print()[25], 60), "0");
}

TEST_F(CoffeeTagFileWriter, NeedsFileOneOpen) {
  // The writer does not open the file itself; without an open number 1 the error reaches the
  // caller.
  EXPECT_EQ(errorOf([&] { printTagConstantsFile(files_, modPellicor(), kCoffeeTagFile); }), kErrBadFileNameOrNumber);
}

}  // namespace
}  // namespace qv
