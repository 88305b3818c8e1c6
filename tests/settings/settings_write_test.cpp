// Write Settings against the simulated tag writer on the virtual clock: the card's
// frame as the device receives it, the questions, the source file, the replies and
// the budget, the write resumed after the window's own save, and the Ads button's
// bit travelling on the card.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ads/two_batch_ad.h"
#include "platform/files.h"
#include "settings/settings_fixture.h"
#include "support/write_test.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using settingstest::kWindow;
using settingstest::openSettings;
using settingstest::settingsFile;
using settingstest::splitLines;

constexpr const char* kSaveQuestion = "Constants Have Changed, Would You Like To Save Changes?";
constexpr const char* kNoSettingsFile = "No Settings Have Been Saved Yet\rPlease Save The Settings Before Writing";

// The card's values in the units the brewer takes them.
struct Card {
  int tempTenths = 2000;
  int ready = 2;
  int coffeeTenths = 20;
  int icedTeaTenths = 40;
  int hotTeaMinutes = 0;
  int icedCoffeeTenths = 20;
  int idleTenths = 40;
  int sanitationTenths = 0;
  int flags = 0;
  int flags2 = 0;
  int lock = 0;
};

// The frame the device must receive, byte by byte from the card's body table.
std::string cardFrame(const Card& c) {
  std::vector<int> bytes = {65, 1, 9999 / 256, 9999 % 256};
  for (char ch : std::string(" Constants Card ")) bytes.push_back(static_cast<unsigned char>(ch));
  const std::vector<int> body = {
      c.tempTenths / 256, c.tempTenths % 256, c.coffeeTenths, c.ready, c.icedTeaTenths, c.hotTeaMinutes,
      c.icedCoffeeTenths,                                               // 21-27
      0, 0, 0, 0, 0, 0, 0,                                              // 28-34
      c.idleTenths / 256, c.idleTenths % 256, 0,                        // 35-37
      c.sanitationTenths / 256, c.sanitationTenths % 256, 0, 0,         // 38-41
      0, 123, 0, 0, c.flags, 0, 0, c.flags2, 0};                        // 42-50
  bytes.insert(bytes.end(), body.begin(), body.end());
  return sealFrame(std::move(bytes), static_cast<std::uint8_t>(c.lock));
}

class SettingsWrite : public WriteTest {
 protected:
  SettingsWrite() : WriteTest(kWindow, kSaveQuestion) {}
  void SetUp() override {
    m().CommPortNumber = 2;
    openSettings(drv);
  }

  FrmAdditionalSettings& win() { return frmAdditionalSettings(); }
  int byte(const std::string& frame, int n) { return static_cast<unsigned char>(frame[static_cast<std::size_t>(n - 1)]); }

  // An edit, then Write: LOCK off confirmed, not saved.
  void writeEdited() {
    drv.fill(kWindow, "txtTemp", "190");
    drv.tab();
    expectLock();
    expectSave(vbNo);
    write();
  }
  // The window's values saved as the settings file, with nothing left to save.
  void saveSettings() {
    drv.click(kWindow, "cmdSave");
    ASSERT_TRUE(fs::exists(settingsFile(drv)));
  }
};

