// The iced frame as a write sends it: the editor's boxes captured, printed as the
// scratch tag-constants file, read back into tag units and laid into the frame.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "editors/write/write_frame.h"
#include "staging/capture.h"
#include "staging/iced_recipe_fixture.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {
namespace {

using R = BatchRole;

// The cast through unsigned char keeps bytes above 127 positive where char is signed. Without it
// the 208 of the tea header would come out as -48 and match no expected number.
std::vector<int> bytesOf(const std::string& frame) {
  std::vector<int> bytes;
  for (char c : frame) bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

// The head is taken by value, so the caller's list stays as it was. Four leading bytes and a
// 16-character name make 20, which puts the Half volume at frame byte 21.
std::vector<int> withName(std::vector<int> head, const std::string& name) {
  for (char c : name) head.push_back(c);
  return head;
}

// Adds the way from boxes to frame on top of the staging fixture. A test fills boxes_ first and
// then calls frameOf, which reads them at that moment; later changes to the boxes don't reach the
// frame.
class IcedFrameTest : public stagingtest::IcedStagingTest {
 protected:
  // The frame is built from what the reader puts back into the module, not straight from the
  // capture, so a value lost in printing or reading shows up in the bytes. The metric flag goes
  // onto the values read back, just before the frame is laid. Length and checksum are tested here,
  // and so hold for each case that comes this way.
  std::string frameOf(bool tea) {
    PellicorModule& m = modPellicor();
    captureRecipe(tea ? kIcedTeaCapture : kIcedCoffeeCapture);
    files_.open(1, path("TempRecipe.txt"), OpenMode::Output);
    printTagConstantsFile(files_, m, tea ? kIcedTeaTagFile : kIcedCoffeeTagFile);
    files_.close(1);
    // File number 1 is closed after printing and used again for Input, so the reader sees the
    // finished text.
    files_.open(1, path("TempRecipe.txt"), OpenMode::Input);
    readTagConstantsFile(files_, m, tea ? kIcedTeaTagReader : kIcedCoffeeTagReader);
    applyMetricFlag(m);
    const std::string frame = IcedFrame(m);
    EXPECT_EQ(frame.size(), kWriteFrameSize);
    const std::vector<int> bytes = bytesOf(frame);
    EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0) % 256, 0) << "the 86 bytes add up to 0 modulo 256";
    return frame;
  }
};

TEST_F(IcedFrameTest, TheTea1PresetAsSent) {
  boxes_ = stagingtest::tea1Boxes();
  // 7 and 208 are high and low byte of one number: 7 * 256 + 208 = 2000.
  std::vector<int> expected = withName({65, 1, 7, 208}, "     TEA 1      ");
  // Volumes travel in tenths of an ounce over two bytes and drip-outs in 5-second steps. 3, 32 is
  // 800, or 80.0 ounces; 11 is 0:55 and 16 is 1:20. The dilution 12, 8 is 3080, or 308.0 ounces.
  for (int b : {3, 32, 11, 0, 0, 0, 0,    // Half
                3, 32, 16, 0, 0, 0, 0,    // Full
                12, 8, 0, 0, 12, 8, 0,    // the dilutions
                0, 12, 0, 0, 34, 0, 0, 0, 0}) {
    expected.push_back(b);
  }
  // Header, name and recipe fill 50 bytes. The zeros run up to byte 84, leaving 85 for the
  // checksum and 86 for the closing 13.
  expected.resize(84, 0);
  // The other 85 bytes add up to 1128, which is 104 past 1024; 152 brings the sum to 1280, or 5 *
  // 256.
  expected.push_back(152);
  expected.push_back(13);
  EXPECT_EQ(bytesOf(frameOf(true)), expected);
}

