// What an ad card's press sends is fixed by that press: another ad editor staging its
// own lines and lock while the press waits to send, or a LOCK box ticked in another
// window before a "No Write" resend, changes nothing of what goes to the card.
#include <gtest/gtest.h>

#include <string>

#include "editors/writing_windows.h"

namespace qv {
namespace {

using namespace presstest;

// The two-batch ad, its LOCK ticked; the ad screens typed and saved.
void openBothAds(Program& p) {
  openTwoBatchAd(p);
  p.drv.click("frmTwoBatchAd", "Check1");
  openAdScreens(p);
  ordinarySave(p, kAdScreens);
  ASSERT_FALSE(p.drv.changed("frmAd1"));
}

// The ad screens' position 1, unlocked; `meanwhile` runs in the pause before the
// first frame, when other windows' events are let in.
std::string position1Frame(const std::function<void(Program&)>& meanwhile) {
  Program p;
  openBothAds(p);
  expectLock(p, kAdScreens);
  if (meanwhile) p.drv.host().schedule(p.drv.host().nowUs(), [&] { meanwhile(p); });
  pressWrite(p, kAdScreens);
  EXPECT_EQ(p.sent(), 1u);
  return p.sent() == 1 ? p.device->frames[0] : std::string();
}

TEST(AdCardPress, AnotherAdEditorsSaveBeforeTheFirstFrameChangesNothingOfIt) {
  const std::string alone = position1Frame({});
  const std::string withSave = position1Frame([](Program& p) { p.drv.click("frmTwoBatchAd", "cmdSave"); });
  EXPECT_EQ(withSave, alone);
  ASSERT_EQ(alone.size(), 86u);
  EXPECT_EQ(static_cast<unsigned char>(alone[83]), 0) << "the lock the question named";
  EXPECT_NE(alone.find("HOT COFFEE"), std::string::npos);
}

// Position 2 sent unlocked; LOCK ticked in the coffee editor; the card answers "No
// Write": the resend asks nothing and carries no lock.
TEST(AdCardPress, APosition2ResendCarriesTheLockItsPressConfirmed) {
  Program p;
  openAdScreens(p);
  ordinarySave(p, kAdScreens);
  expectLock(p, kAdScreens);
  pressWrite(p, kAdScreens);
  p.drv.advance(1);
  ASSERT_EQ(p.drv.text("frmAd1", "lblPrompt"), kReposition);

  p.device->outcomes = {"No Write"};  // position 1's report came from an empty list
  p.device->outcomeDelayUs = 2'000'000;
  pressWrite(p, kAdScreens);  // the lock confirmed for position 1, not asked again
  ASSERT_EQ(p.sent(), 2u);
  p.drv.click("frmSwitchboard", "btnCoffeeThreeBatch");
  p.drv.click("frmCoffeeOnlySelector", "cmdNew");
  p.drv.click("frmNewRecipe", "Check1");
  ASSERT_EQ(p.m().LockLetter.str(), "L");
  ASSERT_EQ(p.m().WriteState, 4) << "the card's press still waits for its report";

  p.device->outcomeDelayUs = 500'000;
  p.drv.advance(3);  // "No Write", the resend, its report
  ASSERT_EQ(p.sent(), 3u);
  EXPECT_EQ(p.lock(2), 0);
  EXPECT_EQ(p.device->frames[2].substr(0, 83), p.device->frames[1].substr(0, 83));
  EXPECT_EQ(p.drv.text("frmAd1", "lblPrompt"),
            "Writing Ad Card Position 2 Successful\r\nBoth Positions Written Successfully");
}

}  // namespace
}  // namespace qv