TEST_F(SettingsWrite, AnEditedWindowGoesOutByteForByteAndIsWritten) {
  // Values and functions changed; the tank held off while saving energy.
  for (const char* c : {"chkEnableBrewLockout", "chkEnableSanitation", "chkEnableNapMode", "chkEnableFreshnessTimer",
                        "cmdNapOff"})
    drv.click(kWindow, c);
  const std::pair<const char*, const char*> values[] = {
      {"txtTemp", "195"},       {"txtReady", "5"},        {"txtSanitationHrs", "12.5"}, {"txtIdleHrs", "6.5"},
      {"txtIcedTeaHrs", "3.5"}, {"txtHotTeaMins", "15"}, {"txtCoffeeHrs", "1.5"},      {"txtIcedCoffeeHrs", "6"}};
  for (const auto& [box, text] : values) drv.fill(kWindow, box, text);
  drv.tab();
  m().TagCommand = 5;  // left by an Ads button
  expectLock();
  expectSave(vbNo);
  write();

  Card card;
  card.tempTenths = 1950;
  card.ready = 5;
  card.sanitationTenths = 125;
  card.idleTenths = 65;
  card.icedTeaTenths = 35;
  card.hotTeaMinutes = 15;
  card.coffeeTenths = 15;
  card.icedCoffeeTenths = 60;
  card.flags = 0x61;
  card.flags2 = 0x03;
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], cardFrame(card));
  EXPECT_EQ(device->allBytes, cardFrame(card));
  EXPECT_EQ(drv.host().lastSettings(2), "9600,N,8,1");
  EXPECT_EQ(win().MSComm1.OutBufferSize(), 16);
  EXPECT_EQ(drv.tag(kWindow), "Written");
  EXPECT_EQ(status(), "Writing Constants");
  EXPECT_EQ(m().TagCommand, 1);  // the command the temporary file was printed under
  EXPECT_TRUE(drv.changed(kWindow)) << "on the card, not in its file";
  EXPECT_TRUE(fs::exists(temp()));
  EXPECT_FALSE(fs::exists(settingsFile(drv)));

  drv.advance(0.6);  // "Written It" comes 500 ms after the acknowledgement
  EXPECT_EQ(status(), "Write Successful");
  EXPECT_EQ(bar(), 110);
  EXPECT_EQ(m().WriteState, 0);
  EXPECT_EQ(m().WriteProgress, 0);
  EXPECT_FALSE(win().MSComm1.PortOpen());
  EXPECT_FALSE(win().Timer1.Enabled());
  EXPECT_FALSE(files().isOpen(1));
  EXPECT_FALSE(files().isOpen(2));
}

TEST_F(SettingsWrite, NoWriteSendsAgainWithoutAskingOnTheSameBudget) {
  device->outcomes = {""};  // the report comes from the test
  writeEdited();
  ASSERT_EQ(device->frames.size(), 1u);
  device->silent = true;  // the retry is never acknowledged
  while (m().WriteProgress < 60) drv.advanceMs(10);
  ASSERT_EQ(m().WriteProgress, 60);

  drv.expectBox(kTimedOut, kTitle);  // and no LOCK question
  drv.serialArrive(2, "No Write");
  drv.advanceMs(1);
  // Passes 61 to 99 send; the 100th meets the budget before sending.
  EXPECT_EQ(device->frames.size(), 1u + 39u);
  EXPECT_EQ(device->frames.back(), device->frames.front());
  EXPECT_EQ(device->opens, 2);  // closed on "No Write", opened anew
  EXPECT_EQ(m().WriteProgress, 0);
  EXPECT_EQ(m().WriteState, 0);
  EXPECT_EQ(drv.tag(kWindow), "");
}

// A settings file saved while an Ads button had left the ad command: every frame
// still carries 1, and the time-out leaves 1.
TEST_F(SettingsWrite, ASilentWriterMeans99FramesThenTheTimeOut) {
  m().TagCommand = 5;
  saveSettings();
  device->silent = true;
  expectLock();
  drv.expectBox(kTimedOut, kTitle);
  write();
  ASSERT_EQ(device->frames.size(), 99u);
  for (const std::string& frame : device->frames) ASSERT_EQ(frame, cardFrame({}));
  EXPECT_EQ(m().TagCommand, 1);
  EXPECT_EQ(m().WriteState, 0);
  EXPECT_TRUE(drv.changed(kWindow));
  EXPECT_EQ(drv.tag(kWindow), "");
  EXPECT_EQ(status(), "");
  EXPECT_EQ(bar(), 0);
  EXPECT_FALSE(win().MSComm1.PortOpen());
  EXPECT_FALSE(win().Timer1.Enabled());
  EXPECT_FALSE(files().isOpen(2));
  EXPECT_FALSE(fs::exists(temp())) << "an unchanged window sends its saved file";

  // The next write asks both questions and opens the port again.
  device->silent = false;
  expectLock();
  expectSave(vbNo);
  write();
  EXPECT_EQ(device->frames.size(), 100u);
  EXPECT_EQ(device->opens, 2);
  EXPECT_EQ(m().TagCommand, 1);
}

