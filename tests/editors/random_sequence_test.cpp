// Random user sequences against the simulated tag writer, each step checked from
// what was recorded (see support/sequence_checker.h for the rules). Every question
// is answered at random, now and then after a while with the clock running, and
// the writer answers each step's frames in a mood drawn for that step (normal, late
// report, late acknowledgement with "Written It", "No Write" or its report lost,
// "No Write" once, "No Write" late, silent, report lost, report garbled). The
// writer takes one tag at a time. A step's answers, mood and choices come from its
// own seed, so it behaves the same when the steps around it are removed: a failure
// is replayed from scratch, with a fresh program, while steps are deleted, and
// printed with the shortest sequence that still fails.
//
// The line either keeps what the writer sends while no port is open for the next
// opening (a pseudo-terminal) or loses it (a real serial port): sequences with an
// even seed run on the first, odd ones on the second.
//
// A file window's Save (or Save Ad) must write the very file its editor's boxes made
// as the Save was pressed, byte for byte, though the user at times leaves its
// question (the file is already there, its number or name is in use) open while
// other windows' writes, resends and time-outs go on behind it.
//
// A sequence draws its steps among every window or among the windows of one brewer
// or one kind of work (support/sequence_actions.h), where a write, its save and the
// window's next actions meet more often; there each press owes its report for a
// while. After a Write the user takes a few more steps (Writes among them, which the
// writer still on its tag refuses; in half the sequences none that takes the
// window's contents away) before waiting for the report, and at times a few more
// after that wait, the tag still not placed. Every sequence ends the same way: the
// clock moves past every write's budget, when no window may show a write going on
// or hold the port, and then a Write with a well-behaved writer, every LOCK question
// answered Yes and every other question No, sends its frame and shows its success
// (the Write made again once its report has come, when the click's activation sent
// a continuation that the writer took first).
//
// The registered run uses a fixed seed, its sequences dealt out among eight parts. By hand
// (setting QV_RANDOM_SEQUENCES or QV_RANDOM_ALL_FAILURES plays them all in the first part):
//   QV_RANDOM_SEQUENCES=5000   how many sequences (default 400)
//   QV_RANDOM_SEED=12345       the seed of the first sequence (default 20240601);
//                              sequence i runs with seed + i, so a printed seed
//                              replays one sequence with QV_RANDOM_SEQUENCES=1
//   QV_RANDOM_STEPS=60         steps in each sequence (default 40)
//   QV_RANDOM_LINE=keeps       every sequence on a line that keeps (or: loses) what
//                              comes while no port is open (default: by the seed)
//   QV_RANDOM_ALL_FAILURES=1   go on after a failure and list each distinct failure
//                              once, with its shortest sequence
//   build/tests/editors_tests --gtest_filter='RandomSequence.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/switchboard.h"
#include "support/driver.h"
#include "support/sequence_actions.h"
#include "support/sequence_checker.h"
#include "support/sequence_recorder.h"
#include "support/write_questions.h"

