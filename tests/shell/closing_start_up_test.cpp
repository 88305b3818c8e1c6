// Closing the start-up window ends the program, but only once every other window
// holding an edit has been closed through its own closing question.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/switchboard.h"
#include "support/driver.h"
#include "support/sim_serial.h"

namespace qv::test {
namespace {

constexpr const char* kStart = "frmSwitchboard";

// A window holding an edit, and the question its closing asks.
struct EditedWindow {
  const char* window;
  const char* fileWindow;  // where Yes hands the save
  const char* question;
  const char* title;
};

// In the order the start-up window asks them (by name).
constexpr EditedWindow kHotTea{"frmHotTeaRecipe", "frmHotTeaFile",
                               "Recipe Has Changed, Would You Like To Save Changes?", "ZELK Quorvane System"};
constexpr EditedWindow kTwoBatchAd{"frmTwoBatchAd", "frmTwoBatchFile",
                                   "Ad Has Changed, Would You Like To Save Changes?", "ZELK   Quorvane System"};

class ClosingStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    device = drv.attachPellicor(2);
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);  // the probe finds the writer on port 2
    // An editor without an edit: it is never asked.
    drv.click(kStart, "btnCoffeeThreeBatch");
    drv.click("frmCoffeeOnlySelector", "cmdNew");
    // LOCK ticked and cleared again: the preset's recipe edited.
    drv.click(kStart, "btnHotTea");
    drv.click(kHotTea.window, "Check1");
    drv.click(kHotTea.window, "Check1");
    drv.click(kStart, "btnIcedTea");
    drv.click("frmIcedTeaSelector", "cmdAds");
    drv.fill(kTwoBatchAd.window, "txtAdName", "TEA AD");
    drv.fill(kTwoBatchAd.window, "txtAd01", "HELLO");
    drv.tab();
    ASSERT_TRUE(drv.changed(kHotTea.window));
    ASSERT_TRUE(drv.changed(kTwoBatchAd.window));
    ASSERT_FALSE(drv.changed("frmNewRecipe"));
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

  Driver drv;
  std::shared_ptr<PellicorDevice> device;
};

TEST_F(ClosingStartUp, EndsTheProgramOnlyWhenEveryQuestionLetsItsEditGo) {
  expectQuestion(kHotTea, vbNo);
  expectQuestion(kTwoBatchAd, vbNo);
  EXPECT_EQ(closeStartUp(), (std::vector<std::string>{kHotTea.question, kTwoBatchAd.question}));
  EXPECT_TRUE(drv.ended());
}

// Yes hands the edit to its file window, which stays open: so does the program. A
// window after the one that kept is not asked yet; closing again asks what is still
// unsaved.
struct KeepingCase {
  const char* name;
  std::vector<MsgResult> answers;  // to the questions in order
  const char* kept;                // the window the Yes kept open
  const char* letGo;               // closed by its No, or nullptr
  const char* notAsked;            // still holding its edit unasked, or nullptr
};

void PrintTo(const KeepingCase& c, std::ostream* os) { *os << c.name; }

class KeepingAnswer : public ClosingStartUp, public ::testing::WithParamInterface<KeepingCase> {};

TEST_P(KeepingAnswer, KeepsTheProgramRunning) {
  const KeepingCase& c = GetParam();
  const EditedWindow* order[] = {&kHotTea, &kTwoBatchAd};
  for (std::size_t i = 0; i < c.answers.size(); ++i) expectQuestion(*order[i], c.answers[i]);
  EXPECT_EQ(closeStartUp().size(), c.answers.size());

  EXPECT_FALSE(drv.ended());
  EXPECT_TRUE(drv.formVisible(kStart));
  const EditedWindow& kept = std::string(c.kept) == kHotTea.window ? kHotTea : kTwoBatchAd;
  EXPECT_TRUE(drv.formVisible(kept.window));
  EXPECT_TRUE(drv.formVisible(kept.fileWindow)) << "its save waits there";
  EXPECT_TRUE(drv.changed(kept.window)) << "nothing is written yet";
  if (c.letGo) {
    EXPECT_FALSE(drv.loaded(c.letGo));
  }
  if (c.notAsked) {
    EXPECT_TRUE(drv.changed(c.notAsked));
  }
  EXPECT_TRUE(drv.loaded("frmNewRecipe")) << "an unchanged window stays until the program ends";

  // Closing again asks each window still holding an edit; No to each ends the program.
  expectQuestion(kept, vbNo);
  if (c.notAsked) expectQuestion(kTwoBatchAd, vbNo);
  drv.close(kStart);
  EXPECT_TRUE(drv.ended());
}

INSTANTIATE_TEST_SUITE_P(Answers, KeepingAnswer,
                         ::testing::Values(KeepingCase{"FirstKeeps", {vbYes}, kHotTea.window, nullptr,
                                                       kTwoBatchAd.window},
                                           KeepingCase{"SecondKeeps", {vbNo, vbYes}, kTwoBatchAd.window,
                                                       kHotTea.window, nullptr}),
                         [](const auto& p) { return std::string(p.param.name); });

// The start-up window's Hot Tea gives its editor the preset again: an edit there is
// asked about first. No lets it go; Yes saves it and the preset waits.
TEST_F(ClosingStartUp, ThePresetAsksAboutAnEditFirst) {
  expectQuestion(kHotTea, vbYes);
  drv.click(kStart, "btnHotTea");
  EXPECT_TRUE(drv.changed(kHotTea.window));
  EXPECT_TRUE(drv.formVisible(kHotTea.fileWindow)) << "its save waits there";
  drv.close(kHotTea.fileWindow);

  expectQuestion(kHotTea, vbNo);
  drv.click(kStart, "btnHotTea");
  EXPECT_FALSE(drv.changed(kHotTea.window));
  EXPECT_EQ(drv.text(kHotTea.window, "txtName"), "    HOT TEA     ");
}

}  // namespace
}  // namespace qv::test