// The window, its loader and its capture know the card only as 9999 " Constants
// Card ": an unchanged write goes out under them whatever an editor made of the file.
TEST_F(SettingsWrite, AHandEditedSettingsFileGoesOutUnderTheCardsOwnNumberAndName) {
  saveSettings();
  auto lines = splitLines(settingstest::readBytes(settingsFile(drv)));
  lines[5] = lines[5].substr(0, 50) + "CONSTANTS CARD  |";
  lines[8] = lines[8].substr(0, 50) + "1234";
  settingstest::writeBytes(settingsFile(drv), settingstest::joinLines(lines));
  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], cardFrame({}));
}

// The card has no medium batch, and the window no box for one: a value written by
// hand on one of its lines (32 to 37) of the saved file never reaches the card, which
// carries 0 there as a write from the boxes does.
TEST_F(SettingsWrite, AHandEditedMediumBatchLineOfTheSettingsFileNeverReachesTheCard) {
  saveSettings();
  const auto saved = splitLines(settingstest::readBytes(settingsFile(drv)));
  const std::pair<int, const char*> cases[] = {{32, "64"}, {33, "20"}, {34, "5"}, {35, "7"}, {36, "9"}, {37, "12"}};
  for (const auto& [line, value] : cases) {
    SCOPED_TRACE("line " + std::to_string(line) + " = " + value);
    auto lines = saved;
    lines[static_cast<std::size_t>(line - 1)] = lines[static_cast<std::size_t>(line - 1)].substr(0, 59) + value;
    settingstest::writeBytes(settingsFile(drv), settingstest::joinLines(lines));
    // Opened afresh from the file, as the user comes back to it.
    drv.close(kWindow);
    openSettings(drv);
    drv.click(kWindow, "cmdRetreive");
    const auto before = device->frames.size();
    expectLock();
    write();
    ASSERT_EQ(device->frames.size(), before + 1);
    EXPECT_EQ(device->frames.back(), cardFrame({}));
    drv.advance(1);
  }
}

// A saved file that Existing Settings cannot load is said to be so and loads
// nothing, and the window is marked changed: Write asks to save first, and No sends
// the window, not the file. Among them a flags line past a byte (26 would go out as
// bytes 45 and 46, 1 and 4), and lines the window could show but the write could not
// read back (a temperature past the tag's two bytes, a command past an Integer), which
// an unchanged window's write refused as unreadable.
TEST_F(SettingsWrite, ASettingsFileExistingSettingsCannotLoadGoesOutOnlyAsTheWindowShows) {
  saveSettings();
  const auto saved = splitLines(settingstest::readBytes(settingsFile(drv)));
  const std::vector<std::vector<std::pair<int, const char*>>> damages = {
      {{57, "26"}, {60, "0.1"}}, {{24, "99999"}}, {{72, "99999"}}};
  for (const auto& damage : damages) {
    SCOPED_TRACE("line " + std::to_string(damage.front().first));
    auto lines = saved;
    for (const auto& [line, value] : damage)
      lines[static_cast<std::size_t>(line - 1)] = lines[static_cast<std::size_t>(line - 1)].substr(0, 59) + value;
    settingstest::writeBytes(settingsFile(drv), settingstest::joinLines(lines));
    drv.setChanged(kWindow, false);  // the next case opens the window afresh
    drv.close(kWindow);
    openSettings(drv);
    drv.expectBox("This File Cannot Be Opened As Settings\rSpecialConstants.txt", "ZELK   Quorvane System");
    drv.click(kWindow, "cmdRetreive");
    EXPECT_EQ(drv.text(kWindow, "txtTemp"), "200");
    expectLock();
    expectSave(vbNo);
    const auto before = device->frames.size();
    write();
    ASSERT_EQ(device->frames.size(), before + 1);
    EXPECT_EQ(device->frames.back(), cardFrame({}));
    drv.advance(1);
  }
}

TEST_F(SettingsWrite, AnAcknowledgedSavedFileGivesTheCommandItWasSavedUnder) {
  m().TagCommand = 5;
  saveSettings();
  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(byte(device->frames[0], 2), 1);
  EXPECT_EQ(m().TagCommand, 5);
}