namespace qv {
namespace {

using namespace test::seq;

struct Step {
  std::size_t row;
  std::uint64_t seed;
};

using LineMode = test::TestHost::LineMode;

struct Played {
  std::optional<Violation> violation;
  std::size_t failedAt = 0;     // the step that broke the rule (the sequence's end counted on)
  std::vector<Step> steps;      // as played (generated ones included)
  std::vector<std::string> log; // what each step did, for the report
  std::string family;           // the windows the steps were drawn from
};

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

LineMode lineModeOf(std::uint64_t seed) {
  const char* v = std::getenv("QV_RANDOM_LINE");
  const std::string line = v ? v : "";
  if (line == "keeps") return LineMode::KeepsWhileClosed;
  if (line == "loses") return LineMode::LosesWhileClosed;
  return seed % 2 == 0 ? LineMode::KeepsWhileClosed : LineMode::LosesWhileClosed;
}

// As printed with a failure: what the line does, and how to replay it so.
const char* lineName(LineMode mode) {
  return mode == LineMode::KeepsWhileClosed ? "line keeps what comes while closed, QV_RANDOM_LINE=keeps"
                                            : "line loses what comes while closed, QV_RANDOM_LINE=loses";
}

std::string shortText(const std::string& text) {
  std::string out = text.substr(0, 48);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = '|';
  return out + (text.size() > 48 ? "..." : "");
}

std::size_t rowWhere(auto&& matches) {
  const std::vector<ActionRow>& table = actionTable();
  for (std::size_t r = 0; r < table.size(); ++r)
    if (matches(table[r])) return r;
  return table.size();
}
std::size_t rowOf(std::string_view form, std::string_view control) {
  return rowWhere([&](const ActionRow& row) { return form == row.form && control == row.control; });
}
std::size_t rowLabelled(std::string_view label) {
  return rowWhere([&](const ActionRow& row) { return label == row.label; });
}

// The writer's mood a step's seed gives, as Run::perform draws it.
Mood moodOf(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  rng();
  return randomMood(rng).mood;
}

bool fits(PressMoods moods, Mood mood) {
  switch (moods) {
    case PressMoods::Any: return true;
    case PressMoods::ReportOwed:
      return mood == Mood::LateReport || mood == Mood::NoWriteOnce || mood == Mood::NoWriteLate ||
             mood == Mood::ReportLost || mood == Mood::ReportGarbled;
    case PressMoods::NoWriteFirst: return mood == Mood::NoWriteOnce || mood == Mood::NoWriteLate;
  }
  return true;
}

// Draws the steps of one sequence: its family of windows first, then each step among
// the actions on screen there.
class Drawer {
 public:
  explicit Drawer(std::mt19937_64& rng) : rng_(rng) {
    std::vector<int> weights;
    for (const Family& f : families()) weights.push_back(f.weight);
    family_ = &families()[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng_)];
    for (const ActionRow& row : table_) inFamily_.push_back(inFamily(*family_, row));
    careful_ = std::bernoulli_distribution(0.5)(rng_);
  }
  const char* family() const { return family_->name; }

  Step next(test::Driver& drv) {
    std::vector<std::size_t> open;
    std::vector<int> weights;
    // A box that keeps the focus (its check refused what it holds) is typed into next.
    const std::string focused = drv.focused();
    const std::string front = drv.activeForm();
    for (std::size_t r = 0; r < table_.size(); ++r) {
      const ActionRow& row = table_[r];
      // While its report is owed, the clock stands, and a careful user leaves the
      // window that wrote as it is.
      const bool held = holdClock_ > 0 && (row.verb == Verb::Advance || (careful_ && takesAway(row, written_)));
      if (!inFamily_[r] || held || !available(drv, row)) continue;
      open.push_back(r);
      const bool intoFocus = row.verb == Verb::Fill && focused == std::string(row.form) + "." + row.control;
      weights.push_back(row.weight * (intoFocus ? 8 : 1) * (savesInFront(front, row) ? 4 : 1));
    }
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    Step step{open[pick(rng_)], rng_()};
    if (holdClock_ > 0) {
      --holdClock_;
    } else if (waitForReport_) {
      step.row = rowLabelled("wait for the report");
      waitForReport_ = false;
      // The tag is not placed yet, at times: the user works on for a while.
      if (std::bernoulli_distribution(0.5)(rng_)) holdClock_ = std::uniform_int_distribution<int>(1, 3)(rng_);
    }
    if (std::string_view(table_[step.row].control) == "cmdWrite") {
      written_ = table_[step.row].form;
      holdClock_ = std::uniform_int_distribution<int>(1, 4)(rng_);
      waitForReport_ = true;
      while (!fits(family_->pressMoods, moodOf(step.seed))) step.seed = rng_();
    }
    return step;
  }

 private:
  std::mt19937_64& rng_;
  const std::vector<ActionRow>& table_ = actionTable();
  const Family* family_;
  std::vector<bool> inFamily_;
  // Whether the row closes or hides `window`, gives it other contents or starts its
  // card again (an Existing only lists files, and takes nothing away).
  static bool takesAway(const ActionRow& row, const std::string& window) {
    if (row.verb == Verb::Close || row.hidesKeepingContents) return window == row.form;
    if (row.verb == Verb::DoubleClickEntry) return true;
    const std::vector<std::string> resets = choices(row.resets);
    return std::find(resets.begin(), resets.end(), window) != resets.end() || window == row.restartsCard;
  }

  // A file window an editor's Save brought to the front is there to save: its Save
  // is pressed next more often than not.
  static bool savesInFront(const std::string& front, const ActionRow& row) {
    const WindowInfo* info = windowInfo(row.form);
    return info && info->kind == WindowKind::FileWindow && row.verb == Verb::Click &&
           (std::string_view(row.control) == "cmdSave" || std::string_view(row.control) == "cmdSaveAd") &&
           front == row.form;
  }

