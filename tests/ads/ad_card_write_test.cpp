// The ad-card write of both ad editors against the simulated tag writer on the
// virtual clock: the frames on the line byte for byte, the two card positions, the
// device's replies, the shared budget, the yields, and the write resumed or refused.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ads/ad_fixture.h"
#include "ads/ad_screens.h"
#include "ads/two_batch_ad.h"
#include "editors/write/pending_write.h"
#include "platform/runtime.h"
#include "shell/coffee_only_selector.h"
#include "shell/iced_tea_selector.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/write_questions.h"

namespace qv {
namespace {

using test::centredSlot;
using test::Driver;
using test::kFunnelOrCardLockOff;
using test::kFunnelOrCardLockOn;
using test::kCardLockOff;
using test::kCardStartsAgain;
using test::kPlaceCardAtPosition1;
using test::kPutCardBack;
using test::PellicorDevice;

constexpr const char* kAd = "frmAd1";
constexpr const char* kTwo = "frmTwoBatchAd";
constexpr const char* kTitle = "ZELK   Quorvane System";
constexpr const char* kSaveQuestion = "Ad Has Changed, Would You Like To Save Changes?";
constexpr const char* kHardware = "Write Has Timed Out\rPlease Make Sure Hardware is Connected and Powered";
constexpr const char* kSpentWaiting = "Write Has Timed Out\rPlease Make Sure Card Is In Place and Is Not Locked";
constexpr const char* kNoPort = "Pellicor Not Detected !\rUnable To Write";
constexpr const char* kReposition = "Reposition Ad Card and Click WRITE AD";
constexpr const char* kBothWritten = "Writing Ad Card Position 2 Successful\r\nBoth Positions Written Successfully";

// The ten lines of the five screens, none of whose screens sums to 0.
const std::array<std::string, 10> kScreens = {"HOT COFFEE", "FRESH DAILY", "TRY OUR", "NEW BLEND", "ASK",
                                              "INSIDE",     "OPEN",        "24 HOURS", "THANK",   "YOU"};

// A card frame as the device must receive it.
std::string cardFrame(int command, const std::array<std::string, 5>& lines, int lock = 0) {
  std::string frame = "A";
  frame.push_back(static_cast<char>(command));
  for (const std::string& line : lines) frame += line;
  frame.push_back('\0');
  frame.push_back(static_cast<char>(lock));
  unsigned sum = 13;
  for (unsigned char c : frame) sum += c;
  frame.push_back(static_cast<char>((256 - sum % 256) % 256));
  frame.push_back('\r');
  return frame;
}

std::string position1Frame(const std::array<std::string, 10>& s, int lock = 0) {
  return cardFrame(5, {centredSlot(s[0]), centredSlot(s[1]), centredSlot(s[2]), centredSlot(s[3]), centredSlot(s[4])},
                   lock);
}
std::string position2Frame(const std::array<std::string, 10>& s, int lock = 0) {
  return cardFrame(6, {centredSlot(s[5]), centredSlot(s[6]), centredSlot(s[7]), centredSlot(s[8]), centredSlot(s[9])},
                   lock);
}

class AdCardWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = drv.attachPellicor(2);
    drv.staging().CommPortNumber = 2;
    drv.start<FrmCoffeeOnlySelector>();
    drv.click("frmCoffeeOnlySelector", "cmdAds");
    for (std::size_t i = 0; i < kScreens.size(); ++i) drv.fill(kAd, box(i), kScreens[i]);
    drv.fill(kAd, "txtAdName", "MORNING");
  }

  static std::string box(std::size_t i) {
    std::string name = i < 9 ? "txtAd0" : "txtAd";
    name += std::to_string(i + 1);
    return name;
  }
  PellicorModule& m() { return drv.staging(); }
  FrmAd1& ed() { return frmAd1(); }
  std::string status() { return drv.text(kAd, "lblPrompt"); }
  int bar() { return drv.value(kAd, "progBar"); }