TEST_F(SettingsWrite, YesToSaveThenTheActivationResumesTheWriteWithoutAsking) {
  drv.fill(kWindow, "txtTemp", "190");
  drv.tab();
  expectLock();
  expectSave(vbYes);  // no file yet: the save asks nothing
  write();
  EXPECT_EQ(device->opens, 0);
  EXPECT_EQ(m().WriteState, 2);
  EXPECT_EQ(drv.tag(kWindow), "Tryin");
  EXPECT_EQ(splitLines(settingstest::readBytes(settingsFile(drv)))[23].substr(59), "1900");

  reactivate();  // no question: the LOCK was confirmed here, nothing is unsaved
  Card card;
  card.tempTenths = 1900;
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], cardFrame(card));
  drv.advance(1);
  EXPECT_EQ(status(), "Write Successful");
  EXPECT_EQ(m().WriteState, 0);
  reactivate();
  EXPECT_EQ(device->frames.size(), 1u);
}

// ---- the faults mended

// Saved with LOCK, the window closed and opened fresh: the LOCK question names no
// lock, and the card goes out from the saved file without one.
TEST_F(SettingsWrite, TheCardCarriesTheConfirmedLockNotTheFilesLetter) {
  drv.click(kWindow, "Check1");
  saveSettings();
  drv.close(kWindow);
  openSettings(drv);
  expectLock();  // without LOCK
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], cardFrame({}));
  EXPECT_FALSE(fs::exists(temp())) << "sent from the saved file";
  EXPECT_EQ(m().LockLetter, " ");
  EXPECT_EQ(drv.value(kWindow, "Check1"), 0);
}

TEST_F(SettingsWrite, AMissingSettingsFileStopsBeforeThePortOpens) {
  expectLock();
  drv.expectBox(kNoSettingsFile, kTitle);
  write();
  EXPECT_EQ(device->opens, 0);
  EXPECT_EQ(m().WriteState, 0);
  EXPECT_EQ(m().TagCommand, 1);
  EXPECT_EQ(status(), "");
  EXPECT_FALSE(files().isOpen(1));
  EXPECT_FALSE(files().isOpen(2));
}

// Nothing stays pending, so neither a later Save nor an activation sends the card unasked.
TEST_F(SettingsWrite, ANoToLockAndAPortThatWillNotOpenLeaveNothingPending) {
  struct Case {
    const char* what;
    int port;
    MsgResult lockAnswer;
    const char* message;  // nullptr: none
  } cases[] = {{"No to LOCK", 2, vbNo, nullptr}, {"no port", 3, vbYes, kNoPort}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m().CommPortNumber = c.port;
    drv.fill(kWindow, "txtTemp", "190");
    drv.tab();
    expectLock(c.lockAnswer);
    if (c.lockAnswer == vbYes) expectSave(vbNo);
    if (c.message) drv.expectBox(c.message, kTitle);
    write();
    EXPECT_EQ(m().WriteState, 0);
    EXPECT_EQ(m().TagCommand, 1);
    drv.click(kWindow, "cmdSave");
    EXPECT_EQ(m().WriteState, 0);
    EXPECT_EQ(drv.tag(kWindow), "");
    reactivate();
    EXPECT_EQ(device->opens, 0);
    fs::remove(settingsFile(drv));
  }
}

// The continuation sends what was saved: a window changed since (its LOCK ticked)
// no longer shows that, and the press is over.
TEST_F(SettingsWrite, AResumedWriteWhoseWindowChangedSinceItsSaveSendsNothing) {
  drv.fill(kWindow, "txtTemp", "190");
  drv.tab();
  expectLock();
  expectSave(vbYes);
  write();
  drv.click(kWindow, "Check1");  // LOCK ticked after the save
  reactivate();
  EXPECT_EQ(device->frames.size(), 0u);
  EXPECT_EQ(m().WriteState, 0);
}