  int holdClock_ = 0;  // steps still to take before the wait for the report
  bool waitForReport_ = false;
  bool careful_ = false;
  std::string written_;  // the window of the last Write
};

// The end of every sequence.
const ActionRow kBudgetsRunOut{"wait until every budget has run out", Verb::Advance, "", "", "45", 0, "", ""};
const ActionRow kReportComes{"wait a second for the report", Verb::Advance, "", "", "1", 0, "", ""};

// One program, started with the tag writer found, through which steps are played,
// logged and checked.
class Run {
 public:
  explicit Run(LineMode line)
      : device_(std::make_shared<MoodyPellicor>(drv_.host(), recorder_)),
        responder_(recorder_, [this](std::int64_t us) { drv_.host().advance(us); }) {
    recorder_.clock = [this] { return drv_.host().nowUs(); };
    recorder_.barsShown = [] { return barsShown(); };
    recorder_.activeForm = [] {
      const Form* active = Runtime::get().activeForm();
      return active ? active->name() : std::string();
    };
    drv_.host().setLineMode(line);
    drv_.host().attach(2, device_);
    drv_.host().respondWith([this](const MessageBoxRequest& r) { return responder_(r); });
    drv_.start<FrmSwitchboard>();
    drv_.advance(0.4);  // the port probe finds the writer on port 2
    now_ = snapshot(drv_);
    start_ = now_.now;
  }

  test::Driver& driver() { return drv_; }
  bool over() { return out.violation || drv_.ended(); }

  struct Performed {
    bool landed = false;
    std::span<const Event> events;  // valid until the next step
  };
  // One step: the row's action with the step's answers and the writer's mood (at the
  // end, a normal writer and answers that go on).
  Performed perform(const ActionRow& row, std::uint64_t seed, bool ending = false) {
    std::mt19937_64 rng(seed);
    responder_.reseed(rng());
    DeviceMood mood = randomMood(rng);  // as moodOf(seed)
    if (ending) mood = DeviceMood{};
    device_->setMood(mood);
    responder_.leaveNextQuestionOpen(row.leavesQuestionOpen && !ending);

    const Snapshot before = now_;
    const std::size_t from = recorder_.events.size();
    const ActionOutcome outcome = runAction(drv_, row, rng);
    if (drv_.ended()) return {};
    now_ = snapshot(drv_);
    const std::span<const Event> events(recorder_.events.data() + from, recorder_.events.size() - from);
    out.log.push_back(logLine(row, outcome, mood, before, events, ending));
    if (auto bad = checker_.step({row, outcome, before, now_, events}); bad && !out.violation) fail(*bad);
    return {outcome.landed, events};
  }

  // Every budget runs out: nothing may show a write going on or hold the port. Then a
  // Write sends its frame and succeeds: in the window of the last press when it is on
  // screen, else in the first writing window on screen whose checks let it write,
  // else in the hot tea the start-up window opens.
  void end() {
    responder_.goOn(true);
    perform(kBudgetsRunOut, 0, true);
    if (over()) return;
    // A frame acknowledged late in that wait outlives it.
    if (checker_.mayHold(drv_.host().nowUs())) {
      perform(kBudgetsRunOut, 0, true);
      if (over()) return;
    }
    if (auto bad = checker_.budgetsRunOut(now_)) return fail(*bad);

    std::vector<std::string> candidates;
    const std::string last = checker_.lastPressWindow();
    if (!last.empty() && now_.shown(last)) candidates.push_back(last);
    for (const WindowInfo& w : windows())
      if (*w.statusLine && now_.shown(w.name) && w.name != last) candidates.push_back(w.name);
    bool opened = false;
    for (std::size_t c = 0;; ++c) {
      if (c == candidates.size()) {
        if (opened || !now_.shown("frmSwitchboard")) return;
        perform(actionTable()[rowOf("frmSwitchboard", "btnHotTea")], 0, true);
        if (over()) return;
        opened = true;
        candidates.push_back("frmHotTeaRecipe");
      }
      const std::string window = candidates[c];
      if (!now_.shown(window)) continue;
      Performed press = perform(actionTable()[rowOf(window, "cmdWrite")], 0, true);
      if (over()) return;
      const auto said = [&](const char* text) {
        return std::any_of(press.events.begin(), press.events.end(),
                           [&](const Event& e) { return e.kind == EventKind::Box && e.text == text; });
      };
      // The click's activation sent the continuation of a press whose save was
      // written, and the writer holds that frame: once it has reported, again.
      if (said(test::kWriterStillWriting)) {
        perform(kReportComes, 0, true);
        if (over()) return;
        press = perform(actionTable()[rowOf(window, "cmdWrite")], 0, true);
        if (over()) return;
      }
      // A card started again once it was moved on: the user puts it back at position
      // 1, and the next press writes it.
      if (said(test::kPutCardBack)) {
        press = perform(actionTable()[rowOf(window, "cmdWrite")], 0, true);
        if (over()) return;
      }
      const bool sent = std::any_of(press.events.begin(), press.events.end(),
                                    [](const Event& e) { return e.kind == EventKind::Frame; });
      // What the window holds does not let it write (its Write disabled, a check
      // stopped it): another window.
      if (!sent && (!press.landed || Checker::stoppedByCheck(press.events))) continue;
      perform(kReportComes, 0, true);
      if (over()) return;
      const auto shown = now_.windows.find(window);
      const WindowState st = shown == now_.windows.end() ? WindowState{} : shown->second;
      if (!sent || !showsWriteDone(st))
        fail({"the last Write with a well-behaved writer did not succeed",
              window + (sent ? " sent its frame" : " sent nothing") + " and shows \"" + shortText(st.status) +
                  "\", bar " + std::to_string(st.bar) + " of " + std::to_string(st.barFull)});
      return;
    }
  }