  void expectLock(MsgResult answer = vbYes) { drv.expectBox(kFunnelOrCardLockOff, kTitle, MsgButtons::YesNo, answer); }
  void expectSave(MsgResult answer) { drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, answer); }
  void write() { drv.click(kAd, "cmdWrite"); }
  // The first press of an ad just typed: no LOCK, not saved.
  void writeNew() {
    expectLock();
    expectSave(vbNo);
    write();
  }
  // Position 1 written and the card's report in: position 2 comes next.
  void writePosition1() {
    writeNew();
    drv.advance(1);
    ASSERT_EQ(status(), kReposition);
  }
  // The editor loses activation and gets it back.
  void reactivate() {
    drv.activate("frmCoffeeOnlySelector");
    drv.activate(kAd);
  }
  // Runs `action` as soon as window events are let in, after `afterUs` of wire time.
  void atNextYield(std::function<void()> action, std::int64_t afterUs = 0) {
    drv.host().schedule(drv.host().nowUs() + afterUs, std::move(action));
  }

  Driver drv;
  std::shared_ptr<PellicorDevice> device;
};

TEST_F(AdCardWriteTest, BothPositionsFromTheSelectorToBothWritten) {
  writeNew();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], position1Frame(kScreens));
  EXPECT_EQ(device->allBytes, device->frames[0]);
  EXPECT_EQ(drv.host().lastSettings(2), "9600,N,8,1");
  EXPECT_EQ(status(), "Waiting for Ad Card Position 1 to be Written");
  EXPECT_EQ(m().WriteState, 3);
  EXPECT_TRUE(ed().Timer1.Enabled());
  EXPECT_TRUE(files().isOpen(2));

  drv.advance(1);  // "Written It" half a second after the acknowledgement
  EXPECT_EQ(status(), kReposition);
  EXPECT_EQ(m().TagCommand, kTagCommandAdPosition2);
  EXPECT_EQ(m().WriteState, 0);
  EXPECT_EQ(m().WriteProgress, 1);
  EXPECT_EQ(bar(), 210);
  EXPECT_EQ(drv.tag(kAd), "");
  EXPECT_FALSE(ed().MSComm1.PortOpen());
  EXPECT_FALSE(ed().Timer1.Enabled());
  EXPECT_FALSE(files().isOpen(2));

  // A recipe window chosen meanwhile does not change what this editor writes next.
  drv.click("frmCoffeeOnlySelector", "cmdNew");
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
  write();  // no question at position 2
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->frames[1], position2Frame(kScreens));
  EXPECT_EQ(status(), "Waiting for Ad Card Position 2 to be Written");
  EXPECT_EQ(m().WriteState, 4);

  drv.advance(1);
  EXPECT_EQ(status(), kBothWritten);
  EXPECT_EQ(m().TagCommand, kTagCommandAdPosition1);
  EXPECT_EQ(m().WriteState, 0);
  EXPECT_EQ(bar(), 210);
  EXPECT_FALSE(ed().MSComm1.PortOpen());
  EXPECT_FALSE(files().isOpen(2));
  EXPECT_EQ(drv.boxes().size(), 2u);
}

// Position 1 written, then a line corrected: a correction of what position 1
// carried (screens 1 and 2, the first line of screen 3) starts the card again at
// position 1, since position 2 alone would leave the old line on the card. The
// card stands at position 2 as it was told: that press sends nothing and tells the
// user to put it back, and the next one writes position 1 with its own questions,
// then position 2, with the corrected lines. One of position 2's lines goes out at
// position 2, nothing asked.
TEST_F(AdCardWriteTest, ACorrectionOfPosition1sLinesStartsTheCardAgainThere) {
  struct Case {
    std::size_t line;  // index into kScreens
    bool position1Again;
  } cases[] = {{0, true}, {4, true}, {5, false}, {9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line + 1));
    for (std::size_t i = 0; i < kScreens.size(); ++i) drv.fill(kAd, box(i), kScreens[i]);
    writePosition1();
    device->frames.clear();
    std::array<std::string, 10> corrected = kScreens;
    corrected[c.line] = "CORRECTED";
    drv.fill(kAd, box(c.line), corrected[c.line]);
    if (c.position1Again) {
      drv.expectBox(kPutCardBack, kTitle);
      write();
      EXPECT_TRUE(device->frames.empty()) << "position 1 onto the card at position 2";
      EXPECT_EQ(status(), kPlaceCardAtPosition1);
      EXPECT_EQ(bar(), 0);
      EXPECT_EQ(m().WriteState, 0);
      EXPECT_FALSE(ed().MSComm1.PortOpen());
      writeNew();
      ASSERT_EQ(device->frames.size(), 1u);
      EXPECT_EQ(device->frames[0], position1Frame(corrected));
      EXPECT_EQ(status(), "Waiting for Ad Card Position 1 to be Written");
      drv.advance(1);
      EXPECT_EQ(status(), kReposition);
      write();  // the corrected card's position 2
      ASSERT_EQ(device->frames.size(), 2u);
    } else {
      write();
      ASSERT_EQ(device->frames.size(), 1u);
    }
    EXPECT_EQ(device->frames.back(), position2Frame(corrected));
    drv.advance(1);
    EXPECT_EQ(status(), kBothWritten);
  }
}

