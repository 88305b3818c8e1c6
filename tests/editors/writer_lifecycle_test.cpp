// One tag writer on one port for every writing window: whatever ends a press gives
// back its timer, status line, bar and port at once. A second window's Write ends
// the first window's live press and goes on with its own frame; a report that
// comes after its press is over changes nothing; and after any of it (a report
// before, after, never, garbled or past the budget) the next Write of each window
// sends its frame and shows its success.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ad_editor.h"
#include "editors/writing_windows.h"
#include "platform/files.h"

namespace qv {
namespace {

using namespace presstest;

constexpr const char* kWritten = "Written It";
constexpr const char* kGarbled = "Wr#tt3n !t";
constexpr const char* kNoPort = "Pellicor Not Detected !\rUnable To Write";
constexpr const char* kTimedOut = "Write Has Timed Out\rPlease Make Sure Funnel or Card Is In Place and Is Not Locked";
constexpr const char* kCardTimedOut = "Write Has Timed Out\rPlease Make Sure Card Is In Place and Is Not Locked";
constexpr const char* kBothWritten = "Writing Ad Card Position 2 Successful\r\nBoth Positions Written Successfully";

// A press's budget in seconds (ticks of 200 ms), and a report well past it.
constexpr double kRecipeBudget = 100 * 0.2;
constexpr double kCardBudget = 199 * 0.2;
constexpr double kRecipeLate = 25;
constexpr double kCardLate = 45;

// ---------------------------------------------------------------- a window as it stands

bool isCard(const Writer& w) { return &w == &kAdScreens || &w == &kTwoBatchAd; }
double budgetOf(const Writer& w) { return isCard(w) ? kCardBudget : kRecipeBudget; }
double lateOf(const Writer& w) { return isCard(w) ? kCardLate : kRecipeLate; }

CardPosition positionOf(Program& p, const Writer& w) {
  return dynamic_cast<AdEditor&>(p.drv.form(w.window)).cardWrite().position();
}
bool atPosition2(Program& p, const Writer& w) { return isCard(w) && positionOf(p, w) == CardPosition::Second; }

std::string status(Program& p, const Writer& w) { return p.drv.text(w.window, w.status); }
int bar(Program& p, const Writer& w) { return p.drv.value(w.window, "progBar"); }
int fullBar(Program& p, const Writer& w) { return p.drv.get<ProgressBar>(w.window, "progBar").Max(); }
bool portOpen(Program& p, const Writer& w) { return p.drv.get<MSComm>(w.window, "MSComm1").PortOpen(); }
bool timerOn(Program& p, const Writer& w) { return p.drv.get<Timer>(w.window, "Timer1").Enabled(); }

// What the status line shows once the press's own report said the tag is written.
std::string successOf(const Writer& w, CardPosition position) {
  if (&w == &kTwoBatchAd) return "Writing Ad Card Successful";
  if (&w == &kAdScreens) return position == CardPosition::First ? kReposition : kBothWritten;
  return "Write Successful";
}

bool showsWriteInProgress(const std::string& text) {
  if (text.find("Successful") != std::string::npos) return false;
  for (const char* front : {"Writing", "Waiting", "Trying"})
    if (text.rfind(front, 0) == 0) return true;
  return false;
}

// ---------------------------------------------------------------- the device and the presses

// The report the device sends for the next frame it acknowledges, `delay` seconds after
// the acknowledgement ("": none); every frame after it is reported written.
void nextReport(Program& p, const std::string& report, double delay) {
  p.device->outcomes.resize(p.sent());
  p.device->outcomes.push_back(report);
  p.device->outcomeDelayUs = static_cast<std::int64_t>(delay * 1e6);
}

// The questions of a press as the window stands: LOCK as shown, Yes; an unsaved edit
// is not saved first. A card's second position, once its first position's press is
// over, asks the card's own LOCK question.
void expectQuestions(Program& p, const Writer& w) {
  if (atPosition2(p, w)) {
    p.drv.expectBox(kCardLockOff, w.title, MsgButtons::YesNo, vbYes);
    return;
  }
  expectLock(p, w);
  if (p.drv.changed(w.window)) expectSave(p, w, vbNo);
}

void expectTimeOut(Program& p, const Writer& w, std::function<void()> whileOpen = {}) {
  if (isCard(w))
    p.drv.expectBox(kCardTimedOut, kAdTitle, MsgButtons::OK, vbOK, std::move(whileOpen));
  else
    p.drv.expectBox(kTimedOut, kTitle, MsgButtons::OK, vbOK, std::move(whileOpen));
}

// A first window: a writer, and for the ad card the position its press writes.
struct First {
  const char* name;
  const Writer* writer;
  bool position2;  // position 1 written first, its report in
};
const First kFirsts[] = {
    {"Coffee", &kCoffee, false},         {"TwoBatch", &kTwoBatch, false},
    {"HotTea", &kHotTea, false},         {"IcedTea", &kIcedTea, false},
    {"IcedCoffee", &kIcedCoffee, false}, {"SettingsCard", &kSettings, false},
    {"AdCardPosition1", &kAdScreens, false}, {"AdCardPosition2", &kAdScreens, true},
};

// The first window's press, its frame acknowledged and its report sent as given.
void pressFirst(Program& p, const First& f, const std::string& report, double delay) {
  const Writer& w = *f.writer;
  if (f.position2) {
    nextReport(p, kWritten, 0.5);
    expectQuestions(p, w);
    pressWrite(p, w);
    p.drv.advance(1);
    ASSERT_EQ(status(p, w), kReposition);
  }
  // The second position carries the lock confirmed for the first: no question.
  nextReport(p, report, delay);
  const std::size_t sent = p.sent();
  if (!f.position2) expectQuestions(p, w);
  pressWrite(p, w);
  ASSERT_EQ(p.sent(), sent + 1) << "the first press's frame";
  ASSERT_TRUE(showsWriteInProgress(status(p, w))) << status(p, w);
}

// A press that is over shows nothing of a write in progress, and once every press is
// over no window holds the port, its timer or file number 2; a writer is attached,
// so it was never said to be missing.
void checkNothingHangs(Program& p, std::initializer_list<const Writer*> windows) {
  for (const Writer* w : windows) {
    SCOPED_TRACE(w->what);
    EXPECT_FALSE(showsWriteInProgress(status(p, *w))) << status(p, *w);
    const int value = bar(p, *w);
    EXPECT_TRUE(value == 0 || value == fullBar(p, *w)) << "bar at " << value;
    EXPECT_FALSE(portOpen(p, *w));
    EXPECT_FALSE(timerOn(p, *w));
  }
  EXPECT_FALSE(files().isOpen(2));
  for (const test::RecordedBox& box : p.drv.boxes()) EXPECT_NE(box.text, kNoPort);
}

// A press ended otherwise than by its own report (another window's press, its
// time-out): nothing of it stays on screen, and its port and timer are given back.
void checkEndedCleanly(Program& p, const Writer& w) {
  SCOPED_TRACE(std::string(w.what) + ", ended");
  EXPECT_EQ(status(p, w), "");
  EXPECT_EQ(bar(p, w), 0);
  EXPECT_FALSE(portOpen(p, w));
  EXPECT_FALSE(timerOn(p, w));
}

// A Write of the window with a well-behaved writer: its frame goes out with the lock
// its question named, and its report shows the tag written.
void nextWriteSucceeds(Program& p, const Writer& w) {
  SCOPED_TRACE(std::string(w.what) + ", next Write");
  nextReport(p, kWritten, 0.5);
  const CardPosition position = isCard(w) ? positionOf(p, w) : CardPosition::First;
  const std::size_t sent = p.sent();
  expectQuestions(p, w);
  pressWrite(p, w);
  ASSERT_EQ(p.sent(), sent + 1) << "no frame";
  EXPECT_EQ(p.lock(sent), 0);
  p.drv.advance(1);
  EXPECT_EQ(status(p, w), successOf(w, position));
  EXPECT_EQ(bar(p, w), fullBar(p, w));
  EXPECT_FALSE(portOpen(p, w));
}

// ---------------------------------------------------------------- a second window's Write

enum class Second { Recipe, Ad, SettingsCard };
enum class Report { BeforeSecondPress, AfterSecondPress, Never, Garbled, AfterBudget };

// The second window is never the first.
const Writer& secondWindow(Second s, const Writer& first) {
  if (s == Second::Recipe) return &first == &kHotTea ? kCoffee : kHotTea;
  if (s == Second::Ad) return &first == &kAdScreens ? kTwoBatchAd : kAdScreens;
  return kSettings;
}

struct Row {
  First first;
  Second second;
  Report report;
};

std::vector<Row> tableRows() {
  std::vector<Row> rows;
  for (const First& f : kFirsts)
    for (Second s : {Second::Recipe, Second::Ad, Second::SettingsCard}) {
      if (f.writer == &kSettings && s == Second::SettingsCard) continue;
      for (Report r : {Report::BeforeSecondPress, Report::AfterSecondPress, Report::Never, Report::Garbled,
                       Report::AfterBudget})
        rows.push_back({f, s, r});
    }
  return rows;
}

std::string rowName(const Row& r) {
  const char* second[] = {"ThenRecipe", "ThenAd", "ThenSettingsCard"};
  const char* report[] = {"ReportBeforeSecondPress", "ReportAfterSecondPress", "ReportNever", "ReportGarbled",
                          "ReportAfterBudget"};
  return std::string(r.first.name) + "_" + second[static_cast<int>(r.second)] + "_" +
         report[static_cast<int>(r.report)];
}
void PrintTo(const Row& r, std::ostream* out) { *out << rowName(r); }

class SecondWindowsWrite : public ::testing::TestWithParam<Row> {};

// The first window's press, then the second window's Write, timed as the row says;
// then every budget runs out and each window writes again.
TEST_P(SecondWindowsWrite, LeavesNoPressHangingAndBothWindowsWriteAgain) {
  const Row& r = GetParam();
  const Writer& a = *r.first.writer;
  const Writer& b = secondWindow(r.second, a);
  Program p;
  b.open(p);
  a.open(p);

  const double late = lateOf(a);
  switch (r.report) {
    case Report::BeforeSecondPress: pressFirst(p, r.first, kWritten, 0.5); break;
    case Report::AfterSecondPress: pressFirst(p, r.first, kWritten, 8); break;
    case Report::Never: pressFirst(p, r.first, "", 0); break;
    case Report::Garbled: pressFirst(p, r.first, kGarbled, 0.5); break;
    case Report::AfterBudget: pressFirst(p, r.first, kWritten, late); break;
  }
  if (HasFatalFailure()) return;
  const CardPosition aPosition = isCard(a) ? positionOf(p, a) : CardPosition::First;

  // When the second press goes out, and how late its own report comes: after every
  // report the first press may still be owed.
  double secondDelay = 0.5;
  switch (r.report) {
    case Report::BeforeSecondPress:
      p.drv.advance(2);
      EXPECT_EQ(status(p, a), successOf(a, aPosition));
      EXPECT_EQ(bar(p, a), fullBar(p, a));
      break;
    case Report::AfterSecondPress:
      p.drv.advance(2);
      secondDelay = 8;
      break;
    case Report::Never:
    case Report::Garbled:
      p.drv.advance(budgetOf(a) - 1);
      secondDelay = budgetOf(b) / 2;
      break;
    case Report::AfterBudget:
      expectTimeOut(p, a);
      p.drv.advance(budgetOf(a) + 1);
      checkEndedCleanly(p, a);
      break;
  }

  nextReport(p, kWritten, secondDelay);
  const std::size_t sent = p.sent();
  expectQuestions(p, b);
  pressWrite(p, b);
  ASSERT_EQ(p.sent(), sent + 1) << "the second press's frame";
  EXPECT_EQ(p.lock(sent), 0);
  EXPECT_TRUE(showsWriteInProgress(status(p, b))) << status(p, b);
  // The first press was still waiting for its report when the second began: it is
  // over now, all of it. A card written at position 1 holds nothing between its
  // positions and keeps asking to be repositioned.
  const bool firstWasLive = r.report != Report::BeforeSecondPress;
  if (firstWasLive) {
    checkEndedCleanly(p, a);
  } else {
    EXPECT_FALSE(showsWriteInProgress(status(p, a))) << status(p, a);
    EXPECT_FALSE(portOpen(p, a));
  }

  if (r.report == Report::AfterSecondPress) {
    // The first press's report arrives 6 s later, 2 s before the second's own.
    p.drv.advance(7);
    EXPECT_EQ(p.sent(), sent + 1);
    EXPECT_TRUE(showsWriteInProgress(status(p, b))) << "the first press's report taken as the second's";
    checkEndedCleanly(p, a);
    p.drv.advance(2);
  } else {
    p.drv.advance(secondDelay + 1);
  }
  EXPECT_EQ(status(p, b), successOf(b, CardPosition::First));
  EXPECT_EQ(bar(p, b), fullBar(p, b));

  if (r.report == Report::AfterBudget) {
    // The first press's report, long after its time-out, changes nothing.
    const std::string aStatus = status(p, a), bStatus = status(p, b);
    const int aBar = bar(p, a), bBar = bar(p, b);
    p.drv.advance(late - budgetOf(a));
    EXPECT_EQ(status(p, a), aStatus);
    EXPECT_EQ(bar(p, a), aBar);
    EXPECT_EQ(status(p, b), bStatus);
    EXPECT_EQ(bar(p, b), bBar);
    EXPECT_EQ(p.sent(), sent + 1);
  }

  p.drv.advance(kCardLate + kCardBudget);  // every budget and every report is over
  checkNothingHangs(p, {&a, &b});
  nextWriteSucceeds(p, a);
  nextWriteSucceeds(p, b);
  checkNothingHangs(p, {&a, &b});
}

INSTANTIATE_TEST_SUITE_P(WriterLifecycle, SecondWindowsWrite, ::testing::ValuesIn(tableRows()),
                         [](const ::testing::TestParamInfo<Row>& row) { return rowName(row.param); });

// ---------------------------------------------------------------- a time-out, then the same window

enum class Missed { Never, Garbled, Late };

struct TimeOutRow {
  First first;
  Missed missed;
};

std::vector<TimeOutRow> timeOutRows() {
  std::vector<First> firsts(std::begin(kFirsts), std::end(kFirsts));
  firsts.push_back({"TwoBatchAdCard", &kTwoBatchAd, false});
  std::vector<TimeOutRow> rows;
  for (const First& f : firsts)
    for (Missed m : {Missed::Never, Missed::Garbled, Missed::Late}) rows.push_back({f, m});
  return rows;
}

std::string timeOutRowName(const TimeOutRow& r) {
  const char* missed[] = {"ReportNever", "ReportGarbled", "ReportAfterBudget"};
  return std::string(r.first.name) + "_" + missed[static_cast<int>(r.missed)];
}
void PrintTo(const TimeOutRow& r, std::ostream* out) { *out << timeOutRowName(r); }

class TimeOutThenNextWrite : public ::testing::TestWithParam<TimeOutRow> {};

// The press times out with its message; a report later than the budget changes
// nothing on screen, even behind the open message; the window's next Write, its
// report 0.5 s after the acknowledgement, is reported written.
TEST_P(TimeOutThenNextWrite, TheTimeOutIsTheLastWordAndTheNextWriteSucceeds) {
  const TimeOutRow& r = GetParam();
  const Writer& w = *r.first.writer;
  Program p;
  w.open(p);
  const double late = lateOf(w);
  switch (r.missed) {
    case Missed::Never: pressFirst(p, r.first, "", 0); break;
    case Missed::Garbled: pressFirst(p, r.first, kGarbled, 0.5); break;
    case Missed::Late: pressFirst(p, r.first, kWritten, late); break;
  }
  if (HasFatalFailure()) return;
  const std::size_t sent = p.sent();

  if (r.missed == Missed::Late) {
    expectTimeOut(p, w, [&] {
      const std::string shown = status(p, w);
      const int value = bar(p, w);
      p.drv.advance(late - budgetOf(w) + 1);
      EXPECT_EQ(status(p, w), shown) << "the late report behind the open time-out";
      EXPECT_EQ(bar(p, w), value);
      EXPECT_EQ(p.sent(), sent);
    });
  } else {
    expectTimeOut(p, w);
  }
  p.drv.advance(budgetOf(w) + 0.5);
  ASSERT_EQ(p.drv.host().unansweredBoxes(), 0u) << "no time-out told";
  checkEndedCleanly(p, w);
  p.drv.advance(late);
  EXPECT_EQ(status(p, w), "");
  EXPECT_EQ(bar(p, w), 0);
  EXPECT_EQ(p.sent(), sent);
  checkNothingHangs(p, {&w});
  nextWriteSucceeds(p, w);
}

INSTANTIATE_TEST_SUITE_P(WriterLifecycle, TimeOutThenNextWrite, ::testing::ValuesIn(timeOutRows()),
                         [](const ::testing::TestParamInfo<TimeOutRow>& row) { return timeOutRowName(row.param); });

}  // namespace
}  // namespace qv