  Played out;

 private:
  void fail(Violation v) {
    out.violation = std::move(v);
    out.failedAt = out.log.size() - 1;
  }

  // The clock since the program started, in seconds.
  std::string at(const Event& e) const {
    std::ostringstream t;
    t.precision(1);
    t << std::fixed << (e.at - start_) / 1e6 << " s";
    return t.str();
  }
  std::string logLine(const ActionRow& row, const ActionOutcome& outcome, const DeviceMood& mood,
                      const Snapshot& before, std::span<const Event> events, bool ending) const {
    std::ostringstream line;
    line << (ending ? "then: " : "") << row.label;
    if (*row.form) line << " [" << row.form << (*row.control ? "." : "") << row.control << "]";
    if (!outcome.choice.empty() && !ending) line << " \"" << outcome.choice << "\"";
    if (!outcome.landed) line << " (did not land)";
    line << "; writer " << moodName(mood.mood);
    if (mood.mood == Mood::LateAck && mood.firstReport != DeviceMood::FirstReport::Written)
      line << (mood.firstReport == DeviceMood::FirstReport::NotWritten ? ", No Write first" : ", first report lost");
    std::string lastFrame;
    int repeats = 0;
    auto flushFrames = [&] {
      if (repeats > 0) line << "; frame " << lastFrame << (repeats > 1 ? " x" + std::to_string(repeats) : "");
      repeats = 0;
    };
    for (const Event& e : events) {
      if (e.kind == EventKind::Frame) {
        const std::string frame = describe(decode(e.text));
        if (repeats > 0 && frame != lastFrame) flushFrames();
        lastFrame = frame;
        ++repeats;
      } else if (e.kind == EventKind::Box) {
        flushFrames();
        line << "; box \"" << shortText(e.text) << "\" " << (e.answer == vbYes ? "Yes" : e.answer == vbNo ? "No" : "OK");
        if (e.closedAt > e.at) line << " after " << (e.closedAt - e.at) / 1'000'000 << " s";
      } else if (e.kind == EventKind::Reply && e.frame >= 0) {
        flushFrames();
        line << "; reply \"" << e.text << "\" to frame " << e.frame << " at " << at(e);
      }
    }
    flushFrames();
    for (const std::string& file : writtenFiles(before, now_)) line << "; wrote " << file;
    return line.str();
  }