TEST_F(AdCardWriteTest, AnEmptyAdGoesOutWithItsLoneFifthLineFixed) {
  for (std::size_t i = 0; i < kScreens.size(); ++i) drv.fill(kAd, box(i), " ");
  writeNew();
  ASSERT_EQ(device->frames.size(), 1u);
  const std::string blank(16, ' ');
  const std::string fixed = std::string(1, static_cast<char>(160)) + std::string(15, ' ');
  EXPECT_EQ(device->frames[0], cardFrame(5, {blank, blank, blank, blank, fixed}));
}

TEST_F(AdCardWriteTest, ABlankScreenBeforeAUsedOneStopsTheWrite) {
  struct Case {
    const char* what;
    std::vector<std::size_t> emptied;
    int screen;  // 0: accepted
  } cases[] = {
      {"screen 1", {0, 1}, 1},
      {"screens 2 and 3, text in 5", {2, 3, 4, 5, 6, 7}, 2},
      {"screen 4, text in 5", {6, 7}, 4},
      {"screen 5 at the end", {8, 9}, 0},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < kScreens.size(); ++i) drv.fill(kAd, box(i), kScreens[i]);
    for (std::size_t i : c.emptied) drv.fill(kAd, box(i), "  ");
    m().TagCommand = kTagCommandAdPosition1;
    const std::size_t sent = device->frames.size();
    if (c.screen == 1) {
      drv.expectBox("Leaving A Blank Ad Screen At The \r\nBeginning Of An Ad Can Cause Undesired Results\r\n"
                    "Please Add Text To Screen 1 To Insure Ad Displays Correctly",
                    kTitle);
    } else if (c.screen > 1) {
      std::string message = "Leaving A Blank Ad Screen In The \r\nMiddle Of An Ad Can Cause Undesired Results\r\n";
      message += "Please Add Text To Screen ";
      message += std::to_string(c.screen);
      message += " To Insure Ad Displays Correctly";
      drv.expectBox(message, kTitle);
    } else {
      expectLock();
      expectSave(vbNo);
    }
    write();
    EXPECT_EQ(device->frames.size(), sent + (c.screen == 0 ? 1 : 0)) << c.what;
    if (c.screen > 0) {
      std::string focus = "frmAd1.";
      focus += box(static_cast<std::size_t>(2 * (c.screen - 1)));
      EXPECT_EQ(drv.focused(), focus) << c.what;
    }
    drv.advance(1);
    m().WriteProgress = 0;
  }
}

TEST_F(AdCardWriteTest, NoWriteSendsThePositionAgainWithoutAsking) {
  device->outcomes = {"No Write", "Written It", "No Write", "Written It"};
  writeNew();
  // Edited while the card is written: position 1 is captured again for the resend.
  drv.fill(kAd, "txtAd01", "ICED COFFEE");
  const int progress = m().WriteProgress;
  drv.advance(0.5);  // "No Write"
  std::array<std::string, 10> edited = kScreens;
  edited[0] = "ICED COFFEE";
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->frames[1], position1Frame(edited));
  EXPECT_EQ(device->opens, 2);                   // closed and opened again
  EXPECT_GE(m().WriteProgress, progress + 2);   // the budget goes on
  EXPECT_EQ(drv.tag(kAd), "Tryin");
  drv.advance(1);
  EXPECT_EQ(status(), kReposition);

  write();
  drv.fill(kAd, "txtAd07", "CLOSED");  // position 2 is resent as it stood
  drv.advance(0.5);                    // "No Write"
  ASSERT_EQ(device->frames.size(), 4u);
  EXPECT_EQ(device->frames[3], device->frames[2]);
  EXPECT_EQ(device->frames[3], position2Frame(edited));
  EXPECT_EQ(status(), "Waiting for Ad Card Position 2 to be Written");
  drv.advance(1);
  EXPECT_EQ(status(), kBothWritten);
  EXPECT_EQ(drv.boxes().size(), 2u);  // the first press's questions only
}