TEST_F(IcedFrameTest, TheIcedCoffeePresetWithGrinderTimesAsSent) {
  boxes_ = stagingtest::icedCoffeeBoxes();
  // 3 * 256 + 231 is the recipe number 999.
  std::vector<int> expected = withName({65, 1, 3, 231}, "  ICED  COFFEE  ");
  // 2, 128 is 640 tenths, or 64 ounces, with drip-outs of 1:00 and 1:30. In the last row a gate
  // takes two bytes in tenths of a second and a clean-out one byte in seconds: 2.4 and 10 for
  // Half, 5.1 and 10 for Full.
  for (int b : {2, 128, 12, 0, 0, 0, 0,  // Half
                2, 128, 18, 0, 0, 0, 0,  // Full
                0, 0, 0, 0, 0, 0, 0,     // no dilution
                0, 24, 10, 0, 51, 10, 0, 0, 0}) {
    expected.push_back(b);
  }
  expected.resize(84, 0);
  // The other bytes add up to 1591; with 201 that makes 1792, or 7 * 256.
  expected.push_back(201);
  expected.push_back(13);
  EXPECT_EQ(bytesOf(frameOf(false)), expected);
}

// A case starts from one of the two presets, changes it through setUp and names just the bytes it
// is about. The others go unchecked here, apart from the length and checksum in frameOf.
struct FrameCase {
  const char* what;
  bool tea;
  // Given the fake iced-tea and iced-coffee editors and the boxes' texts.
  std::function<void(stagingtest::FakeIcedEditor&, stagingtest::FakeIcedEditor&, std::map<std::string, std::string>&)>
      setUp;
  std::map<int, int> bytes;  // 1-based, as the frame table counts
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure,
// where it would otherwise dump the struct's raw bytes.
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.what; }

// Has the signature of setUp, so a case can pass it directly or call it as the first step of its
// own lambda.
void metric(stagingtest::FakeIcedEditor&, stagingtest::FakeIcedEditor&, std::map<std::string, std::string>&) {
  modPellicor().Units = kUnitsMetric;
}