  test::Driver drv_;
  Recorder recorder_;
  std::shared_ptr<MoodyPellicor> device_;
  RandomResponder responder_;
  Checker checker_;
  Snapshot now_;
  std::int64_t start_ = 0;
};

// Plays `steps`, or, with `generate`, draws `length` steps, then ends the sequence.
// Stops at the first step that breaks a rule.
Played play(std::vector<Step> steps, LineMode line, std::mt19937_64* generate, std::size_t length) {
  Run run(line);
  std::optional<Drawer> drawer;
  if (generate) {
    drawer.emplace(*generate);
    run.out.family = drawer->family();
  }
  const std::size_t count = generate ? length : steps.size();
  for (std::size_t i = 0; i < count && !run.over(); ++i) {
    if (drawer) steps.push_back(drawer->next(run.driver()));
    run.out.steps.push_back(steps[i]);
    run.perform(actionTable()[steps[i].row], steps[i].seed);
  }
  if (!run.over()) run.end();
  return std::move(run.out);
}

// Deletes chunks of steps, halving the chunk size, while the same check still fails.
std::vector<Step> shrink(std::vector<Step> steps, LineMode line, const std::string& check) {
  auto stillFails = [&](const std::vector<Step>& candidate) {
    const Played p = play(candidate, line, nullptr, 0);
    return p.violation && p.violation->check == check;
  };
  for (std::size_t chunk = std::max<std::size_t>(steps.size() / 2, 1);; chunk /= 2) {
    bool removed = true;
    while (removed) {
      removed = false;
      for (std::size_t start = 0; start < steps.size();) {
        std::vector<Step> candidate(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start));
        const std::size_t end = std::min(steps.size(), start + chunk);
        candidate.insert(candidate.end(), steps.begin() + static_cast<std::ptrdiff_t>(end), steps.end());
        if (!candidate.empty() && stillFails(candidate)) {
          steps = candidate;
          removed = true;
        } else {
          start += chunk;
        }
      }
    }
    if (chunk == 1) break;
  }
  // Only the steps up to the failing one (all of them when the sequence's end failed).
  const Played p = play(steps, line, nullptr, 0);
  steps.resize(std::min(steps.size(), p.failedAt + 1));
  return steps;
}

std::string report(std::uint64_t seed, LineMode line, const std::string& family, const std::vector<Step>& shortest) {
  const Played p = play(shortest, line, nullptr, 0);
  std::ostringstream out;
  out << "seed " << seed << " (" << family << ", " << lineName(line) << "): " << p.violation->check << "\n  "
      << p.violation->detail
      << "\n  shortest sequence (" << shortest.size() << " steps):\n";
  for (std::size_t i = 0; i < p.log.size(); ++i) out << "   " << i + 1 << ". " << p.log[i] << "\n";
  return out.str();
}

// The registered run is dealt out among parts, every part-th sequence to each, so
// that the test program's shards play them side by side. A run by hand plays whole
// in the first part, so that each distinct failure is listed once.
constexpr int kParts = 8;

class RandomSequence : public ::testing::TestWithParam<int> {};

TEST_P(RandomSequence, EveryFrameBelongsToItsPressNoEditIsLostAndNoWriteOutlivesIt) {
  const std::uint64_t sequences = envNumber("QV_RANDOM_SEQUENCES", 400);
  const std::uint64_t firstSeed = envNumber("QV_RANDOM_SEED", 20240601);
  const std::size_t length = envNumber("QV_RANDOM_STEPS", 40);
  const bool all = envNumber("QV_RANDOM_ALL_FAILURES", 0) != 0;
  const bool byHand = std::getenv("QV_RANDOM_SEQUENCES") != nullptr || all;
  if (byHand && GetParam() != 0) GTEST_SKIP() << "a run by hand plays whole in the first part";

  struct Found {
    std::uint64_t seed;
    LineMode line;
    std::string family;
    std::vector<Step> shortest;
  };
  std::map<std::string, Found> distinct;
  std::size_t failing = 0;
  for (std::uint64_t n = 0; n < sequences; ++n) {
    if (!byHand && n % kParts != static_cast<std::uint64_t>(GetParam())) continue;
    const std::uint64_t seed = firstSeed + n;
    const LineMode line = lineModeOf(seed);
    std::mt19937_64 generate(seed);
    const Played p = play({}, line, &generate, length);
    if (!p.violation) continue;
    ++failing;
    const std::string check = p.violation->check;
    auto known = distinct.find(check);
    if (known != distinct.end() && known->second.shortest.size() <= 3) continue;
    std::vector<Step> shortest = shrink(p.steps, line, check);
    if (known == distinct.end() || shortest.size() < known->second.shortest.size())
      distinct[check] = {seed, line, p.family, shortest};
    if (!all) break;
  }
  for (const auto& [check, found] : distinct)
    ADD_FAILURE() << report(found.seed, found.line, found.family, found.shortest);
  if (all)
    std::cout << failing << " of " << sequences << " sequences failed; " << distinct.size() << " distinct failures\n";
}

INSTANTIATE_TEST_SUITE_P(, RandomSequence, ::testing::Range(0, kParts));

}  // namespace
}  // namespace qv
