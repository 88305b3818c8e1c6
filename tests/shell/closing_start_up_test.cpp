// Closing the start-up window ends the program, but only once every other window
// holding an edit has been closed through its own closing question.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "shell/switchboard.h"
#include "support/driver.h"
#include "support/sim_serial.h"

namespace qv::test {
namespace {

constexpr const char* kStart = "frmSwitchboard";
constexpr const char* kTitle = "ZELK Quorvane System";
constexpr const char* kAdTitle = "ZELK   Quorvane System";
constexpr const char* kRecipeQuestion = "Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kSettingsQuestion = "Settings Have Changed, Would You Like To Save Changes?";
constexpr const char* kAdQuestion = "Ad Has Changed, Would You Like To Save Changes?";

// A window with a closing question: the edit the user makes in it, the question,
// and where its Yes hands the save.
struct EditedWindow {
  const char* window;
  void (*edit)(Driver&);
  const char* question;
  const char* title;
  const char* fileWindow;  // nullptr: Yes saves at once and the window stays
};

// Number and name typed, so that Yes reaches the file window rather than a refusal.
template <const char* Window>
void typeNumberAndName(Driver& drv) {
  drv.fill(Window, "txtName", "CAFE");
  drv.fill(Window, "txtNum", "12");
  drv.focus(Window, "txtName");
}
// The presets keep their number and name: LOCK ticked and cleared again is the edit.
template <const char* Window>
void toggleLock(Driver& drv) {
  drv.click(Window, "Check1");
  drv.click(Window, "Check1");
}
template <const char* Window>
void typeAd(Driver& drv) {
  drv.fill(Window, "txtAdName", "TEA AD");
  drv.fill(Window, "txtAd01", "HELLO");
  drv.tab();
}
void typeTemperature(Driver& drv) {
  drv.fill("frmAdditionalSettings", "txtTemp", "190");
  drv.tab();
}

constexpr char kAd1[] = "frmAd1";
constexpr char kHotTea[] = "frmHotTeaRecipe";
constexpr char kIcedCoffee[] = "frmIcedCoffeeRecipe";
constexpr char kCoffee[] = "frmNewRecipe";
constexpr char kIcedTea[] = "frmTeaRecipe";
constexpr char kTwoBatchAd[] = "frmTwoBatchAd";
constexpr char kTwoBatch[] = "frmTwoBatchRecipe";

// Every window with a closing question, in the order the start-up window asks them
// (by name).
const EditedWindow kWindows[] = {
    {kAd1, typeAd<kAd1>, kAdQuestion, kAdTitle, "frmFile"},
    {"frmAdditionalSettings", typeTemperature, kSettingsQuestion, kTitle, nullptr},
    {kHotTea, toggleLock<kHotTea>, kRecipeQuestion, kTitle, "frmHotTeaFile"},
    {kIcedCoffee, toggleLock<kIcedCoffee>, kRecipeQuestion, kTitle, "frmIcedCoffeeFile"},
    {kCoffee, typeNumberAndName<kCoffee>, kRecipeQuestion, kTitle, "frmFile"},
    {kIcedTea, toggleLock<kIcedTea>, kRecipeQuestion, kTitle, "frmIcedTeaFile"},
    {kTwoBatchAd, typeAd<kTwoBatchAd>, kAdQuestion, kAdTitle, "frmTwoBatchFile"},
    {kTwoBatch, typeNumberAndName<kTwoBatch>, kRecipeQuestion, kTitle, "frmTwoBatchFile"},
};
constexpr std::size_t kWindowCount = std::size(kWindows);

std::string caseName(const ::testing::TestParamInfo<std::size_t>& p) { return kWindows[p.param].window; }

// The program with all of those windows open and none of them edited.
class ClosingStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    device = drv.attachPellicor(2);
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);  // the probe finds the writer on port 2
    openFrom("btnCoffeeThreeBatch", "frmCoffeeOnlySelector", {"cmdNew", "cmdAds"});
    openFrom("btnCoffeeTwoBatch", "frmCoffeeTwoBatchSelector", {"cmdNew", "cmdAdditional"});
    openFrom("btnIcedTea", "frmIcedTeaSelector", {"btnTea1", "cmdAds"});
    drv.click(kStart, "btnHotTea");
    drv.click(kStart, "btnIcedCoffee");
    // The editor opened last holds the focus in a volume box, and leaving that box
    // writes its twin, an edit: the focus leaves it here and the mark is cleared.
    drv.focus(kIcedCoffee, "txtName");
    drv.setChanged(kIcedCoffee, false);
    for (const EditedWindow& w : kWindows) {
      ASSERT_TRUE(drv.formVisible(w.window)) << w.window;
      ASSERT_FALSE(drv.changed(w.window)) << w.window;
      if (w.fileWindow) {
        ASSERT_FALSE(drv.formVisible(w.fileWindow)) << w.fileWindow;
      }
    }
  }
  void openFrom(const char* startButton, const char* selector, std::initializer_list<const char*> buttons) {
    drv.click(kStart, startButton);
    for (const char* b : buttons) drv.click(selector, b);
  }
  void edit(const EditedWindow& w) {
    w.edit(drv);
    ASSERT_TRUE(drv.changed(w.window)) << w.window;
  }
  void expectQuestion(const EditedWindow& w, MsgResult answer) {
    drv.expectBox(w.question, w.title, MsgButtons::YesNo, answer);
  }
  // The questions closing the start-up window asked, in order.
  std::vector<std::string> closeStartUp() {
    const std::size_t before = drv.boxes().size();
    drv.close(kStart);
    std::vector<std::string> texts;
    for (std::size_t i = before; i < drv.boxes().size(); ++i) texts.push_back(drv.boxes()[i].text);
    return texts;
  }
  // What Yes leaves: the window open with its edit handed to its file window, or
  // saved at once.
  void expectKeptByYes(const EditedWindow& w) {
    EXPECT_TRUE(drv.formVisible(w.window)) << w.window;
    if (w.fileWindow) {
      EXPECT_TRUE(drv.formVisible(w.fileWindow)) << w.window << ": its save waits there";
      EXPECT_TRUE(drv.changed(w.window)) << w.window << ": nothing is written yet";
    } else {
      EXPECT_FALSE(drv.changed(w.window)) << w.window << ": saved at once";
    }
  }

  Driver drv;
  std::shared_ptr<PellicorDevice> device;
};

