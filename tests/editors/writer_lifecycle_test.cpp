// One tag writer on one port for every writing window, and it takes one tag at a
// time: while it holds an acknowledged frame, a Write in any window is refused and
// ends nothing, and the window that sent the frame shows its own report or its
// time-out (and, for a frame the writer holds past that time-out, the report it
// still hears). Whatever ends a press gives back its timer, status line, bar and
// port at once; a report that comes after its press is over changes nothing; and
// after any of it (a report at once, late, never, garbled, lost on a closed port or
// past the budget), on a line that keeps what arrives while the port is closed and
// on one that loses it, the next Write of each window sends its frame and shows its
// success.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_editor.h"
#include "editors/write/pending_write.h"
#include "editors/writing_windows.h"
#include "platform/files.h"

namespace qv {
namespace {

using namespace presstest;

constexpr const char* kWritten = "Written It";
constexpr const char* kNotWritten = "No Write";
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
  p.device->outcomes.resize(p.device->outcomesTaken());
  p.device->outcomes.push_back(report);
  p.device->outcomeDelayUs = static_cast<std::int64_t>(delay * 1e6);
}

// The questions of a press as the window stands: LOCK as shown, Yes; an unsaved edit
// is not saved first. A card's second position carries the lock confirmed for its
// first; once another window's press has taken the writer since, it asks the card's
// own LOCK question.
void expectQuestions(Program& p, const Writer& w) {
  if (atPosition2(p, w)) {
    if (!PendingWrite::confirmedLock(p.drv.form(w.window)))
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

// A Write of the window while the writer holds a frame: refused with its box before
// it asks anything, nothing sent, and the window's status line as it was.
void expectWriteRefused(Program& p, const Writer& w) {
  const std::size_t sent = p.sent();
  const std::string shown = status(p, w);
  expectRefused(p, w);
  pressWrite(p, w);
  EXPECT_EQ(p.sent(), sent) << "a frame while the writer holds one";
  EXPECT_EQ(status(p, w), shown);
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

// ---------------------------------------------------------------- the next Write

enum class Next { SameWindow, Recipe, Ad, SettingsCard };
enum class Report { HalfSecond, EightSecondsLate, Never, Garbled, LostWhileClosed, AfterBudget };
enum class When { DuringTheWait, AfterTheFirstBudget };
using LineMode = test::TestHost::LineMode;

const Writer& nextWindow(Next n, const Writer& first) {
  switch (n) {
    case Next::SameWindow: return first;
    case Next::Recipe: return &first == &kHotTea ? kCoffee : kHotTea;
    case Next::Ad: return &first == &kAdScreens ? kTwoBatchAd : kAdScreens;
    case Next::SettingsCard: return kSettings;
  }
  return first;
}

struct Row {
  First first;
  Next next;
  Report report;
  When when;
  LineMode line;
};

std::vector<Row> tableRows() {
  std::vector<Row> rows;
  for (LineMode line : {LineMode::KeepsWhileClosed, LineMode::LosesWhileClosed})
    for (const First& f : kFirsts)
      for (Next n : {Next::SameWindow, Next::Recipe, Next::Ad, Next::SettingsCard}) {
        if (n == Next::SettingsCard && f.writer == &kSettings) continue;  // the same window
        for (Report r : {Report::HalfSecond, Report::EightSecondsLate, Report::Never, Report::Garbled,
                         Report::LostWhileClosed, Report::AfterBudget})
          for (When w : {When::DuringTheWait, When::AfterTheFirstBudget}) rows.push_back({f, n, r, w, line});
      }
  return rows;
}

std::string rowName(const Row& r) {
  const char* next[] = {"ThenSameWindow", "ThenRecipe", "ThenAd", "ThenSettingsCard"};
  const char* report[] = {"ReportAfterHalfASecond", "Report8sLate", "ReportNever", "ReportGarbled",
                          "ReportLostWhileClosed", "ReportAfterBudget"};
  const char* when[] = {"DuringTheWait", "AfterTheFirstBudget"};
  const char* line[] = {"LineKeeps", "LineLoses"};
  return std::string(line[static_cast<int>(r.line)]) + "_" + r.first.name + "_" + next[static_cast<int>(r.next)] +
         "_" + report[static_cast<int>(r.report)] + "_" + when[static_cast<int>(r.when)];
}
void PrintTo(const Row& r, std::ostream* out) { *out << rowName(r); }

// The window's close, its closing question answered No: the edit goes with it.
void closeDiscarding(Program& p, const Writer& w) {
  p.drv.host().respondWith([](const MessageBoxRequest&) { return vbNo; });
  p.drv.close(w.window);
  p.drv.host().respondWith(nullptr);
  ASSERT_FALSE(p.drv.loaded(w.window));
}

class NextWrite : public ::testing::TestWithParam<Row> {};

// The first window's press is acknowledged and its report comes as the row says;
// the next Write comes while the writer may still hold that frame, or after the
// first press's budget. While the writer holds the frame the next Write is refused
// and ends nothing; otherwise it sends and shows its own result. Then every budget
// runs out and each window writes again.
TEST_P(NextWrite, IsRefusedWhileTheWriterHoldsAFrameAndEveryWindowShowsItsOwnResult) {
  const Row& r = GetParam();
  const Writer& a = *r.first.writer;
  const Writer& b = nextWindow(r.next, a);
  Program p;
  p.drv.host().setLineMode(r.line);
  if (&b != &a) b.open(p);
  a.open(p);

  const double late = lateOf(a);
  switch (r.report) {
    case Report::HalfSecond: pressFirst(p, r.first, kWritten, 0.5); break;
    case Report::EightSecondsLate:
    case Report::LostWhileClosed: pressFirst(p, r.first, kWritten, 8); break;
    case Report::Never: pressFirst(p, r.first, "", 0); break;
    case Report::Garbled: pressFirst(p, r.first, kGarbled, 0.5); break;
    case Report::AfterBudget: pressFirst(p, r.first, kWritten, late); break;
  }
  if (HasFatalFailure()) return;
  const CardPosition aPosition = isCard(a) ? positionOf(p, a) : CardPosition::First;
  const std::size_t firstFrames = p.sent();
  // The ad screens' card, told to move on to its second position, stays there when
  // its window closes: the first press of the window opened again that the writer
  // takes sends nothing but tells the user to put it back.
  bool owesPutBack = false;
  const auto putBackIfOwed = [&](const Writer& w) {
    if (&w != &a || !std::exchange(owesPutBack, false)) return;
    SCOPED_TRACE("the card put back");
    expectCardSentBack(p, a);
  };

  // The first press's port closes before its report comes: the report waits in the
  // line or is lost with it, and the writer is taken to hold the frame until the
  // press's budget has run out.
  bool aClosed = false;
  if (r.report == Report::LostWhileClosed) {
    p.drv.advance(1);
    closeDiscarding(p, a);
    if (HasFatalFailure()) return;
    aClosed = true;
    owesPutBack = r.first.position2;
  }
  // Whether the first press ends in its time-out: its report never reaches it within
  // its budget.
  const bool aTimesOut = r.report == Report::Never || r.report == Report::Garbled || r.report == Report::AfterBudget;
  const bool aWritten = r.report == Report::HalfSecond || r.report == Report::EightSecondsLate;

  if (r.when == When::DuringTheWait) {
    p.drv.advance(2);
    if (r.report == Report::HalfSecond) {
      EXPECT_EQ(status(p, a), successOf(a, aPosition));
    } else {
      // The writer still holds the first frame, or the program cannot know it does not.
      const std::string aShown = aClosed ? "" : status(p, a);
      const int aBar = aClosed ? 0 : bar(p, a);
      if (&b == &a && aClosed) a.open(p);
      expectWriteRefused(p, b);
      EXPECT_EQ(p.sent(), firstFrames);
      if (!aClosed) {
        EXPECT_EQ(status(p, a), aShown) << "the refused press ended the waiting one";
        EXPECT_GE(bar(p, a), aBar);
        EXPECT_TRUE(portOpen(p, a));
      }
      if (r.report == Report::EightSecondsLate) {
        p.drv.advance(7);
        EXPECT_EQ(status(p, a), successOf(a, aPosition)) << "the first press's own report";
        EXPECT_EQ(bar(p, a), fullBar(p, a));
      }
    }
  }
  if (aTimesOut) expectTimeOut(p, a);
  if (r.when == When::AfterTheFirstBudget || aTimesOut || aClosed) p.drv.advance(budgetOf(a) + 1);
  ASSERT_EQ(p.drv.host().unansweredBoxes(), 0u) << "the first press's time-out not told";
  if (aWritten) {
    EXPECT_EQ(status(p, a), successOf(a, aPosition));
  } else if (!aClosed) {
    checkEndedCleanly(p, a);
  }
  if (aClosed && &b == &a && !p.drv.loaded(a.window)) a.open(p);

  // A Write now goes out, and its own report shows it written, even while the writer
  // is still on the first tag past its budget: it sends until the writer is free.
  if (r.when == When::AfterTheFirstBudget) {
    SCOPED_TRACE("the Write after the first budget");
    putBackIfOwed(b);
    nextReport(p, kWritten, 0.5);
    const CardPosition bPosition = isCard(b) ? positionOf(p, b) : CardPosition::First;
    const std::size_t sent = p.sent();
    expectQuestions(p, b);
    pressWrite(p, b);
    ASSERT_GT(p.sent(), sent) << "no frame";
    EXPECT_EQ(p.lock(p.sent() - 1), 0);
    p.drv.advance(late - budgetOf(a) + 1);
    EXPECT_EQ(status(p, b), successOf(b, bPosition));
    EXPECT_EQ(bar(p, b), fullBar(p, b));
    if (&b != &a && aWritten) {
      EXPECT_EQ(status(p, a), successOf(a, aPosition));
    }
  }

  p.drv.advance(kCardLate + kCardBudget);  // every budget and every report is over
  if (!p.drv.loaded(a.window)) a.open(p);
  checkNothingHangs(p, {&a, &b});
  putBackIfOwed(a);
  nextWriteSucceeds(p, a);
  if (&b != &a) nextWriteSucceeds(p, b);
  checkNothingHangs(p, {&a, &b});
}

INSTANTIATE_TEST_SUITE_P(WriterLifecycle, NextWrite, ::testing::ValuesIn(tableRows()),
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

// ---------------------------------------------------------------- a question open past the budget

// After "No Write" the press sends again, asking first when the window changed since
// its frame was taken: the coffee editor its save question (an edit), the settings
// card and the ad card their LOCK question (LOCK ticked). The box stays open until
// the budget has run out and the time-out is told; the answer that comes then, the
// one that would have sent, sends nothing and takes no port, and every window's next
// Write goes out.
TEST(WriterLifecycle, AnAnswerAfterTheTimeOutSendsNothing) {
  struct Case {
    const Writer* writer;
    const char* question;  // asked before the resend, answered so that it would send
    MsgResult answer;
  };
  const Case cases[] = {
      {&kCoffee, kRecipeChanged, vbNo},
      {&kSettings, kRecipeLockOn, vbYes},
      {&kAdScreens, kFunnelOrCardLockOn, vbYes},
  };
  for (const Case& c : cases) {
    const Writer& w = *c.writer;
    SCOPED_TRACE(w.what);
    Program p;
    w.open(p);
    kHotTea.open(p);
    nextReport(p, kNotWritten, 0.5);
    expectQuestions(p, w);
    pressWrite(p, w);
    ASSERT_EQ(p.sent(), 1u);
    p.drv.click(w.window, "Check1");  // LOCK ticked after the frame was taken
    if (&w == &kCoffee) p.drv.click(w.window, "Check1");  // and cleared: an edit alone
    const std::size_t sent = p.sent();
    p.drv.expectBox(c.question, w.title, MsgButtons::YesNo, c.answer, [&] { p.drv.advance(budgetOf(w) + 1); });
    expectTimeOut(p, w);
    p.drv.advance(1);
    ASSERT_EQ(p.drv.host().unansweredBoxes(), 0u);
    EXPECT_EQ(p.sent(), sent) << "a frame for a press that is over";
    checkEndedCleanly(p, w);
    p.drv.advance(kCardLate);
    if (&w != &kCoffee) p.drv.click(w.window, "Check1");  // LOCK cleared again
    checkNothingHangs(p, {&w, &kHotTea});
    nextWriteSucceeds(p, kHotTea);
    nextWriteSucceeds(p, w);
  }
}

// ---------------------------------------------------------------- replies left in the line

// Replies the writer sent while no port was open wait in the line when a press opens
// the port: they answer earlier frames, never this press's. With a writer that takes
// nothing now, the press sends until its budget is spent and says so; nothing left
// in the line makes it wait for a report, or show one.
TEST(WriterLifecycle, RepliesLeftInTheLineAreNotThePressesOwn) {
  const char* leftovers[] = {"Got It Rux", "\r\nGot It Rux\r\n", "Got It RuxWritten It", "Written It"};
  for (const Writer* w : kAllWriters) {
    for (const char* left : leftovers) {
      SCOPED_TRACE(std::string(w->what) + ", left in the line: " + left);
      Program p;
      w->open(p);
      p.device->silent = true;
      p.drv.host().leaveInLine(2, left);
      expectQuestions(p, *w);
      if (isCard(*w)) {
        p.drv.expectBox("Write Has Timed Out\rPlease Make Sure Hardware is Connected and Powered", kAdTitle);
      } else {
        expectTimeOut(p, *w);
      }
      pressWrite(p, *w);
      EXPECT_GT(p.sent(), 90u) << "the press stopped sending at a reply that was not its own";
      ASSERT_EQ(p.drv.host().unansweredBoxes(), 0u);
      p.drv.advance(kCardBudget + 1);
      checkNothingHangs(p, {w});
      EXPECT_NE(status(p, *w), successOf(*w, CardPosition::First));
    }
  }
}

// A window's activation starts the shared count again, and with it the waiting
// press's budget: the writer counts as holding its frame for as long as that press
// waits, and the next Write is refused until the press's own time-out.
TEST(WriterLifecycle, AWaitPutOffByAnActivationStillHoldsTheWriter) {
  Program p;
  kHotTea.open(p);
  kCoffee.open(p);
  nextReport(p, "", 0);
  expectQuestions(p, kCoffee);
  pressWrite(p, kCoffee);
  ASSERT_EQ(p.sent(), 1u);
  p.drv.advance(5);
  p.drv.activate(kHotTea.window);
  p.drv.advance(kRecipeBudget - 4);  // past the budget counted from the acknowledgement
  expectWriteRefused(p, kHotTea);
  EXPECT_EQ(p.sent(), 1u);
  EXPECT_TRUE(showsWriteInProgress(status(p, kCoffee))) << status(p, kCoffee);
  expectTimeOut(p, kCoffee);
  p.drv.advance(6);
  ASSERT_EQ(p.drv.host().unansweredBoxes(), 0u);
  nextWriteSucceeds(p, kHotTea);
}

// A frame taken two steps before the press's budget ran out, the press's wait put
// off by activations, then ended by its saved recipe opened into the window: the
// writer counts as holding the frame for as long as the press would have waited,
// though a whole budget from the acknowledgement has passed.
TEST(WriterLifecycle, AFrameTakenAsTheBudgetRanOutIsHeldAsLongAsItsPressWouldHaveWaited) {
  Program p;
  kHotTea.open(p);
  kCoffee.open(p);
  ordinarySave(p, kCoffee);
  p.device->framesPerAck = 98;
  nextReport(p, "", 0);
  expectQuestions(p, kCoffee);
  pressWrite(p, kCoffee);
  p.device->framesPerAck = 1;
  ASSERT_EQ(p.sent(), 98u);
  ASSERT_EQ(bar(p, kCoffee), 99) << "the press's last step to come";
  p.drv.activate(kHotTea.window);  // the shared count starts again
  p.drv.advance(15);
  p.drv.activate(kCoffee.window);
  p.drv.advance(4);
  ASSERT_TRUE(showsWriteInProgress(status(p, kCoffee))) << status(p, kCoffee);
  p.drv.click(kCoffee.window, "cmdRetreive");
  p.drv.dblClickItem(kCoffee.fileWindow, "List1", 0);
  checkEndedCleanly(p, kCoffee);
  p.drv.advance(3);  // a whole budget from the acknowledgement has passed
  expectWriteRefused(p, kHotTea);
  EXPECT_EQ(p.sent(), 98u);
  p.drv.advance(kRecipeBudget - 6);
  checkNothingHangs(p, {&kHotTea, &kCoffee});
  nextWriteSucceeds(p, kHotTea);
}

constexpr const char* kCardNoAcknowledgement =
    "Write Has Timed Out\rPlease Make Sure Hardware is Connected and Powered";

// A hold that ran out while a press's LOCK question was open is let go of as that
// press takes the port, whatever the build: a writer that takes nothing leaves no
// frame held behind the press.
TEST(WriterLifecycle, AHoldThatRanOutIsLetGoOfAsAPressTakesThePort) {
  Program p;
  kCoffee.open(p);
  p.device->silent = true;
  p.drv.expectBox(kCoffee.lockQuestion, kTitle, MsgButtons::YesNo, vbYes, [&] {
    const std::int64_t now = p.drv.host().nowUs();
    p.m().WriterHolds = WriterHeldFrame{.press = 0, .pastItsPress = true, .dueUs = now - 1, .budget = 100,
                                        .stepUs = 200'000, .acknowledgedUs = now - 20'000'001};
  });
  expectSave(p, kCoffee, vbNo);
  expectTimeOut(p, kCoffee);
  pressWrite(p, kCoffee);
  ASSERT_EQ(p.drv.host().unansweredBoxes(), 0u);
  EXPECT_GT(p.sent(), 90u);
  EXPECT_FALSE(p.m().WriterHolds.has_value());
}

// A card's position 1 taken on its send loop's last pass, its "No Write" read with
// the acknowledgement: the position goes out again at once, from within the receive
// event, and the writer takes the resend on its loop's last pass too, its "Written
// It" with it. That report waits for the receive event to end: the resend times
// out, once, and the report then heard writes the position.
TEST(WriterLifecycle, ACardResentAsItsLoopEndsTimesOutOnceAndIsWritten) {
  Program p;
  kAdScreens.open(p);
  p.device->framesPerAck = 101;
  p.device->joinOutcome = true;
  p.device->outcomes = {kNotWritten, kWritten};
  expectQuestions(p, kAdScreens);
  p.drv.expectBox(kCardNoAcknowledgement, kAdTitle);
  pressWrite(p, kAdScreens);
  p.device->framesPerAck = 1;
  p.device->joinOutcome = false;
  ASSERT_EQ(p.sent(), 202u);
  EXPECT_EQ(p.drv.host().unansweredBoxes(), 0u);
  p.drv.advance(0.5);
  EXPECT_EQ(status(p, kAdScreens), kReposition);
  EXPECT_FALSE(portOpen(p, kAdScreens));
  nextWriteSucceeds(p, kAdScreens);
  EXPECT_EQ(p.command(p.sent() - 1), 6) << "the card's second position";
  EXPECT_EQ(status(p, kAdScreens), kBothWritten);
}

// ---------------------------------------------------------------- a frame taken as the send loop gives up

// How the writer takes the last frame a send loop sends before it gives up (a
// recipe's 99th, a card's 101st): acknowledged that long after it, or in the loop's
// own read right after it, which leaves a recipe's press a step of its budget and
// ends a card's position 1 all the same; or a recipe's 98th in the loop's read,
// with two steps left, one of which the ticks due after the loop take.
enum class Taken { After50ms, After300ms, InTheLoopsLastRead, TwoStepsBeforeTheBudgetsEnd };
// The writer's report on that frame: with its acknowledgement, once the user places
// the tag 5 s later, or never.
enum class Heard { WrittenWithTheAcknowledgement, NoWriteWithTheAcknowledgement, WrittenAfter5s, Never };
// What the user does once the press is over (or, taken two steps before the
// budget's end, before its last step): waits, or gives the coffee window other
// contents (its dedicated-funnel layout, or its saved recipe opened from the list).
enum class Then { Waits, DedicatedFunnel, RecipeOpened };

struct GiveUpRow {
  First first;
  Taken taken;
  Heard heard;
  Then then;
  bool sameWindow;  // the next Write in the same window, or in another
  LineMode line;
};

std::vector<GiveUpRow> giveUpRows() {
  const First firsts[] = {{"Coffee", &kCoffee, false},
                          {"SettingsCard", &kSettings, false},
                          {"AdCardPosition1", &kAdScreens, false},
                          {"AdCardPosition2", &kAdScreens, true},
                          {"TwoBatchAdCard", &kTwoBatchAd, false}};
  std::vector<GiveUpRow> rows;
  for (LineMode line : {LineMode::KeepsWhileClosed, LineMode::LosesWhileClosed}) {
    for (const First& f : firsts)
      for (Taken t : {Taken::After50ms, Taken::After300ms, Taken::InTheLoopsLastRead})
        for (Heard h : {Heard::WrittenWithTheAcknowledgement, Heard::NoWriteWithTheAcknowledgement,
                        Heard::WrittenAfter5s, Heard::Never}) {
          // A card's second position taken in its loop's last read is an ordinary
          // write; a "No Write" read in the loop is sent again at once.
          if (t == Taken::InTheLoopsLastRead && (f.position2 || h == Heard::NoWriteWithTheAcknowledgement)) continue;
          for (bool same : {true, false}) rows.push_back({f, t, h, Then::Waits, same, line});
        }
    // The coffee window given other contents, the frame taken as its press's budget
    // ran out: before the press's time-out, and once it has timed out.
    for (Then then : {Then::DedicatedFunnel, Then::RecipeOpened})
      for (Taken t : {Taken::TwoStepsBeforeTheBudgetsEnd, Taken::After300ms})
        rows.push_back({{"Coffee", &kCoffee, false}, t, Heard::WrittenAfter5s, then, false, line});
  }
  return rows;
}

std::string giveUpRowName(const GiveUpRow& r) {
  const char* taken[] = {"Acknowledged50msAfterTheLastFrame", "Acknowledged300msAfterTheLastFrame",
                         "AcknowledgedInTheLoopsLastRead", "AcknowledgedTwoStepsBeforeTheBudgetsEnd"};
  const char* heard[] = {"WrittenWithTheAcknowledgement", "NoWriteWithTheAcknowledgement", "WrittenAfter5s",
                         "NeverReported"};
  const char* then[] = {"", "_ThenDedicatedFunnel", "_ThenRecipeOpened"};
  return std::string(r.line == LineMode::KeepsWhileClosed ? "LineKeeps_" : "LineLoses_") + r.first.name + "_" +
         taken[static_cast<int>(r.taken)] + "_" + heard[static_cast<int>(r.heard)] +
         then[static_cast<int>(r.then)] + (r.sameWindow ? "_SameWindow" : "_OtherWindow");
}
void PrintTo(const GiveUpRow& r, std::ostream* out) { *out << giveUpRowName(r); }

// The press is over and its window shows nothing of its write, but it still holds
// the port, and its timer runs, to hear the writer's report.
void checkHearing(Program& p, const Writer& w) {
  SCOPED_TRACE(std::string(w.what) + ", hearing");
  EXPECT_EQ(status(p, w), "");
  EXPECT_EQ(bar(p, w), 0);
  EXPECT_TRUE(portOpen(p, w));
  EXPECT_TRUE(timerOn(p, w));
}

class FrameTakenAsTheLoopGivesUp : public ::testing::TestWithParam<GiveUpRow> {};

// The send loop gives up and its press times out as ever, but the writer has taken
// its last frame and will write it onto the next tag. Until its report or a whole
// budget, a Write in any window is refused and ends nothing; the window whose frame
// it was keeps its port open meanwhile and hears the report, which ends the hold at
// once: "Written It" is told there as the press's own success would be, "No Write"
// sends nothing again, and the port goes back with it or when the hold runs out.
// Given other contents, the window hears nothing more: the hold runs its course,
// and no window claims the tag. Afterwards each window writes its own.
TEST_P(FrameTakenAsTheLoopGivesUp, IsHeldAndHeardByItsOwnWindow) {
  const GiveUpRow& r = GetParam();
  const Writer& a = *r.first.writer;
  const Writer& b = r.sameWindow ? a : isCard(a) ? kCoffee : kAdScreens;
  Program p;
  p.drv.host().setLineMode(r.line);
  if (&b != &a) b.open(p);
  a.open(p);
  // A saved recipe for the list to open.
  if (r.then == Then::RecipeOpened) ordinarySave(p, a);
  if (r.first.position2) {
    nextReport(p, kWritten, 0.5);
    expectQuestions(p, a);
    pressWrite(p, a);
    p.drv.advance(1);
    ASSERT_EQ(status(p, a), kReposition);
  }
  const CardPosition aPosition = isCard(a) ? positionOf(p, a) : CardPosition::First;
  const std::size_t before = p.sent();

  const bool endedFirst = r.taken == Taken::TwoStepsBeforeTheBudgetsEnd;
  const std::size_t loopFrames = isCard(a) ? 101 : endedFirst ? 98 : 99;
  p.device->framesPerAck = static_cast<int>(loopFrames);
  p.device->ackDelayUs = r.taken == Taken::After50ms ? 50'000 : r.taken == Taken::After300ms ? 300'000 : 0;
  const bool withTheAck =
      r.heard == Heard::WrittenWithTheAcknowledgement || r.heard == Heard::NoWriteWithTheAcknowledgement;
  if (withTheAck) {
    nextReport(p, r.heard == Heard::NoWriteWithTheAcknowledgement ? kNotWritten : kWritten, 0);
    p.device->joinOutcome = true;
  } else {
    nextReport(p, r.heard == Heard::WrittenAfter5s ? kWritten : "", 5);
  }
  // Taken in the loop's last read, a report with it comes while the press waits.
  const bool timesOut = !(r.taken == Taken::InTheLoopsLastRead && withTheAck) && !endedFirst;
  if (!r.first.position2) expectQuestions(p, a);
  if (timesOut) {
    if (isCard(a))
      p.drv.expectBox(kCardNoAcknowledgement, kAdTitle);
    else
      expectTimeOut(p, a);
  }
  pressWrite(p, a);
  p.device->framesPerAck = 1;
  p.device->ackDelayUs = 0;
  p.device->joinOutcome = false;
  // Acknowledged in its loop's read, a recipe's press times out at its next step.
  if (r.taken == Taken::InTheLoopsLastRead && !isCard(a)) p.drv.advance(0.3);
  if (endedFirst) {
    ASSERT_EQ(bar(p, a), 99) << "the press's last step to come";
  }
  ASSERT_EQ(p.drv.host().unansweredBoxes(), 0u) << "no time-out told";
  ASSERT_EQ(p.sent(), before + loopFrames);
  ASSERT_EQ(p.device->acknowledged.back(), before + loopFrames - 1);

  if (r.then != Then::Waits) {
    // The window gets other contents: it hears no report any more, and the frame
    // stays held, as one taken as its press's budget ran out, however the press ended.
    if (r.then == Then::DedicatedFunnel) {
      p.drv.host().respondWith([](const MessageBoxRequest&) { return vbNo; });
      p.drv.click("frmCoffeeOnlySelector", "cmdDed");
    } else {
      // A time-out marks the window changed: No lets the recipe open.
      p.drv.host().respondWith([](const MessageBoxRequest&) { return vbNo; });
      p.drv.click(a.window, "cmdRetreive");
      p.drv.dblClickItem(a.fileWindow, "List1", 0);
    }
    p.drv.host().respondWith(nullptr);
    EXPECT_FALSE(portOpen(p, a));
    EXPECT_FALSE(timerOn(p, a));
    for (double after : {0.0, 2.0, 4.0}) {
      SCOPED_TRACE("a Write " + std::to_string(after) + " s on");
      p.drv.advance(after);
      expectWriteRefused(p, b);
      EXPECT_EQ(p.sent(), before + loopFrames);
    }
    for (const Writer* w : {&a, &b}) {
      if (p.drv.loaded(w->window)) {
        EXPECT_NE(status(p, *w), successOf(*w, aPosition)) << w->what;
      }
    }
    p.drv.advance(budgetOf(a));
    checkNothingHangs(p, {&b});
    nextWriteSucceeds(p, b);
    return;
  }

  if (withTheAck) {
    p.drv.advance(0.5);
    if (r.heard == Heard::WrittenWithTheAcknowledgement) {
      EXPECT_EQ(status(p, a), successOf(a, aPosition)) << "the writer's report after the time-out";
      EXPECT_EQ(bar(p, a), fullBar(p, a));
      EXPECT_FALSE(portOpen(p, a));
      EXPECT_FALSE(timerOn(p, a));
    } else {
      checkEndedCleanly(p, a);
    }
    p.drv.advance(1);
    EXPECT_EQ(p.sent(), before + loopFrames) << "sent again after the time-out";
  } else {
    checkHearing(p, a);
    for (double after : {0.0, 2.0}) {
      SCOPED_TRACE("a Write " + std::to_string(after) + " s on");
      p.drv.advance(after);
      expectWriteRefused(p, b);
      EXPECT_EQ(p.sent(), before + loopFrames);
      checkHearing(p, a);
    }
    if (r.heard == Heard::WrittenAfter5s) {
      p.drv.advance(4);
      EXPECT_EQ(status(p, a), successOf(a, aPosition)) << "the writer's report after the time-out";
      EXPECT_EQ(bar(p, a), fullBar(p, a));
    } else {
      // The hold runs out with nothing heard: the port goes back by itself.
      p.drv.advance(budgetOf(a) - 2 + 0.5);
      checkEndedCleanly(p, a);
    }
    EXPECT_FALSE(portOpen(p, a));
    EXPECT_FALSE(timerOn(p, a));
  }
  // The hold is over: a Write goes out at once.
  checkNothingHangs(p, {&a, &b});
  nextWriteSucceeds(p, b);
  if (&b != &a) nextWriteSucceeds(p, a);
  checkNothingHangs(p, {&a, &b});
}

INSTANTIATE_TEST_SUITE_P(WriterLifecycle, FrameTakenAsTheLoopGivesUp, ::testing::ValuesIn(giveUpRows()),
                         [](const ::testing::TestParamInfo<GiveUpRow>& row) { return giveUpRowName(row.param); });

// ---------------------------------------------------------------- a report heard while only a list is shown

// What the user does in the window whose press timed out, the writer holding its
// frame: shows its list of files and closes it; shows it, edits the window and
// double-clicks a file, answering Yes to "save first?" so that nothing opens (the
// file window stays for the save and is closed); presses an Ads button that brings
// the ad editor forward; or, for the settings window, presses the two-batch
// selector's settings button and answers Yes to the closing question, or presses
// Existing Settings and answers No, with no settings file to open.
enum class ListAction { Closed, AnsweredYes, AdsButton, SettingsButtonAnsweredYes, ExistingSettingsFindsNone };
constexpr const char* kSettingsClosing = "Settings Have Changed, Would You Like To Save Changes?";

struct HeardRow {
  const char* name;
  const Writer* writer;
  ListAction action;
  void (*adsButton)(Program&) = nullptr;
};
void PrintTo(const HeardRow& r, std::ostream* out) { *out << r.name; }

class AReportPastTheTimeOut : public ::testing::TestWithParam<HeardRow> {};

// A press whose send loop gives up, the writer taking its last frame 300 ms after
// it: the press times out, and the writer holds that frame past it, to report it
// written `reportDelay` seconds after taking it.
void pressHeldPastItsTimeOut(Program& p, const Writer& w, double reportDelay) {
  p.device->framesPerAck = isCard(w) ? 101 : 99;
  p.device->ackDelayUs = 300'000;
  nextReport(p, kWritten, reportDelay);
  expectQuestions(p, w);
  if (isCard(w))
    p.drv.expectBox(kCardNoAcknowledgement, kAdTitle);
  else
    expectTimeOut(p, w);
  pressWrite(p, w);
  p.device->framesPerAck = 1;
  p.device->ackDelayUs = 0;
  ASSERT_EQ(p.drv.host().unansweredBoxes(), 0u);
  checkHearing(p, w);
}

// None of these replaces what the window shows: it still hears the writer's report
// on the frame held past its press, and "Written It" is its success. Meanwhile a
// Write elsewhere is refused; once the report is in, it goes out at once.
TEST_P(AReportPastTheTimeOut, IsHeardWhileNothingReplacesWhatTheWindowShows) {
  const HeardRow& r = GetParam();
  const Writer& a = *r.writer;
  const Writer& b = isCard(a) || &a == &kHotTea ? kCoffee : kHotTea;
  Program p;
  b.open(p);
  a.open(p);
  if (r.action == ListAction::AnsweredYes) ordinarySave(p, a);  // a file for the list
  pressHeldPastItsTimeOut(p, a, 5);
  const std::size_t sent = p.sent();

  switch (r.action) {
    case ListAction::Closed:
      p.drv.host().respondWith([](const MessageBoxRequest&) { return vbOK; });  // an empty folder says so
      p.drv.click(a.window, "cmdRetreive");
      p.drv.host().respondWith(nullptr);
      if (p.drv.formVisible(a.fileWindow)) p.drv.close(a.fileWindow);
      break;
    case ListAction::AnsweredYes:
      p.drv.fill(a.window, isCard(a) ? "txtAd01" : "txtName", "EDITED");
      p.drv.click(a.window, "cmdRetreive");
      expectSave(p, a, vbYes);
      p.drv.dblClickItem(a.fileWindow, "List1", 0);
      ASSERT_EQ(p.drv.text(a.window, isCard(a) ? "txtAd01" : "txtName"), "EDITED") << "a file opened";
      p.drv.close(a.fileWindow);
      break;
    case ListAction::AdsButton:
      r.adsButton(p);
      ASSERT_EQ(p.drv.activeForm(), a.window);
      break;
    case ListAction::SettingsButtonAnsweredYes:
      p.drv.expectBox(kSettingsClosing, kTitle, MsgButtons::YesNo, vbYes);
      p.drv.click("frmCoffeeTwoBatchSelector", "cmdAdditional");
      ASSERT_TRUE(p.drv.formVisible(a.window));
      ASSERT_FALSE(p.drv.changed(a.window)) << "saved";
      break;
    case ListAction::ExistingSettingsFindsNone:
      p.drv.expectBox(kSettingsClosing, kTitle, MsgButtons::YesNo, vbNo);
      p.drv.click(a.window, "cmdRetreive");
      break;
  }
  checkHearing(p, a);
  expectWriteRefused(p, b);
  EXPECT_EQ(p.sent(), sent);

  p.drv.advance(5);
  EXPECT_EQ(status(p, a), successOf(a, CardPosition::First)) << "the writer's report after the time-out";
  EXPECT_EQ(bar(p, a), fullBar(p, a));
  EXPECT_EQ(p.sent(), sent);
  checkNothingHangs(p, {&a, &b});
  nextWriteSucceeds(p, b);
}

INSTANTIATE_TEST_SUITE_P(
    WriterLifecycle, AReportPastTheTimeOut,
    ::testing::Values(HeardRow{"Coffee_ListClosed", &kCoffee, ListAction::Closed},
                      HeardRow{"Coffee_OpeningAnsweredYes", &kCoffee, ListAction::AnsweredYes},
                      HeardRow{"TwoBatch_ListClosed", &kTwoBatch, ListAction::Closed},
                      HeardRow{"TwoBatch_OpeningAnsweredYes", &kTwoBatch, ListAction::AnsweredYes},
                      HeardRow{"HotTea_ListClosed", &kHotTea, ListAction::Closed},
                      HeardRow{"AdScreens_ListClosed", &kAdScreens, ListAction::Closed},
                      HeardRow{"AdScreens_OpeningAnsweredYes", &kAdScreens, ListAction::AnsweredYes},
                      HeardRow{"TwoBatchAd_ListClosed", &kTwoBatchAd, ListAction::Closed},
                      HeardRow{"AdScreens_AdsButton", &kAdScreens, ListAction::AdsButton,
                               [](Program& p) { p.drv.click("frmCoffeeOnlySelector", "cmdAds"); }},
                      HeardRow{"TwoBatchAd_HotTeaAdsButton", &kTwoBatchAd, ListAction::AdsButton,
                               [](Program& p) {
                                 p.drv.click("frmSwitchboard", "btnHotTea");
                                 p.drv.click("frmHotTeaRecipe", "cmdAds");
                               }},
                      HeardRow{"Settings_SettingsButtonAnsweredYes", &kSettings,
                               ListAction::SettingsButtonAnsweredYes},
                      HeardRow{"Settings_ExistingSettingsFindsNone", &kSettings,
                               ListAction::ExistingSettingsFindsNone}),
    [](const ::testing::TestParamInfo<HeardRow>& row) { return std::string(row.param.name); });

// A press still waiting for its report goes on while the window's list is shown and
// closed again: the report is its word, and the window shows it.
TEST(WriterLifecycle, AWriteWaitingForItsReportGoesOnWhileOnlyTheListIsShown) {
  for (const Writer* w : {&kCoffee, &kIcedTea, &kAdScreens, &kTwoBatchAd}) {
    SCOPED_TRACE(w->what);
    Program p;
    w->open(p);
    nextReport(p, kWritten, 3);
    expectQuestions(p, *w);
    pressWrite(p, *w);
    p.drv.host().respondWith([](const MessageBoxRequest&) { return vbOK; });  // an empty folder says so
    p.drv.click(w->window, "cmdRetreive");
    p.drv.host().respondWith(nullptr);
    if (p.drv.formVisible(w->fileWindow)) p.drv.close(w->fileWindow);
    EXPECT_TRUE(showsWriteInProgress(status(p, *w))) << status(p, *w);
    EXPECT_TRUE(portOpen(p, *w));
    p.drv.advance(3.5);
    EXPECT_EQ(status(p, *w), successOf(*w, CardPosition::First));
    EXPECT_EQ(p.sent(), 1u);
    checkNothingHangs(p, {w});
  }
}

// The settings button's closing question answered No lets the window go: a fresh one
// shows, and the frame held past the timed-out press is heard no more. The writer
// holds it all the same until a whole budget has passed.
TEST(WriterLifecycle, TheSettingsButtonLettingTheWindowGoEndsItsHearing) {
  Program p;
  kCoffee.open(p);
  kSettings.open(p);
  pressHeldPastItsTimeOut(p, kSettings, 5);
  p.drv.expectBox(kSettingsClosing, kTitle, MsgButtons::YesNo, vbNo);
  p.drv.click("frmCoffeeTwoBatchSelector", "cmdAdditional");
  ASSERT_TRUE(p.drv.formVisible(kSettings.window));
  checkEndedCleanly(p, kSettings);
  p.drv.advance(5);
  EXPECT_EQ(status(p, kSettings), "");
  p.drv.advance(kRecipeBudget);
  checkNothingHangs(p, {&kSettings, &kCoffee});
  nextWriteSucceeds(p, kCoffee);
}

}  // namespace
}  // namespace qv