TEST_F(SettingsWrite, OnlyItsOwnPendingWriteIsResumed) {
  // A recipe editor's save, or an ad card waiting for either position.
  for (std::int16_t state : {2, 3, 4}) {
    m().WriteState = state;
    reactivate();
    EXPECT_EQ(device->opens, 0) << state;
    EXPECT_EQ(m().WriteState, state);
  }
}

TEST_F(SettingsWrite, ASourceTheCardCannotComeFromStopsBeforeThePortOpens) {
  saveSettings();
  const auto good = splitLines(settingstest::readBytes(settingsFile(drv)));
  struct Case {
    const char* what;
    void (*spoil)(std::vector<std::string>&);
    const char* message;
  } cases[] = {
      {"short", [](std::vector<std::string>& l) { l.resize(40); }, kUnreadable},
      {"not a card", [](std::vector<std::string>& l) { l[59] = "Large Gate Time " + l[59].substr(16); }, kUnreadable},
      {"idle time beyond the field", [](std::vector<std::string>& l) { l[38] = l[38].substr(0, 59) + "50000"; },
       kUnreadable},
      {"ready temperature beyond a byte", [](std::vector<std::string>& l) { l[24] = l[24].substr(0, 59) + "300"; },
       kUnsendable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = good;
    c.spoil(lines);
    settingstest::writeBytes(settingsFile(drv), settingstest::joinLines(lines));
    drv.setChanged(kWindow, false);
    expectLock();
    drv.expectBox(c.message, kTitle);
    write();
    EXPECT_EQ(device->opens, 0);
    EXPECT_TRUE(device->allBytes.empty());
    EXPECT_EQ(m().WriteState, 0);
    EXPECT_EQ(m().TagCommand, 1);
    EXPECT_EQ(status(), "");
    EXPECT_FALSE(files().isOpen(1));
    EXPECT_FALSE(files().isOpen(2));
  }
}

// ---- the whole round, as the user goes through it

TEST_F(SettingsWrite, SaveReopenWriteAndTheAdsBitFromEndToEnd) {
  for (const char* c : {"chkEnableBrewLockout", "chkEnableSanitation", "chkEnableNapMode", "cmdNapOff", "Check1"})
    drv.click(kWindow, c);
  const std::pair<const char*, const char*> values[] = {
      {"txtTemp", "195"}, {"txtReady", "5"}, {"txtSanitationHrs", "12.5"}, {"txtIdleHrs", "6.5"}};
  for (const auto& [box, text] : values) drv.fill(kWindow, box, text);
  drv.tab();
  saveSettings();
  const std::string saved = settingstest::readBytes(settingsFile(drv));
  const auto lines = splitLines(saved);
  ASSERT_EQ(lines.size(), 88u);
  EXPECT_TRUE(saved.ends_with("\r\n"));
  EXPECT_EQ(saved.find('\n'), saved.find("\r\n") + 1);

  // Closed unasked; the selector's button gives a fresh window, Existing Settings the saved one.
  drv.close(kWindow);
  ASSERT_FALSE(drv.loaded(kWindow));
  m().SettingsFlags = 0;
  m().SettingsFlags2 = 0;
  openSettings(drv);
  EXPECT_EQ(drv.text(kWindow, "txtTemp"), "200");
  EXPECT_EQ(drv.value(kWindow, "Check1"), 0);
  drv.click(kWindow, "cmdRetreive");
  for (const auto& [box, text] : values) EXPECT_EQ(drv.text(kWindow, box), text) << box;
  for (const char* c : {"chkEnableBrewLockout", "chkEnableSanitation", "chkEnableNapMode", "Check1"})
    EXPECT_EQ(drv.value(kWindow, c), 1) << c;
  EXPECT_EQ(drv.value(kWindow, "chkEnableFreshnessTimer"), 0);
  EXPECT_FALSE(drv.enabled(kWindow, "txtCoffeeHrs"));
  EXPECT_TRUE(drv.enabled(kWindow, "cmdNapOff"));
  EXPECT_EQ(drv.text(kWindow, "lblTankTemp"), "Tank Temp OFF");
  EXPECT_EQ(drv.text(kWindow, "cmdAds"), "Enable Ads / Service Number");
  EXPECT_EQ(m().LockLetter, "L");
  EXPECT_FALSE(drv.changed(kWindow));

  // Saving again asks first.
  drv.expectBox("This Recipe Already Exists. Would you like to overwrite this recipe?", "ZELK   Quorvane System",
                MsgButtons::YesNo, vbYes);
  drv.click(kWindow, "cmdSave");
  EXPECT_EQ(settingstest::readBytes(settingsFile(drv)), saved);

  // An edit, Write, LOCK Yes, save No: the card as the body table builds it.
  drv.fill(kWindow, "txtReady", "6");
  drv.tab();
  drv.expectBox(kWithLock, kTitle, MsgButtons::YesNo, vbYes);
  expectSave(vbNo);
  write();
  Card card;
  card.tempTenths = 1950;
  card.ready = 6;
  card.sanitationTenths = 125;
  card.idleTenths = 65;
  card.flags = 0x21;
  card.flags2 = 0x03;
  card.lock = 76;
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], cardFrame(card));
  drv.advance(0.6);
  EXPECT_EQ(status(), "Write Successful");
  EXPECT_EQ(bar(), 110);
  EXPECT_EQ(settingstest::readBytes(settingsFile(drv)), saved) << "No kept the saved file";

  // Ads: bit 3 on the next card; the ad editor's Disable Ads: off on the one after.
  // The lock letter is the program's one LOCK: the ad editor's opening clears it,
  // and the settings window's LOCK follows at its next capture.
  drv.click(kWindow, "cmdAds");
  EXPECT_TRUE(drv.formVisible(FrmTwoBatchAd::kName));
  EXPECT_EQ(m().SettingsFlags, 0x29);
  EXPECT_EQ(m().LockLetter, " ");
  drv.activate(kWindow);
  expectLock();
  expectSave(vbNo);
  write();
  EXPECT_EQ(drv.value(kWindow, "Check1"), 0);
  card.flags = 0x29;
  card.lock = 0;
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->frames[1], cardFrame(card));
  drv.advance(0.6);

  drv.activate(FrmTwoBatchAd::kName);
  drv.click(FrmTwoBatchAd::kName, "chkDisableAds");
  EXPECT_FALSE(drv.formVisible(FrmTwoBatchAd::kName));
  drv.activate(kWindow);
  expectLock();
  expectSave(vbNo);
  write();
  card.flags = 0x21;
  ASSERT_EQ(device->frames.size(), 3u);
  EXPECT_EQ(device->frames[2], cardFrame(card));
  drv.advance(0.6);
  EXPECT_EQ(status(), "Write Successful");
}