class IcedFrameBytes : public IcedFrameTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(IcedFrameBytes, CarryTheRecipeAsItWasFiled) {
  const FrameCase& c = GetParam();
  // The preset goes in before setUp, which may overwrite single boxes, and frameOf comes last
  // because it captures whatever then stands.
  boxes_ = c.tea ? stagingtest::tea1Boxes() : stagingtest::icedCoffeeBoxes();
  c.setUp(tea_, coffee_, boxes_);
  const std::vector<int> frame = bytesOf(frameOf(c.tea));
  for (const auto& [byte, value] : c.bytes) {
    EXPECT_EQ(frame[static_cast<std::size_t>(byte - 1)], value) << "byte " << byte;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IcedFrameBytes,
    ::testing::Values(
        // Metric: the metric bit on the Half volume alone; the dilutions in hundredths.
        FrameCase{"TeaMetric", true, metric,
                  {{21, 128}, {22, 112}, {28, 0}, {29, 225}, {35, 3}, {36, 143}, {39, 3}, {40, 143}}},
        FrameCase{"CoffeeMetricFull210", false,
                  [](auto& tea, auto& coffee, auto& boxes) {
                    metric(tea, coffee, boxes);
                    // 2.10 liters is 210 hundredths and fits the low byte alone. The next case,
                    // 4.18, is 418 = 1 * 256 + 162 and needs the high byte too.
                    boxes["txtFullDilutionLiters"] = "2.10";
                  },
                  {{39, 0}, {40, 210}}},
        FrameCase{"CoffeeMetricFull418", false,
                  [](auto& tea, auto& coffee, auto& boxes) {
                    metric(tea, coffee, boxes);
                    boxes["txtFullDilutionLiters"] = "4.18";
                  },
                  {{39, 1}, {40, 162}}},
        FrameCase{"CoffeeGate99", false, [](auto&, auto&, auto& boxes) { boxes["txtSmallGate"] = "9.9"; },
                  {{42, 0}, {43, 99}, {44, 10}}},
        FrameCase{"CoffeeBrewButtonB", false,
                  [](auto&, auto& coffee, auto&) {
                    // With the gate box disabled and B chosen, the preset's grinder times stay out
                    // of the frame. The section takes the form the tea preset has, and byte 49
                    // carries the button: 10 for A, 11 for B, 12 for C.
                    coffee.half.box(R::Gate).setEnabled(false);
                    coffee.chkBrewB.setValue(true);
                  },
                  {{42, 0}, {43, 12}, {44, 0}, {45, 0}, {46, 34}, {47, 0}, {48, 0}, {49, 11}, {50, 0}}},
        FrameCase{"TeaButtonC", true, [](auto& tea, auto&, auto&) { tea.chkBrewC.setValue(true); }, {{49, 12}}},
        // A button staged by an earlier write of another recipe does not travel.
        FrameCase{"TeaNoButtonAfterAnEarlierB", true, [](auto&, auto&, auto&) { modPellicor().LargeGrindTime = 11; },
                  {{49, 0}}},
        FrameCase{"TeaDedicatedHalf", true,
                  [](auto&, auto&, auto&) {
                    // Command and batch share byte 2, so both are staged and one expected number
                    // covers them.
                    modPellicor().TagCommand = kTagCommandDedicatedFunnel;
                    modPellicor().BatchSize = Variant(1);
                  },
                  {{2, 68}}},
        // The dedicated switch left without a batch: -1 adds no batch bits.
        FrameCase{"CoffeeRecipeAfterADedicatedSwitchWithoutBatch", false,
                  [](auto&, auto&, auto&) { modPellicor().BatchSize = Variant(-1); }, {{2, 1}}},
        FrameCase{"TeaDelays", true,
                  [](auto&, auto&, auto& boxes) {
                    // Delays travel in 5-second steps: 1:05 is 65 seconds, or 13, and 9:55 is 595
                    // seconds, or 119.
                    boxes["txtHalfBatchDilutionDlyMin"] = "1";
                    boxes["txtHalfBatchDilutionDlySec"] = "05";
                    boxes["txtFullBatchDilutionDlyMin"] = "9";
                    boxes["txtFullBatchDilutionDlySec"] = "55";
                  },
                  {{37, 13}, {38, 0}, {41, 119}}},
        // Easy Pulse of 4:16 travels as Easy Pulse, not as the pre-infusion boxes.
        FrameCase{"TeaEasyPulseOf256Seconds", true,
                  [](auto& tea, auto&, auto& boxes) {
                    // Hiding the display box puts the Half batch into Easy Pulse mode. 4:16 is 256
                    // seconds, one more than a single byte can hold.
                    tea.half.box(R::EasyPulseDisplay).setVisible(false);
                    boxes["txtSmallBrewMin"] = "4";
                    boxes["txtSmallBrewSec"] = "16";
                  },
                  {{25, 255}, {26, 241}, {27, 0}}}),
    [](const ::testing::TestParamInfo<FrameCase>& p) { return std::string(p.param.what); });

TEST(IcedBody, DilutionBytesLieWhereTheCoffeeBodyHasItsLargeBatch) {
  // The module is shared by the whole program. It is reset here so that earlier tests leave
  // nothing in the body, and again at the end for those that follow.
  resetPellicorModule();
  PellicorModule& m = modPellicor();
  // Six different small numbers, so that two swapped fields would show.
  m.HalfDilutionHigh = 1;
  m.HalfDilutionLow = 2;
  m.HalfDilutionDelay = 3;
  m.FullDilutionOuncesHigh = 4;
  m.FullDilutionOuncesLow = 5;
  m.FullDilutionDelay = 6;
  // The large batch of the record is not the iced body's.
  m.LargeVolumeHigh = 99;
  m.LargeDripOut = 99;
  // Unlike the 99s, this large-batch field does belong in the iced body: it lands at index 46,
  // frame byte 49, where the brew button travels.
  m.LargeGrindLow = 11;
  const FrameBody body = IcedBody(m);
  // Body index = frame byte - 3.
  EXPECT_EQ((std::vector<int>(body.begin() + 32, body.begin() + 39)), (std::vector<int>{1, 2, 3, 0, 4, 5, 6}));
  EXPECT_EQ(body[46], 11);
  // A sum of 0 from frame byte 51 on shows that neither 99 was laid behind the grinder section.
  EXPECT_EQ(std::accumulate(body.begin() + 48, body.end(), 0), 0);
  resetPellicorModule();
}

}  // namespace
}  // namespace qv
