/*
 * Checks the 86-byte write frame byte by byte: "A", the command, 81 body bytes, the lock byte, the
 * check byte and a closing carriage return. Recipe values go from the shared staging module
 * through RecipeBody or RecipeFrame, while WriteFrame and FrameChecksum are also called directly
 * with bytes made up here. The metric flag has to be applied to the module before the frame is
 * built, since it changes a staged volume byte that the frame then carries.
 */
#include "editors/write/write_frame.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "platform/error.h"
#include "staging/coffee_recipe_fixture.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"
#include "support/error_of.h"

namespace qv {
namespace {

using qv::test::errorOf;

// The cast matters where char is signed: 0xFF would otherwise count as -1 instead of 255.
unsigned sumOf(const std::string& bytes) {
  return std::accumulate(bytes.begin(), bytes.end(), 0u,
                         [](unsigned s, char c) { return s + static_cast<unsigned char>(c); });
}

std::uint8_t at(const std::string& frame, int byte) {  // 1-based, as the frame table counts
  return static_cast<std::uint8_t>(frame[static_cast<std::size_t>(byte - 1)]);
}

// Inside its tests the fixture's name hides the function of the same name, so calls to the
// function are written qv::RecipeFrame.
class RecipeFrame : public stagingtest::StagingTest {};

TEST_F(RecipeFrame, FromTheRecipeReadBackThroughItsFile) {
  PellicorModule& m = modPellicor();
  stagingtest::stageHouseBlend(m);
  files_.open(1, path("TempRecipe.txt"), OpenMode::Output);
  printTagConstantsFile(files_, m, kCoffeeTagFile);
  // Number 1 is opened again for reading, so the output has to be closed first.
  files_.close(1);
  files_.open(1, path("TempRecipe.txt"), OpenMode::Input);
  readTagConstantsFile(files_, m, kCoffeeTagReader);
  applyMetricFlag(m);

  std::vector<int> expected = {65, 1, 0, 12};
  for (char c : std::string("  House Blend   ")) expected.push_back(c);
  // Volumes go high byte first: 2, 128 is 2 * 256 + 128 = 640, or 64.0 oz.
  for (int b : {2, 128, 12, 0, 20, 10, 0,     // small
                5, 5, 12, 20, 10, 20, 15,     // medium
                7, 128, 24, 20, 255, 242, 88,  // large, easy pulse 10:00
                0, 24, 10, 0, 51, 10, 0, 97, 12}) {
    expected.push_back(b);
  }
  // The values so far fill bytes 1 to 50; zeros up to byte 83 put the lock at byte 84.
  expected.resize(83, 0);
  expected.push_back(76);   // LOCK
  expected.push_back(229);  // (256 - (2574 + 13) mod 256) mod 256
  expected.push_back(13);

  const std::string frame = qv::RecipeFrame(m);
  ASSERT_EQ(frame.size(), kWriteFrameSize);
  std::vector<int> got;
  for (char c : frame) got.push_back(static_cast<unsigned char>(c));
  EXPECT_EQ(got, expected);
  EXPECT_EQ(sumOf(frame) % 256, 0u);
}

TEST(FrameChecksum, MakesTheWholeFrameSumToZero) {
  EXPECT_EQ(FrameChecksum(std::string(1, static_cast<char>(243))), 0);  // 243 + 13 = 256
  // bytes summing to 0x1234: (0x34 + 13) = 0x41, check byte 0xBF
  std::string bytes(0x12, static_cast<char>(0xFF));
  // 18 bytes of 0xFF sum to 0x11EE, and 0x46 more makes 0x1234.
  bytes += std::string(1, static_cast<char>(0x34 + 0x12));
  ASSERT_EQ(sumOf(bytes), 0x1234u);
  EXPECT_EQ(FrameChecksum(bytes), 0xBF);
}

TEST(WriteFrame, CheckByteZeroWhenBytesOneTo84SumTo243) {
  FrameBody body{};
  // 65 + 1 + 177 = 243, and the closing 13 makes 256: the check byte must wrap to 0.
  body[0] = 243 - 65 - 1;  // with "A" and command 1
  const std::string frame = WriteFrame(1, body, 0);
  ASSERT_EQ(frame.size(), 86u);
  EXPECT_EQ(at(frame, 1), 65);
  EXPECT_EQ(at(frame, 85), 0);
  EXPECT_EQ(at(frame, 86), 13);
}

TEST(WriteFrame, LockByteAndItsCheckByte) {
  const FrameBody body{};
  const std::string open = WriteFrame(1, body, 0);
  const std::string locked = WriteFrame(1, body, lockByteFor("L"));
  EXPECT_EQ(at(locked, 84), 76);
  EXPECT_EQ(at(open, 84), 0);
  // The lock adds 76 to the sum, so the check byte drops by 76, from 177 to 101; the cast keeps
  // the difference modulo 256.
  EXPECT_EQ(static_cast<std::uint8_t>(at(open, 85) - at(locked, 85)), 76);
  EXPECT_EQ(sumOf(locked) % 256, 0u);
}

class RecipeBodyTest : public ::testing::Test {
 protected:
  // The module outlives a test, so it is reset on both sides.
  void SetUp() override { resetPellicorModule(); }
  void TearDown() override { resetPellicorModule(); }
  PellicorModule& m = modPellicor();
};

TEST_F(RecipeBodyTest, MetricFlagOnlyInTheSmallHighByte) {
  m.SmallVolumeHigh = 1;
  m.MediumVolumeHigh = 1;
  m.LargeVolumeHigh = 1;
  m.Units = kUnitsMetric;
  applyMetricFlag(m);
  std::string frame = qv::RecipeFrame(m);
  // 1 with the top bit set is 0x81; clearing it for English units gives 1 again.
  EXPECT_EQ(at(frame, 21), 0x81);
  EXPECT_EQ(at(frame, 28), 1);
  EXPECT_EQ(at(frame, 35), 1);
  m.Units = kUnitsEnglish;
  applyMetricFlag(m);
  EXPECT_EQ(m.SmallVolumeHigh, 1);
  applyMetricFlag(m);  // clearing twice changes nothing
  EXPECT_EQ(at(qv::RecipeFrame(m), 21), 1);
}

TEST_F(RecipeBodyTest, NumberAndDedicatedFunnelCommand) {
  m.RecipeNumberHigh = 3;
  m.RecipeNumberLow = 230;
  // The batch counts in steps of 64 above the plain command 4: 4 + 64 = 68, and batch 3 gives 4 +
  // 192 = 196.
  m.TagCommand = commandWithBatch(Variant(1), kTagCommandDedicatedFunnel);
  const std::string frame = qv::RecipeFrame(m);
  EXPECT_EQ(at(frame, 2), 68);
  EXPECT_EQ(at(frame, 3), 3);
  EXPECT_EQ(at(frame, 4), 230);
  m.TagCommand = commandWithBatch(Variant(3), kTagCommandDedicatedFunnel);
  EXPECT_EQ(at(qv::RecipeFrame(m), 2), 196);
}

TEST_F(RecipeBodyTest, NameAlwaysSixteenBytes) {
  // Padding on the right keeps the bytes behind the name in their places.
  m.RecipeName = "Short";  // only a hand-edited file can leave it so
  const FrameBody body = RecipeBody(m);
  EXPECT_EQ(std::string(body.begin() + 2, body.begin() + 18), "Short           ");
  EXPECT_EQ(qv::RecipeFrame(m).size(), 86u);
}

TEST_F(RecipeBodyTest, AValueTheFrameCannotCarryIsAnError) {
  struct Case {
    std::int16_t tagCommand;
    std::int16_t dripOut;
  } cases[] = {{-63, 0}, {1, 256}, {1, -1}};
  // A frame byte holds 0 to 255; each case puts one value outside that range and leaves the other
  // valid.
  for (const Case& c : cases) {
    m.TagCommand = c.tagCommand;
    m.SmallDripOut = c.dripOut;
    EXPECT_EQ(errorOf([&] { qv::RecipeFrame(m); }), kErrInvalidProcedureCall) << c.tagCommand << " " << c.dripOut;
  }
}

}  // namespace
}  // namespace qv