// ---- the Ads button

TEST_F(SettingsWrite, AdsSwitchesTheBitOnAndTheAdEditorsDisableAdsOff) {
  m().SettingsFlags = 0x02;  // a bit no switch of the window touches
  drv.click(kWindow, "cmdAds");
  EXPECT_EQ(m().SettingsFlags, 0x0A);
  EXPECT_EQ(m().TagCommand, 5);
  EXPECT_TRUE(fs::is_directory(drv.host().programFolder() / "TwoBatchAds"));
  EXPECT_TRUE(drv.formVisible(FrmTwoBatchAd::kName));
  EXPECT_EQ(drv.text(kWindow, "cmdAds"), "Enable Ads / Service Number");
  EXPECT_FALSE(drv.changed(kWindow));

  // The bit alone is no edit: an edit sends the window through the temporary file.
  drv.activate(kWindow);
  drv.fill(kWindow, "txtReady", "3");
  drv.tab();
  Card card;
  card.ready = 3;
  card.flags = 0x0A;
  expectLock();
  expectSave(vbNo);
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], cardFrame(card));
  drv.advance(1);

  drv.activate(FrmTwoBatchAd::kName);
  drv.click(FrmTwoBatchAd::kName, "chkDisableAds");
  EXPECT_EQ(m().SettingsFlags, 0x02);
  drv.activate(kWindow);
  expectLock();
  expectSave(vbNo);  // the edit written to the card is still not in its file
  write();
  card.flags = 0x02;
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->frames[1], cardFrame(card));
}

}  // namespace
}  // namespace qv::test