TEST_F(AdCardWriteTest, ASilentDeviceGets101FramesThenTheHardwareMessage) {
  device->silent = true;
  struct Case {
    const char* what;
    std::function<void()> press;
    int command;
    bool systemModal;
  } cases[] = {
      {"position 1", [&] { write(); }, 5, true},
      {"position 2 from Write", [&] { write(); }, 6, true},
      {"position 2 resumed", [&] { drv.run([&] { ed().cmdWrite2_Click(); }); }, 6, false},
  };
  for (const Case& c : cases) {
    device->frames.clear();
    if (c.command == 6) {
      drv.run([&] {
        ed().setTag("Tryin");
        PendingWrite::begin(ed(), 4);
        PendingWrite::confirmLock(ed(), " ");
        // Position 1 written: the next press of Write carries its lock.
        if (c.what == std::string_view("position 2 from Write")) PendingWrite::awaitNextPosition(ed());
      });
    }
    if (c.command == 5) {
      expectLock();
      expectSave(vbNo);
    }
    drv.expectBox(kHardware, kTitle);
    c.press();
    EXPECT_EQ(device->frames.size(), 101u) << c.what;
    EXPECT_EQ(static_cast<unsigned char>(device->frames.back()[1]), c.command) << c.what;
    EXPECT_EQ(drv.boxes().back().systemModal, c.systemModal) << c.what;
    EXPECT_EQ(m().WriteState, 0) << c.what;
    EXPECT_EQ(m().WriteProgress, 0) << c.what;
    EXPECT_EQ(bar(), 0) << c.what;
    EXPECT_EQ(status(), "") << c.what;
    EXPECT_FALSE(ed().MSComm1.PortOpen()) << c.what;
    EXPECT_FALSE(ed().Timer1.Enabled()) << c.what;
    EXPECT_FALSE(files().isOpen(2)) << c.what;
    if (c.command == 5) {
      device->silent = false;
      writeNew();  // the same position again, asked again: nothing was confirmed as sent
      drv.advance(1);
      ASSERT_EQ(status(), kReposition) << c.what;
      device->silent = true;
    }
  }
}

// A card that takes the frame and never reports on it is told as timed out when the
// budget runs out; the write then holds nothing, and the next press writes.
TEST_F(AdCardWriteTest, TheBudgetRunningOutWithoutAReportIsATimeOutAndTheNextPressWrites) {
  device->outcomes = {""};
  writeNew();
  drv.expectBox(kSpentWaiting, kTitle);
  drv.advance(45);
  EXPECT_FALSE(ed().Timer1.Enabled());
  EXPECT_EQ(m().WriteProgress, 0);
  EXPECT_EQ(m().WriteState, 0) << "the write is over";
  EXPECT_EQ(status(), "");
  EXPECT_EQ(bar(), 0);
  EXPECT_FALSE(ed().MSComm1.PortOpen());
  EXPECT_FALSE(files().isOpen(2));

  reactivate();  // nothing to resume
  EXPECT_EQ(device->frames.size(), 1u);
  writeNew();  // asked again, and written
  EXPECT_EQ(device->frames.size(), 2u);
  drv.advance(1);
  EXPECT_EQ(status(), kReposition);
}

// A "No Write" resend goes on with the budget of the write it repeats: the count
// runs out before the card says "No Write", which then sends nothing more.
TEST_F(AdCardWriteTest, NoWriteResendsShareTheBudget) {
  struct Case {
    const char* what;
    bool position2;
  } cases[] = {{"position 2", true}, {"position 1", false}};
  for (const Case& c : cases) {
    if (c.position2) {
      writePosition1();
    }
    device->outcomes = {"No Write"};
    device->outcomeDelayUs = 1'000'000;
    device->frames.clear();
    m().WriteProgress = 195;
    if (c.position2) {
      write();
    } else {
      writeNew();
    }
    drv.expectBox(kSpentWaiting, kTitle);
    drv.advance(0.8);  // the count reaches 199 before the card says "No Write"
    EXPECT_FALSE(ed().Timer1.Enabled()) << c.what;
    EXPECT_EQ(m().WriteState, 0) << c.what << ": timed out, the write is over";
    drv.advance(0.5);  // "No Write" sends nothing more
    EXPECT_EQ(device->frames.size(), 1u) << c.what;
    EXPECT_EQ(m().WriteProgress, 0) << c.what;
    // The next press starts afresh and sends.
    if (c.position2) {
      drv.expectBox(kCardLockOff, kTitle, MsgButtons::YesNo, vbYes);
    } else {
      expectLock();
      expectSave(vbNo);
    }
    write();
    EXPECT_EQ(device->frames.size(), 2u) << c.what;
    drv.advance(2);
    EXPECT_EQ(status(), c.position2 ? kBothWritten : kReposition) << c.what;
    device->outcomeDelayUs = 500'000;
  }
}

