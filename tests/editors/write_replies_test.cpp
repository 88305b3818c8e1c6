// The Pellicor's replies as a real line delivers them, against every kind of write
// (a recipe, the constants card, both ad cards): split, joined, repeated, late, with
// line ends between them. Each write must end as the device said, and the send
// loop must stop at its first read after the acknowledgement is complete.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ads/ad_screens.h"
#include "settings/additional_settings.h"
#include "shell/coffee_only_selector.h"
#include "shell/coffee_two_batch_selector.h"
#include "shell/iced_tea_selector.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/write_questions.h"

namespace qv {
namespace {

using test::Driver;
using test::kRecipeLockOff;
using test::kFunnelOrCardLockOff;
using test::PellicorDevice;

constexpr const char* kTitle = "ZELK Quorvane System";
constexpr const char* kCardTitle = "ZELK   Quorvane System";

// One kind of write: how the user gets there, and how its ends look.
struct Writer {
  const char* name;
  const char* window;
  void (*open)(Driver&);
  const char* lockQuestion;
  const char* saveQuestion;
  const char* title;
  const char* status;   // the status line's control
  const char* written;  // what it shows once the device reported "Written It"
  const char* noAcknowledgement;
  std::size_t framesWithoutAcknowledgement;
  // Seconds the timer waits for the report before the write is over; a recipe or
  // constants write then says it timed out.
  double reportBudgetSeconds = 0;
  const char* reportTimedOut = nullptr;
};

const Writer kWriters[] = {
    {"recipe", "frmNewRecipe",
     [](Driver& drv) {
       drv.staging().Units = kUnitsEnglish;
       drv.start<FrmCoffeeOnlySelector>();
       drv.click("frmCoffeeOnlySelector", "cmdNew");
       drv.fill("frmNewRecipe", "txtName", "CAFE");
       drv.fill("frmNewRecipe", "txtNum", "12");
       drv.focus("frmNewRecipe", "txtName");
     },
     kRecipeLockOff, "Recipe Has Changed, Would You Like To Save Changes?", kTitle, "lblPrompt2", "Write Successful",
     "Write Has Timed Out\rPlease Make Sure Funnel or Card Is In Place and Is Not Locked", 99, 20,
     "Write Has Timed Out\rPlease Make Sure Funnel or Card Is In Place and Is Not Locked"},
    {"constants card", "frmAdditionalSettings",
     [](Driver& drv) {
       drv.start<FrmCoffeeTwoBatchSelector>();
       drv.click("frmCoffeeTwoBatchSelector", "cmdAdditional");
       drv.fill("frmAdditionalSettings", "txtTemp", "190");
       drv.tab();
     },
     kRecipeLockOff, "Constants Have Changed, Would You Like To Save Changes?", kTitle, "lblPrompt2", "Write Successful",
     "Write Has Timed Out\rPlease Make Sure Funnel or Card Is In Place and Is Not Locked", 99, 20,
     "Write Has Timed Out\rPlease Make Sure Funnel or Card Is In Place and Is Not Locked"},
    {"ad card", "frmAd1",
     [](Driver& drv) {
       drv.start<FrmCoffeeOnlySelector>();
       drv.click("frmCoffeeOnlySelector", "cmdAds");
       drv.fill("frmAd1", "txtAd01", "HOT COFFEE");
       drv.fill("frmAd1", "txtAd02", "FRESH DAILY");
       drv.fill("frmAd1", "txtAdName", "MORNING");
     },
     kFunnelOrCardLockOff, "Ad Has Changed, Would You Like To Save Changes?", kCardTitle, "lblPrompt",
     "Reposition Ad Card and Click WRITE AD",
     "Write Has Timed Out\rPlease Make Sure Hardware is Connected and Powered", 101},
    {"two-batch ad card", "frmTwoBatchAd",
     [](Driver& drv) {
       drv.start<FrmIcedTeaSelector>();
       drv.click("frmIcedTeaSelector", "cmdAds");
       drv.fill("frmTwoBatchAd", "txtAdName", "TEA AD");
       drv.fill("frmTwoBatchAd", "txtAd01", "HELLO");
       drv.fill("frmTwoBatchAd", "txtSvcNumber1", "800");
       drv.fill("frmTwoBatchAd", "txtSvcNumber2", "555");
       drv.fill("frmTwoBatchAd", "txtSvcNumber3", "1212");
     },
     kFunnelOrCardLockOff, "Ad Has Changed, Would You Like To Save Changes?", kCardTitle, "lblPrompt",
     "Writing Ad Card Successful", "Write Has Timed Out\rPlease Make Sure Hardware is Connected and Powered", 101},
};

// One way the device answers.
struct Behaviour {
  std::string what;
  std::function<void(PellicorDevice&)> set;
  // Frames on the line when the press returns: a frame goes out every 89.6 ms of
  // wire time, and the loop reads right after each. 0: the window's limit.
  std::size_t frames;
  bool written;
  // Frames by the time the write has ended, when a retry adds some.
  std::size_t framesInAll = 0;
  // Seconds after the acknowledgement that the report arrives; none: never.
  double reportAfterSeconds = 0.5;
};

std::vector<Behaviour> behaviours() {
  std::vector<Behaviour> rows;
  const std::string ack = "Got It Rux";
  for (std::size_t at = 1; at < ack.size(); ++at)
    // The rest arrives 1 ms after the first bytes: the read after the second frame
    // completes it.
    rows.push_back({"acknowledgement split after byte " + std::to_string(at),
                    [at](PellicorDevice& d) { d.splitAckAt = at; }, 2, true});
  rows.push_back({"acknowledgement and report in one read", [](PellicorDevice& d) { d.joinOutcome = true; }, 1, true});
  rows.push_back({"CR LF between acknowledgement and report",
                  [](PellicorDevice& d) {
                    d.joinOutcome = true;
                    d.joinedWith = "\r\n";
                  },
                  1, true});
  rows.push_back({"report split right behind the acknowledgement",
                  [](PellicorDevice& d) {
                    d.joinOutcome = true;
                    d.splitAckAt = 14;
                  },
                  1, true});
  rows.push_back({"acknowledgement twice for each frame", [](PellicorDevice& d) { d.ackRepeats = 2; }, 1, true});
  rows.push_back({"every frame acknowledged 12 ms after it", [](PellicorDevice& d) { d.ackDelayUs = 12'000; }, 2,
                  true});
  // Complete 300 ms after the first frame: the read after the fifth.
  rows.push_back({"acknowledgement 300 ms late", [](PellicorDevice& d) { d.ackDelayUs = 300'000; }, 5, true});
  rows.push_back({"report 25 s late", [](PellicorDevice& d) { d.outcomeDelayUs = 25'000'000; }, 1, true, 0, 25});
  rows.push_back({"No Write, then acknowledged and written",
                  [](PellicorDevice& d) { d.outcomes = {"No Write"}; }, 1, true, 2});
  rows.push_back({"No Write in one read with the acknowledgement",
                  [](PellicorDevice& d) {
                    d.joinOutcome = true;
                    d.joinedWith = "\r\n";
                    d.outcomes = {"No Write"};
                  },
                  // The receive event, and with it the retry, runs as soon as the press returns.
                  2, true, 2});
  rows.push_back({"acknowledged, never reported", [](PellicorDevice& d) { d.outcomes = {""}; }, 1, false, 0, 1e9});
  rows.push_back({"silence", [](PellicorDevice& d) { d.silent = true; }, 0, false});
  rows.push_back({"garbage", [](PellicorDevice& d) { d.garbage = "\x7f?Got#"; }, 0, false});
  return rows;
}

// Test names and failure messages name the rows.
void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }
void PrintTo(const Behaviour& b, std::ostream* os) { *os << b.what; }

std::string nameOf(const testing::TestParamInfo<std::tuple<Writer, Behaviour>>& info) {
  std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).what;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class WriteReplies : public testing::TestWithParam<std::tuple<Writer, Behaviour>> {};

TEST_P(WriteReplies, EndsAsTheDeviceSaid) {
  const auto& [w, b] = GetParam();
  Driver drv;
  const std::shared_ptr<PellicorDevice> device = drv.attachPellicor(2);
  drv.staging().CommPortNumber = 2;
  w.open(drv);
  b.set(*device);

  drv.expectBox(w.lockQuestion, w.title, MsgButtons::YesNo, vbYes);
  drv.expectBox(w.saveQuestion, w.title, MsgButtons::YesNo, vbNo);
  const bool acknowledged = b.frames > 0;
  if (!acknowledged) drv.expectBox(w.noAcknowledgement, w.title);
  drv.click(w.window, "cmdWrite");
  EXPECT_EQ(device->frames.size(), acknowledged ? b.frames : w.framesWithoutAcknowledgement);

  // A report later than the budget finds the write over: it is told as a time-out,
  // and the report that comes after it counts no more.
  const bool timesOut = acknowledged && w.reportTimedOut && b.reportAfterSeconds > w.reportBudgetSeconds;
  if (timesOut) drv.expectBox(w.reportTimedOut, w.title);
  drv.advance(30);
  EXPECT_EQ(device->frames.size(), b.framesInAll ? b.framesInAll : device->frames.size());
  if (b.written && !timesOut) {
    EXPECT_EQ(drv.text(w.window, w.status), w.written);
  } else {
    EXPECT_NE(drv.text(w.window, w.status), w.written);
  }
  if (b.written || !acknowledged) {
    EXPECT_EQ(drv.staging().WriteState, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteReplies,
                         testing::Combine(testing::ValuesIn(kWriters), testing::ValuesIn(behaviours())), nameOf);

// The send loop lets no event run, so nothing would show the write going on unless
// the loop has the bar and the status line painted as it changes them.
class SendLoopPainting : public testing::TestWithParam<Writer> {};

TEST_P(SendLoopPainting, EveryPassPaintsWhatItChanged) {
  const Writer& w = GetParam();
  Driver drv;
  drv.attachPellicor(2)->silent = true;
  drv.staging().CommPortNumber = 2;
  w.open(drv);
  drv.expectBox(w.lockQuestion, w.title, MsgButtons::YesNo, vbYes);
  drv.expectBox(w.saveQuestion, w.title, MsgButtons::YesNo, vbNo);
  std::vector<std::string> seen;
  drv.expectBox(w.noAcknowledgement, w.title, MsgButtons::OK, vbOK, [&] { seen = drv.host().repainted(); });
  drv.click(w.window, "cmdWrite");

  const std::string window = w.window;
  std::vector<std::string> expected;
  if (std::string(w.status) == "lblPrompt2") {
    // The status line before the first frame, then the bar at every pass, up to the
    // pass that meets the budget.
    expected.push_back(window + ".lblPrompt2 " + (window == "frmNewRecipe" ? "Writing Recipe" : "Writing Constants"));
    for (int step = 1; step <= 100; ++step) expected.push_back(window + ".progBar " + std::to_string(step));
  } else {
    // The status line that each pass sets, and the bar the timer would move.
    const std::string sending = window == "frmAd1" ? "Writing Ad To Card Position 1" : "Writing To Card ";
    for (int pass = 1; pass <= 101; ++pass) {
      expected.push_back(window + ".lblPrompt " + sending);
      expected.push_back(window + ".progBar 0");
    }
  }
  EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, SendLoopPainting, testing::ValuesIn(kWriters),
                         [](const testing::TestParamInfo<Writer>& row) {
                           std::string name = row.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace qv
