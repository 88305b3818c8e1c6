/*
 * Checks how a tag-constants text file becomes the bytes staged for the tag, using the coffee
 * variant of the reader. Most tests start from the 88 lines of the house blend file, change a line
 * or cut the file short, write it out and read it into the shared record. The reader is handed an
 * open file number 1 and closes it whether the read succeeds or the file is refused. A smaller
 * group calls the conversion functions directly, and the last test goes through the program's own
 * file table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/coffee_recipe_fixture.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"
#include "support/error_of.h"

namespace qv {
namespace {

using qv::test::errorOf;

using stagingtest::joinLines;
using stagingtest::readBytes;
using stagingtest::splitLines;
using stagingtest::writeBytes;

// Holds the file as editable lines. A test changes lines_ and calls read(), which may be repeated
// because each read leaves file number 1 closed.
class CoffeeTagFileReader : public stagingtest::StagingTest {
 protected:
  void SetUp() override {
    StagingTest::SetUp();
    lines_ = splitLines(readBytes(stagingtest::houseBlendFixture()));
    // The helpers index lines_ without a bounds check. A fatal failure here keeps the test body
    // from running on a file of another length.
    ASSERT_EQ(lines_.size(), 88u);
  }

  // Replaces the value of line n (from column 60).
  void setValue(int n, const std::string& value) {
    auto& line = lines_[static_cast<std::size_t>(n - 1)];
    line = Left(line, 59) + value;
  }

  // Writes the lines as a file, opens it as number 1 and reads it the coffee way.
  void read() {
    writeBytes(path("in.txt"), joinLines(lines_));
    files_.open(1, path("in.txt"), OpenMode::Input);
    readTagConstantsFile(files_, modPellicor(), kCoffeeTagReader);
  }

  // The read fails as "not a recipe file" and leaves file number 1 closed.
  void expectNotARecipeFile() {
    // Overflows and broken layouts are expected to arrive under the same error number, so the
    // description is checked as well.
    try {
      read();
      ADD_FAILURE() << "read succeeded";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kErrNotARecipeFile) << e.description();
      EXPECT_NE(e.description().find("not a recipe file"), std::string::npos);
    }
    EXPECT_FALSE(files_.isOpen(1));
  }

  std::vector<std::string> lines_;
};

// The argument-less procedures on the program's own file table.
class CoffeeTagFileReaderProgram : public CoffeeTagFileReader {
 protected:
  // The program's file table is separate from the fixture's files_. Closing it here keeps a failed
  // test from leaving number 1 open for the next one.
  void TearDown() override {
    files().closeAll(false);
    CoffeeTagFileReader::TearDown();
  }
};

TEST_F(CoffeeTagFileReader, RoundTripGivesTheTagBytes) {
  PellicorModule& m = modPellicor();
  stagingtest::stageHouseBlend(m);
  files_.open(1, path("in.txt"), OpenMode::Output);
  printTagConstantsFile(files_, m, kCoffeeTagFile);
  files_.close(1);
  files_.open(1, path("in.txt"), OpenMode::Input);
  readTagConstantsFile(files_, m, kCoffeeTagReader);

  EXPECT_FALSE(files_.isOpen(1));
  EXPECT_EQ(statusLines_, std::vector<std::string>{"frmNewRecipe: Writing Recipe"});
  EXPECT_EQ(m.RecipeName, "  House Blend   ");
  EXPECT_EQ(m.RecipeNumber, 12);
  EXPECT_EQ(m.RecipeNumberHigh, 0);
  EXPECT_EQ(m.RecipeNumberLow, 12);
  // small: 64 oz, pre-infusion 20/10 from the boxes
  EXPECT_EQ(m.SmallOunces, 640.0f);
  EXPECT_EQ(m.SmallLiters, 6400.0f);  // the same text x 100
  // 64 oz are 640 tenths: 2 * 256 + 128.
  EXPECT_EQ(m.SmallVolumeHigh, 2);
  EXPECT_EQ(m.SmallVolumeLow, 128);
  // Drip-out is held as a count of five-second steps after a read, not as seconds.
  EXPECT_EQ(m.SmallDripOut, 12);
  EXPECT_EQ(m.SmallBypass, 0);
  EXPECT_EQ((PulseValues{m.SmallPulseFirstOn, m.SmallPulseOff, m.SmallPulseLastOn}), (PulseValues{20, 10, 0}));
  // medium: 128.5 oz, 12.4 counts read as 12
  EXPECT_EQ(m.MediumVolumeHigh, 5);
  // 1285 tenths = 5 * 256 + 5.
  EXPECT_EQ(m.MediumVolumeLow, 5);
  EXPECT_EQ(m.MediumDripOut, 12);
  EXPECT_EQ(m.MediumBypass, 20);
  EXPECT_EQ((PulseValues{m.MediumPulseFirstOn, m.MediumPulseOff, m.MediumPulseLastOn}), (PulseValues{10, 20, 15}));
  // large: 192 oz, easy pulse 10:00
  EXPECT_EQ(m.LargeVolumeHigh, 7);
  // 1920 tenths = 7 * 256 + 128.
  EXPECT_EQ(m.LargeVolumeLow, 128);
  EXPECT_EQ(m.LargeDripOut, 24);
  // Decodes as (242 - 240) * 256 + 88 = 600 seconds.
  EXPECT_EQ((PulseValues{m.LargePulseFirstOn, m.LargePulseOff, m.LargePulseLastOn}), (PulseValues{255, 242, 88}));
  // grinder in tenths
  EXPECT_EQ(m.SmallGrindTime, 24.0f);
  EXPECT_EQ(m.SmallGrindHigh, 0);
  EXPECT_EQ(m.SmallGrindLow, 24);
  EXPECT_EQ(m.MediumGrindLow, 51);
  EXPECT_EQ(m.LargeGrindLow, 97);
  EXPECT_EQ(m.SmallRunOn, 10);
  EXPECT_EQ(m.LargeRunOn, 12);
  EXPECT_EQ(m.LockLetter.str(), "L");
  EXPECT_EQ(m.LockByte, 76);
  EXPECT_EQ(m.TagCommand, 1);
  EXPECT_EQ(m.SavedTagCommand, 1);
  EXPECT_TRUE(m.BatchSize.isEmpty()) << "the empty line 83: a batch never chosen, which counts as 0";
  EXPECT_EQ(m.Units.str(), "Englsh");
}

TEST_F(CoffeeTagFileReader, ScalesInDoublePrecisionAndRoundsOnlyIntoSingles) {
  // Ounces are scaled by 10 and liters by 100. In single precision 4.2 lies slightly below its
  // decimal value, so times 100 its whole part would be 419; scaling the double keeps 420, which
  // is 256 + 164.
  struct Case {
    const char* text;
    bool metric;
    TagBytes bytes;
  } cases[] = {
      {"64.5", false, {2, 133}},  // 645 tenths
      {"4.20", true, {1, 164}},   // 420 hundredths, not 419
      {"1.13", true, {0, 113}},
      {"3.45", true, {1, 89}},
      {"1.89248", true, {0, 189}},  // cut to its first five characters: 1.892
      {"", false, {0, 0}},          // blank reads 0
  };
  for (const Case& c : cases) {
    // Zeroes the bytes, so a result cannot be left over from the row before.
    resetPellicorModule();
    setValue(24, c.text);
    setValue(88, c.metric ? "Metric" : "Englsh");
    read();
    EXPECT_EQ((TagBytes{modPellicor().SmallVolumeHigh, modPellicor().SmallVolumeLow}), c.bytes) << c.text;
  }
}

TEST_F(CoffeeTagFileReader, SharedConversionRules) {
  // The field is six characters wide and starts at column 59, the blank after the equals sign.
  // That leaves room for five characters of the value.
  EXPECT_EQ(tagField(std::string(56, '.') + " = 1.89248"), " 1.892");
  EXPECT_DOUBLE_EQ(tagFieldNumber(std::string(59, ' ') + "4.20"), 4.2);
  // A line that ends before the value column counts as a blank value.
  EXPECT_EQ(tagFieldNumber(std::string(20, ' ')), 0);
  EXPECT_EQ(tagUnits(4.2, 100), 420.0f);
  EXPECT_EQ(wholeInteger(12.4), 12);
  // The result is 0 and not -1, as rounding down would give.
  EXPECT_EQ(wholeInteger(-0.5), 0);
  EXPECT_EQ(secondsFromFifths(24.4), 122);  // not 121
  EXPECT_EQ(secondsFromFifths(tagFieldNumber(std::string(59, ' ') + "24.4")), 122);
  EXPECT_EQ(splitTagValue(tagUnits(2.4, 10)), (TagBytes{0, 24}));
  // 998 = 3 * 256 + 230.
  EXPECT_EQ(splitTagValue(998), (TagBytes{3, 230}));
  EXPECT_EQ(splitTagValue(9999), (TagBytes{39, 15}));
  EXPECT_EQ(splitTagValue(1001), (TagBytes{3, 233}));
  EXPECT_EQ(splitTagValue(32767), (TagBytes{127, 255}));
  // The split takes 0 to 32767. The first value past either end raises an overflow instead of
  // wrapping into wrong bytes.
  for (double v : {32768.0, -1.0}) {
    EXPECT_EQ(errorOf([&] { splitTagValue(v); }), kErrOverflow) << v;
  }
}

TEST_F(CoffeeTagFileReader, RecipeNumberBytes) {
  struct Case {
    const char* text;
    std::int16_t number;
    TagBytes bytes;
  } cases[] = {{"998", 998, {3, 230}}, {"9999", 9999, {39, 15}}, {"000", 0, {0, 0}}, {"007", 7, {0, 7}}};
  for (const Case& c : cases) {
    lines_[8] = Left(lines_[8], 50) + c.text;
    read();
    EXPECT_EQ(modPellicor().RecipeNumber, c.number);
    EXPECT_EQ((TagBytes{modPellicor().RecipeNumberHigh, modPellicor().RecipeNumberLow}), c.bytes) << c.text;
  }
}

TEST_F(CoffeeTagFileReader, CommandByteCarriesTheBatch) {
  struct Case {
    const char* command;
    const char* batch;
    std::int16_t tagCommand;
  } cases[] = {{"1", "0", 1}, {"1", "", 1}, {"4", "1", 68}, {"4", "2", 132}, {"4", "3", 196}, {"1", "-1", 1}, {"4", "999", 4}};
  for (const Case& c : cases) {
    setValue(72, c.command);
    setValue(83, c.batch);
    read();
    EXPECT_EQ(modPellicor().TagCommand, c.tagCommand) << c.command << "/" << c.batch;
    // The saved copy keeps the command as the file gives it, without the batch bits.
    EXPECT_EQ(modPellicor().SavedTagCommand, std::stoi(c.command));
  }
}

TEST_F(CoffeeTagFileReader, OnlyAnUpperCaseLLocks) {
  for (const char* quoted : {"\"l\"", "\" \"", "\"\"", "\"L\""}) {
    setValue(67, quoted);
    read();
    EXPECT_EQ(modPellicor().LockByte, std::string(quoted) == "\"L\"" ? 76 : 0) << quoted;
  }
}

// A file without its units lines is as short as the older layout, which the loader
// opens in ounces: it goes out in ounces whatever units were held before.
TEST_F(CoffeeTagFileReader, MissingUnitsLinesMeanTheOlderLayoutInOunces) {
  // Units left by an earlier recipe, which must not survive the read.
  modPellicor().Units = kUnitsMetric;
  lines_.resize(86);
  read();
  EXPECT_EQ(modPellicor().Units.str(), "Englsh");
  // the volume bytes come from the ounces
  EXPECT_EQ(modPellicor().SmallVolumeHigh, 2);  // 640
  EXPECT_EQ(modPellicor().SmallVolumeLow, 128);
  EXPECT_FALSE(files_.isOpen(1));

  lines_.resize(87);
  lines_[86] = "";
  modPellicor().Units = kUnitsEnglish;
  read();
  EXPECT_EQ(modPellicor().Units.str(), "Englsh");
}

TEST_F(CoffeeTagFileReader, FileThatFailsTheLayoutCheckIsRefused) {
  for (const std::string& line60 :
       {std::string("Large Grind Time"), std::string("Large Grind Time......"), std::string("Something else")}) {
    lines_[59] = line60;
    expectNotARecipeFile();
  }
  // nothing after line 60 was taken
  EXPECT_EQ(modPellicor().LockByte, 0);
}

TEST_F(CoffeeTagFileReader, ShortFileIsRefused) {
  lines_.resize(40);
  expectNotARecipeFile();
  lines_.resize(85);
  expectNotARecipeFile();
}

TEST_F(CoffeeTagFileReader, NumberTooLargeForItsFieldIsRefused) {
  // Each case starts again from the untouched lines, so only one value is too large at a time.
  const auto original = lines_;
  struct Case {
    int line;
    std::string value;
  } cases[] = {
      {25, "99999"},  // bypass: Integer
      {60, "4000"},   // 40000 tenths: beyond the byte split
      {24, "4000"},   // 40000 tenths: the volume bytes after the last line
  };
  for (const Case& c : cases) {
    lines_ = original;
    setValue(c.line, c.value);
    expectNotARecipeFile();
  }
  lines_ = original;
  // The recipe number must fit 16 bits, which 99999 does not.
  lines_[8] = Left(lines_[8], 50) + "99999";
  expectNotARecipeFile();
}

TEST_F(CoffeeTagFileReader, OtherFailuresPassUnchanged) {
  try {
    // An unopened file number says nothing about the file's content, so this error keeps its own
    // number.
    readTagConstantsFile(files_, modPellicor(), kCoffeeTagReader);  // file 1 not open
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kErrBadFileNameOrNumber);
  }
}

TEST_F(CoffeeTagFileReaderProgram, WriteAndReadThroughTheProgramsFileOne) {
  stagingtest::stageHouseBlend(modPellicor());
  files().open(1, path("TempRecipe.txt"), OpenMode::Output);
  WriteCoffeeTagFile();
  // The writer leaves the file open; the caller closes it before the bytes are compared.
  files().close(1);
  EXPECT_EQ(readBytes(path("TempRecipe.txt")), readBytes(stagingtest::houseBlendFixture()));
  files().open(1, path("TempRecipe.txt"), OpenMode::Input);
  ReadCoffeeTagFile();
  EXPECT_FALSE(files().isOpen(1));
  EXPECT_EQ(modPellicor().LargeGrindLow, 97);

  lines_.resize(50);
  writeBytes(path("short.txt"), joinLines(lines_));
  files().open(1, path("short.txt"), OpenMode::Input);
  EXPECT_THROW(ReadCoffeeTagFile(), Error);
  EXPECT_FALSE(files().isOpen(1));
}

}  // namespace
}  // namespace qv