TEST_F(AdCardWriteTest, AClickInTheYieldBeforeTheFirstFrameIsAPressThatTakesItsPlace) {
  device->outcomes = {"Written It"};
  expectLock();
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo, [&] {
    atNextYield([&] {
      // The click is a press of its own, with its own questions.
      expectLock();
      expectSave(vbNo);
      drv.click(kAd, "cmdWrite");
    });
  });
  write();
  // Only the second press sent; the first stopped where the click came in.
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], position1Frame(kScreens));
  drv.advance(1);
  // Position 2 follows from the next press.
  write();
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->frames[1], position2Frame(kScreens));
  drv.advance(1);
  EXPECT_EQ(status(), kBothWritten);
}

// Position 2 on its own runs only as the continuation of this editor's press:
// once another window's press has ended it (a late "No Write" of it, say), it asks
// nothing and sends nothing.
TEST_F(AdCardWriteTest, Position2OnItsOwnAfterAnotherWindowsPressSendsNothing) {
  writePosition1();
  drv.fill(kAd, "txtAd10", "see you");
  drv.tab();
  drv.run([&] { PendingWrite::begin(drv.form("frmCoffeeOnlySelector"), 1); });
  drv.run([&] { ed().cmdWrite2_Click(); });
  EXPECT_EQ(device->frames.size(), 1u);
  EXPECT_FALSE(drv.formVisible("frmFile"));
  drv.activate(kAd);
  EXPECT_EQ(device->frames.size(), 1u);
}

// A card started again while position 1 waits for its report (the saved ad opened
// into the editor again): the waiting is over on screen, and the new card's first
// press goes out on a budget of its own, however long the user took.
TEST_F(AdCardWriteTest, ACardStartedAgainWhileItsReportIsAwaitedLeavesNothingWaiting) {
  device->outcomeDelayUs = 50'000'000;  // past the budget, before the next press
  drv.click(kAd, "cmdSave");
  drv.click("frmFile", "cmdSaveAd");
  expectLock();
  write();
  drv.click(kAd, "cmdRetreive");
  drv.dblClickItem("frmFile", "List1", 0);
  EXPECT_EQ(status(), "");
  EXPECT_FALSE(ed().Timer1.Enabled());
  drv.advance(60);
  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->frames[1], position1Frame(kScreens));
}

TEST_F(AdCardWriteTest, ALockTickedAfterItsAnswerIsAskedAgainBeforeAResend) {
  device->outcomes = {"No Write"};
  writeNew();
  drv.click(kAd, "Check1");  // while the card is written
  drv.expectBox(kFunnelOrCardLockOn, kTitle, MsgButtons::YesNo, vbYes);
  drv.advance(0.5);  // "No Write": position 1 again, captured again
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->frames[1], position1Frame(kScreens, 76));
}

TEST_F(AdCardWriteTest, NoToTheLockQuestionLeavesNothingPending) {
  struct Case {
    const char* what;
    bool position2;
  } cases[] = {{"position 1", false}, {"position 2", true}};
  for (const Case& c : cases) {
    if (c.position2) {
      writePosition1();
      drv.expectBox(test::kCardLockOn, kTitle, MsgButtons::YesNo, vbNo);
      drv.click(kAd, "Check1");  // the lock changed since position 1: asked again
      write();
    } else {
      expectLock(vbNo);
      write();
    }
    EXPECT_EQ(m().WriteState, 0) << c.what;
    const std::size_t sent = device->frames.size();
    reactivate();
    EXPECT_EQ(device->frames.size(), sent) << c.what;
  }
}