// Only the edited window is asked, whichever kind it is: Yes keeps it and the
// program; No (or the save Yes made) lets the next close end the program.
class OneEditedWindow : public ClosingStartUp, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(OneEditedWindow, IsAskedAloneAndItsYesKeepsTheProgram) {
  const EditedWindow& w = kWindows[GetParam()];
  edit(w);
  expectQuestion(w, vbYes);
  EXPECT_EQ(closeStartUp(), std::vector<std::string>{w.question});
  EXPECT_FALSE(drv.ended());
  EXPECT_TRUE(drv.formVisible(kStart));
  expectKeptByYes(w);
  for (const EditedWindow& other : kWindows)
    EXPECT_TRUE(drv.loaded(other.window)) << other.window << ": an unchanged window stays until the program ends";

  std::vector<std::string> again;
  if (drv.changed(w.window)) {
    expectQuestion(w, vbNo);
    again.push_back(w.question);
  }
  EXPECT_EQ(closeStartUp(), again);
  EXPECT_TRUE(drv.ended());
}

INSTANTIATE_TEST_SUITE_P(Windows, OneEditedWindow, ::testing::Range<std::size_t>(0, kWindowCount), caseName);

// With every window edited, the windows are asked in turn: those before the one
// whose Yes keeps it are let go by No, those after it are not asked yet (two saves
// handed at once could meet in one file window). Closing again asks what is still
// unsaved; No to each ends the program.
class KeepingAnswer : public ClosingStartUp, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(KeepingAnswer, StopsAtTheWindowItKeeps) {
  const std::size_t kept = GetParam();
  for (const EditedWindow& w : kWindows) edit(w);

  std::vector<std::string> asked;
  for (std::size_t i = 0; i <= kept; ++i) {
    expectQuestion(kWindows[i], i == kept ? vbYes : vbNo);
    asked.push_back(kWindows[i].question);
  }
  EXPECT_EQ(closeStartUp(), asked);

  EXPECT_FALSE(drv.ended());
  EXPECT_TRUE(drv.formVisible(kStart));
  for (std::size_t i = 0; i < kept; ++i) EXPECT_FALSE(drv.loaded(kWindows[i].window)) << kWindows[i].window;
  expectKeptByYes(kWindows[kept]);
  for (std::size_t i = kept + 1; i < kWindowCount; ++i)
    EXPECT_TRUE(drv.changed(kWindows[i].window)) << kWindows[i].window << ": not asked yet";

  asked.clear();
  for (std::size_t i = kept; i < kWindowCount; ++i) {
    if (i == kept && !drv.changed(kWindows[i].window)) continue;
    expectQuestion(kWindows[i], vbNo);
    asked.push_back(kWindows[i].question);
  }
  EXPECT_EQ(closeStartUp(), asked);
  EXPECT_TRUE(drv.ended());
}

INSTANTIATE_TEST_SUITE_P(Windows, KeepingAnswer, ::testing::Range<std::size_t>(0, kWindowCount), caseName);

// The start-up window's Hot Tea gives its editor the preset again: an edit there is
// asked about first. No lets it go; Yes saves it and the preset waits.
TEST_F(ClosingStartUp, ThePresetAsksAboutAnEditFirst) {
  const EditedWindow& hotTea = kWindows[2];
  ASSERT_STREQ(hotTea.window, kHotTea);
  edit(hotTea);
  expectQuestion(hotTea, vbYes);
  drv.click(kStart, "btnHotTea");
  EXPECT_TRUE(drv.changed(kHotTea));
  EXPECT_TRUE(drv.formVisible(hotTea.fileWindow)) << "its save waits there";
  drv.close(hotTea.fileWindow);

  expectQuestion(hotTea, vbNo);
  drv.click(kStart, "btnHotTea");
  EXPECT_FALSE(drv.changed(kHotTea));
  EXPECT_EQ(drv.text(kHotTea, "txtName"), "    HOT TEA     ");
}

}  // namespace
}  // namespace qv::test
