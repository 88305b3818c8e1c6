// The constants card's frame as the write will build it: the window staged, printed
// as the temporary file, read back, the write's own small grind bytes put in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/write/write_frame.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "settings/constants_card_body.h"
#include "settings/settings_fixture.h"
#include "staging/settings_card.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv::test {
namespace {

using settingstest::kWindow;
using settingstest::openSettings;

// What the write does between its capture and its first send.
std::string cardFrame(Driver& drv) {
  std::string frame;
  drv.run([&] {
    PellicorModule& m = modPellicor();
    CaptureAdditionalSettings();
    const std::string temp = AppFile("\\TempRecipe.txt");
    files().open(1, temp, OpenMode::Output);
    WriteSettingsTagFile();
    // Closing ends the output and frees channel 1, so the read below starts from the complete
    // text.
    files().close(1);
    files().open(1, temp, OpenMode::Input);
    ReadSettingsTagFile();
    // Set after the read, so that nothing taken from the file can replace these values. High 0 and
    // low 123 reach the frame as 0x00 and 0x7B.
    m.TagCommand = kTagCommandRecipe;
    m.SmallGrindHigh = 0;
    m.SmallGrindLow = 123;
    frame = WriteFrame(CommandByte(m), ConstantsCardBody(m), m.LockByte);
  });
  return frame;
}

// Appends code by code, so a 0x00 becomes part of the string; a string built from a plain literal
// would end at its first zero.
std::string bytesOf(const std::vector<int>& codes) {
  std::string s;
  for (int c : codes) s.push_back(static_cast<char>(c));
  return s;
}

// Sets the text from code, past the typing limit and the field rule, and works on a disabled box
// too. Typed, "2.5" in txtReady is cut to "2."; set here, "3.5" arrives whole and rounds to 4.
void setBox(Driver& drv, const char* box, const char* text) {
  drv.run([&] { drv.get<TextBox>(kWindow, box).setText(text); });
}

TEST(ConstantsCardBody, DesignValuesGiveTheKnownFrame) {
  Driver drv;
  openSettings(drv);
  std::string expected = bytesOf({0x41, 0x01, 0x27, 0x0F});
  expected += " Constants Card ";
  // With 4 leading bytes and 16 of title, the values start at byte 21, counted from 1. Temperature
  // 200 is sent in tenths as 2000, high byte first: 0x07 0xD0. Coffee 2.0 gives 0x14, ready 2
  // stays 0x02, iced tea 4.0 gives 0x28, hot tea 0 stays 0, and iced coffee 2.0 gives 0x14.
  expected += bytesOf({0x07, 0xD0, 0x14, 0x02, 0x28, 0x00, 0x14});
  expected += std::string(7, '\0');
  expected += bytesOf({0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00});
  expected += bytesOf({0x00, 0x7B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  expected += std::string(33, '\0');
  // Lock byte, checksum, carriage return. The checksum brings the sum of the whole frame to a
  // multiple of 256: the bytes before it add up to 2011, and 2011 + 0x18 + 0x0D = 2048.
  expected += bytesOf({0x00, 0x18, 0x0D});
  ASSERT_EQ(expected.size(), kWriteFrameSize);
  EXPECT_EQ(cardFrame(drv), expected);
  EXPECT_EQ(drv.text(kWindow, "lblPrompt2"), "Writing Constants");
}

TEST(ConstantsCardBody, EverythingSwitchedOnWithLock) {
  Driver drv;
  openSettings(drv);
  drv.staging().SettingsFlags = kFlagAdsAndServiceNumber;  // as the Ads button leaves it
  // The order matters for cmdNapOff, which stays disabled until chkEnableNapMode is ticked. Check1
  // is the lock box.
  for (const char* check : {"chkEnableBrewLockout", "chkEnableSanitation", "chkEnableNapMode",
                            "chkEnableFreshnessTimer", "cmdNapOff", "Check1"})
    drv.click(kWindow, check);
  drv.fill(kWindow, "txtTemp", "207");
  drv.fill(kWindow, "txtSanitationHrs", "72.0");
  drv.tab();
  const std::string frame = cardFrame(drv);
  ASSERT_EQ(frame.size(), kWriteFrameSize);
  // Counts frame bytes from 1. The cast keeps values such as 0xD0 from turning negative where char
  // is signed.
  auto byte = [&](int n) { return static_cast<unsigned char>(frame[static_cast<std::size_t>(n - 1)]); };
  // 207 in tenths is 2070, or 0x0816; the 72.0 hours below become 720, or 0x02D0.
  EXPECT_EQ(byte(21), 0x08);
  EXPECT_EQ(byte(22), 0x16);
  EXPECT_EQ(byte(38), 0x02);
  EXPECT_EQ(byte(39), 0xD0);
  // Four bits: brew lockout, sanitation, freshness timer and ads. Byte 49 adds energy saver (0x01)
  // and tank heater off (0x02).
  EXPECT_EQ(byte(46), 0x69);
  EXPECT_EQ(byte(49), 0x03);
  EXPECT_EQ(byte(84), 0x4C);
  // The checksum follows the changed values: the bytes before it now add up to 2220, and 2220 +
  // 0x47 + 0x0D = 2304, which is 9 times 256.
  EXPECT_EQ(byte(85), 0x47);
}

// Where the card rounds, a half goes to the even neighbour; the set temperature and
// the idle time drop what lies below a tenth.
TEST(ConstantsCardBody, ScalingOfEveryValue) {
  struct Case {
    const char* box;
    const char* text;
    std::vector<std::pair<int, int>> bytes;  // frame byte, value
  };
  const Case cases[] = {
      {"txtTemp", "200.05", {{21, 0x07}, {22, 0xD0}}},
      {"txtTemp", "150", {{21, 0x05}, {22, 0xDC}}},
      {"txtIdleHrs", "4.25", {{35, 0}, {36, 42}}},
      {"txtIdleHrs", "24", {{35, 0}, {36, 240}}},
      {"txtCoffeeHrs", ".25", {{23, 2}}},
      {"txtCoffeeHrs", ".75", {{23, 8}}},
      {"txtIcedTeaHrs", "1.25", {{25, 12}}},
      {"txtIcedTeaHrs", "1.75", {{25, 18}}},
      {"txtIcedCoffeeHrs", "7.25", {{27, 72}}},
      {"txtSanitationHrs", "0.25", {{38, 0}, {39, 2}}},
      {"txtSanitationHrs", "25.6", {{38, 1}, {39, 0}}},
      {"txtReady", "2.5", {{24, 2}}},
      {"txtReady", "3.5", {{24, 4}}},
      {"txtHotTeaMins", "2.5", {{26, 2}}},
      {"txtHotTeaMins", "30", {{26, 30}}},
  };
  Driver drv;
  openSettings(drv);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.text);
    // One window serves all the cases, so the old text is put back at the end of each; otherwise
    // one case's value would still be in the next case's frame.
    const std::string before = drv.text(kWindow, c.box);
    setBox(drv, c.box, c.text);
    const std::string frame = cardFrame(drv);
    for (const auto& [n, v] : c.bytes) EXPECT_EQ(static_cast<unsigned char>(frame[static_cast<std::size_t>(n - 1)]), v) << "byte " << n;
    setBox(drv, c.box, before.c_str());
  }
}

// Every flag byte through the window, the file and back: the frame carries it, and
// the settings file shows it again in the check boxes and captions.
TEST(ConstantsCardBody, EveryFlagByteTravelsAndComesBack) {
  Driver drv;
  openSettings(drv);
  const std::pair<const char*, std::uint8_t> firstBits[] = {{"chkEnableBrewLockout", kFlagBrewLockout},
                                                            {"chkEnableSanitation", kFlagSanitation},
                                                            {"chkEnableFreshnessTimer", kFlagFreshnessTimer}};
  for (int v = 0; v <= 255; ++v) {
    SCOPED_TRACE(v);
    PellicorModule& m = drv.staging();
    m.SettingsFlags = static_cast<std::uint8_t>(v);
    m.SettingsFlags2 = static_cast<std::uint8_t>(v);
    // The capture takes these four bits from the check boxes, so the boxes must agree with v or
    // they would overwrite the staged bits. The other bits have no box here and must pass through
    // untouched.
    drv.run([&] {
      FrmAdditionalSettings& w = frmAdditionalSettings();
      for (const auto& [box, bit] : firstBits) drv.get<CheckBox>(kWindow, box).setValue((v & bit) ? 1 : 0);
      w.chkEnableNapMode.setValue((v & kFlag2EnergySaver) ? 1 : 0);
    });
    const std::string frame = cardFrame(drv);
    // Index 45 is frame byte 46 and index 48 is byte 49.
    ASSERT_EQ(static_cast<unsigned char>(frame[45]), v);
    ASSERT_EQ(static_cast<unsigned char>(frame[48]), v);

    drv.run([&] {
      CaptureAdditionalSettings();
      files().open(1, AppFile(kSettingsFile), OpenMode::Output);
      WriteSettingsTagFile();
      files().close(1);
      FrmAdditionalSettings& w = frmAdditionalSettings();
      // Flags and boxes are cleared once the file is closed, so whatever shows after the load can
      // only have come from the file.
      m.SettingsFlags = 0;
      m.SettingsFlags2 = 0;
      for (CheckBox* c : {&w.chkEnableBrewLockout, &w.chkEnableSanitation, &w.chkEnableFreshnessTimer,
                          &w.chkEnableNapMode})
        c->setValue(0);
      OpenSpecialConstants();
    });
    ASSERT_EQ(m.SettingsFlags, v);
    ASSERT_EQ(m.SettingsFlags2, v);
    for (const auto& [box, bit] : firstBits) ASSERT_EQ(drv.value(kWindow, box), (v & bit) ? 1 : 0) << box;
    ASSERT_EQ(drv.value(kWindow, "chkEnableNapMode"), (v & kFlag2EnergySaver) ? 1 : 0);
    // The caption names what the next press would do, so a set bit reads "Disable".
    ASSERT_EQ(drv.text(kWindow, "cmdAds"),
              (v & kFlagAdsAndServiceNumber) ? "Disable Ads / Service Number" : "Enable Ads / Service Number");
    ASSERT_EQ(drv.text(kWindow, "lblTankTemp"), (v & kFlag2TankHeaterOff) ? "Tank Temp OFF" : "Tank Temp 140");
  }
}

}  // namespace
}  // namespace qv::test