TEST_F(AdCardWriteTest, OnlyTheEditorsOwnPendingWriteIsResumed) {
  // A write of another window waiting at either position is none of this editor's.
  for (std::int16_t state : {3, 4}) {
    m().WriteState = state;
    reactivate();
    EXPECT_EQ(device->opens, 0) << state;
  }
  // Nor does it count as confirmed: this editor's press asks its own questions.
  m().WriteState = 3;
  writeNew();
  EXPECT_EQ(device->frames.size(), 1u);
}

TEST_F(AdCardWriteTest, APortThatDoesNotOpenEndsTheWrite) {
  m().CommPortNumber = 3;  // nothing there
  expectLock();
  expectSave(vbNo);
  drv.expectBox(kNoPort, kTitle);
  write();
  EXPECT_FALSE(ed().Timer1.Enabled());
  EXPECT_EQ(status(), "");
  EXPECT_EQ(m().WriteState, 0);
  EXPECT_EQ(drv.tag(kAd), "");
  EXPECT_FALSE(files().isOpen(2));
  EXPECT_EQ(m().TagCommand, kTagCommandAdPosition1);
  reactivate();
  EXPECT_EQ(device->opens, 0);
}

TEST_F(AdCardWriteTest, WriteUsesTheEditorsOwnPositionWhateverARecipeWindowChose) {
  drv.click("frmCoffeeOnlySelector", "cmdNew");
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
  expectLock();
  expectSave(vbNo);  // the ad typed is still unsaved, whatever the recipe window did
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(device->frames[0][1]), 5);
  EXPECT_EQ(m().TagCommand, kTagCommandAdPosition1);
}

// The list of Existing Ads replaces nothing the editor shows: a card sent on to its
// second position stays there, and the next press writes that position.
TEST_F(AdCardWriteTest, ExistingAdsListedAfterPosition1LeavesTheCardAtPosition2) {
  writePosition1();
  drv.expectBox("There Are No Files Available At This Time", kTitle);
  drv.click(kAd, "cmdRetreive");
  drv.close("frmFile");
  drv.activate(kAd);
  EXPECT_EQ(status(), kReposition);
  EXPECT_EQ(m().TagCommand, kTagCommandAdPosition2);
  write();
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->frames[1], position2Frame(kScreens));
  drv.advance(1);
  EXPECT_EQ(status(), kBothWritten);
}

// An ad of one or two screens leaves position 1's other lines blank, and position
// 1's sums fix some of those: the lines captured again at the next press, unfixed,
// are still the card's position 1, which goes on to position 2.
TEST_F(AdCardWriteTest, AShortAdGoesOnToPosition2) {
  for (std::size_t screens : {1u, 2u}) {
    SCOPED_TRACE(std::to_string(screens) + " screens");
    std::array<std::string, 10> ad{};
    for (std::size_t i = 0; i < 2 * screens; ++i) ad[i] = kScreens[i];
    for (std::size_t i = 0; i < ad.size(); ++i) drv.fill(kAd, box(i), ad[i].empty() ? " " : ad[i]);
    device->frames.clear();
    writePosition1();
    write();
    ASSERT_EQ(device->frames.size(), 2u) << "sent nothing, or position 1 again";
    EXPECT_EQ(static_cast<unsigned char>(device->frames[1][1]), 6);
    drv.advance(1);
    EXPECT_EQ(status(), kBothWritten);
  }
}

TEST_F(AdCardWriteTest, ClosingTheEditorWhileTheCardIsWrittenLetsGoOfPortAndFile) {
  writeNew();
  ASSERT_TRUE(files().isOpen(2));
  expectSave(vbNo);
  drv.close(kAd);
  EXPECT_FALSE(files().isOpen(2));
  drv.advance(1);  // the card's report finds no port
  EXPECT_EQ(m().TagCommand, kTagCommandAdPosition1);
  EXPECT_EQ(device->frames.size(), 1u);
}

// ---- the two-batch ad

class TwoBatchCardWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = drv.attachPellicor(2);
    drv.staging().CommPortNumber = 2;
    drv.start<FrmIcedTeaSelector>();
    drv.click("frmIcedTeaSelector", "cmdAds");
    drv.fill(kTwo, "txtAdName", "TEA AD");
    drv.fill(kTwo, "txtAd01", "HELLO");
    drv.fill(kTwo, "txtAd02", "WORLD");
    drv.fill(kTwo, "txtSvcNumber1", "800");
    drv.fill(kTwo, "txtSvcNumber2", "555");
    drv.fill(kTwo, "txtSvcNumber3", "1212");
  }
  PellicorModule& m() { return drv.staging(); }
  FrmTwoBatchAd& ed() { return frmTwoBatchAd(); }
  std::string status() { return drv.text(kTwo, "lblPrompt"); }
  void writeNew() {
    drv.expectBox(kFunnelOrCardLockOff, kTitle, MsgButtons::YesNo, vbYes);
    drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
    drv.click(kTwo, "cmdWrite");
  }

  Driver drv;
  std::shared_ptr<PellicorDevice> device;
  // HELLO over WORLD, two blank lines, the service number; checksum 132.
  const std::string helloFrame = cardFrame(
      5, {centredSlot("HELLO"), centredSlot("WORLD"), std::string(16, ' '), std::string(16, ' '), "\\\\800-555-1212//"});
};

TEST_F(TwoBatchCardWriteTest, WritesPosition1AtEveryPressWithEqualFrames) {
  m().AdLine(3) = centredSlot("LEFT BY FRMAD1");  // staged earlier by the other editor
  writeNew();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], helloFrame);
  EXPECT_EQ(static_cast<unsigned char>(helloFrame[84]), 132);
  EXPECT_EQ(m().AdLine(3).str(), std::string(16, ' '));
  EXPECT_EQ(status(), "Waiting for Ad Card to be Written");
  EXPECT_EQ(drv.style(kTwo, "lblPrompt").ForeColor(), RGB(192, 0, 0));

  drv.advance(1);
  EXPECT_EQ(status(), "Writing Ad Card Successful");
  EXPECT_EQ(drv.style(kTwo, "lblPrompt").ForeColor(), RGB(0, 192, 0));
  EXPECT_EQ(m().TagCommand, kTagCommandAdPosition1);
  EXPECT_EQ(drv.value(kTwo, "progBar"), 210);
  EXPECT_FALSE(ed().MSComm1.PortOpen());

  writeNew();  // position 1 again, with its questions
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->frames[1], device->frames[0]);
  drv.advance(1);
  EXPECT_EQ(status(), "Writing Ad Card Successful");
}

// "Disable Ads" hides the window with its ad kept, and a card write nobody sees any
// more ends with it: the writer's "No Write" then sends nothing again, and the port
// is let go at once. Shown again, the window writes its card at a press of its own.
TEST_F(TwoBatchCardWriteTest, DisableAdsEndsTheCardWriteOfTheHiddenWindow) {
  device->outcomes = {"No Write"};
  device->outcomeDelayUs = 2'000'000;
  writeNew();
  ASSERT_EQ(device->frames.size(), 1u);
  drv.click(kTwo, "chkDisableAds");
  ASSERT_FALSE(drv.formVisible(kTwo));
  EXPECT_FALSE(ed().MSComm1.PortOpen());
  EXPECT_FALSE(ed().Timer1.Enabled());
  EXPECT_FALSE(files().isOpen(2));
  EXPECT_EQ(m().WriteState, 0);
  drv.advance(3);
  EXPECT_EQ(device->frames.size(), 1u) << "sent again from a hidden window";

  drv.click("frmIcedTeaSelector", "cmdAds");
  EXPECT_EQ(drv.text(kTwo, "txtAd01"), "HELLO");
  EXPECT_EQ(status(), "");
  drv.advance(40);  // the writer's own wait for the tag is over
  writeNew();
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->frames[1], helloFrame);
  drv.advance(2.5);
  EXPECT_EQ(status(), "Writing Ad Card Successful");
}

TEST_F(TwoBatchCardWriteTest, ACardLeftAtPosition2ByTheOtherEditorIsWrittenAtPosition1) {
  m().TagCommand = kTagCommandAdPosition2;
  m().WriteState = 4;  // the other editor waits for its second position
  drv.activate("frmIcedTeaSelector");
  drv.activate(kTwo);
  EXPECT_EQ(device->opens, 0);  // never resumed here

  writeNew();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], helloFrame);
  EXPECT_EQ(m().TagCommand, kTagCommandAdPosition1);
  drv.advance(1);
  EXPECT_EQ(status(), "Writing Ad Card Successful");
  EXPECT_EQ(m().TagCommand, kTagCommandAdPosition1);
}

}  // namespace
}  // namespace qv
