// Random user sequences over every window against the simulated tag writer, each
// step checked from what was recorded (see support/sequence_checker.h for the rule
// and the no-edit-lost check). Every question is answered at random and the writer
// answers each step's frames in a mood drawn for that step (normal, late report,
// late acknowledgement, "No Write" once, "No Write" late, silent). A step's answers,
// mood and choices come from its own seed, so it behaves the same when the steps
// around it are removed: a failure is replayed from scratch, with a fresh program,
// while steps are deleted, and printed with the shortest sequence that still fails.
//
// The registered run uses a fixed seed and a small number of sequences. By hand:
//   QV_RANDOM_SEQUENCES=5000   how many sequences (default 120)
//   QV_RANDOM_SEED=12345       the seed of the first sequence (default 20240601);
//                              sequence i runs with seed + i, so a printed seed
//                              replays one sequence with QV_RANDOM_SEQUENCES=1
//   QV_RANDOM_STEPS=60         steps in each sequence (default 40)
//   QV_RANDOM_ALL_FAILURES=1   go on after a failure and list each distinct failure
//                              once, with its shortest sequence
//   build/tests/editors_tests --gtest_filter='RandomSequence.*'
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "shell/switchboard.h"
#include "support/driver.h"
#include "support/sequence_actions.h"
#include "support/sequence_checker.h"
#include "support/sequence_recorder.h"

namespace qv {
namespace {

using namespace test::seq;

struct Step {
  std::size_t row;
  std::uint64_t seed;
};

struct Played {
  std::optional<Violation> violation;
  std::size_t failedAt = 0;     // the step that broke the rule
  std::vector<Step> steps;      // as played (generated ones included)
  std::vector<std::string> log; // what each step did, for the report
};

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

std::string shortText(const std::string& text) {
  std::string out = text.substr(0, 48);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = '|';
  return out + (text.size() > 48 ? "..." : "");
}

// Plays `steps`, or, with `generate`, draws `length` steps among the actions that
// are available at each point. Stops at the first step that breaks the rule.
Played play(std::vector<Step> steps, std::mt19937_64* generate, std::size_t length) {
  test::Driver drv;
  Recorder recorder;
  auto device = std::make_shared<MoodyPellicor>(drv.host(), recorder);
  drv.host().attach(2, device);
  RandomResponder responder(recorder);
  drv.host().respondWith([&](const MessageBoxRequest& r) { return responder(r); });
  drv.start<FrmSwitchboard>();
  drv.advance(0.4);  // the port probe finds the writer on port 2

  const std::vector<ActionRow>& table = actionTable();
  Checker checker;
  Played out;
  const std::size_t count = generate ? length : steps.size();
  for (std::size_t i = 0; i < count && !drv.ended(); ++i) {
    if (generate) {
      std::vector<std::size_t> open;
      std::vector<int> weights;
      for (std::size_t r = 0; r < table.size(); ++r)
        if (available(drv, table[r])) {
          open.push_back(r);
          weights.push_back(table[r].weight);
        }
      std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
      steps.push_back({open[pick(*generate)], (*generate)()});
    }
    const Step& step = steps[i];
    out.steps.push_back(step);
    const ActionRow& row = table[step.row];
    std::mt19937_64 rng(step.seed);
    responder.reseed(rng());
    const DeviceMood mood = randomMood(rng);
    device->setMood(mood);

    const Snapshot before = snapshot(drv);
    const std::size_t from = recorder.events.size();
    const ActionOutcome outcome = runAction(drv, row, rng);
    if (drv.ended()) break;
    const Snapshot after = snapshot(drv);
    const std::span<const Event> events(recorder.events.data() + from, recorder.events.size() - from);

    std::ostringstream line;
    line << row.label;
    if (*row.form) line << " [" << row.form << (*row.control ? "." : "") << row.control << "]";
    if (!outcome.choice.empty()) line << " \"" << outcome.choice << "\"";
    if (!outcome.landed) line << " (did not land)";
    line << "; writer " << moodName(mood.mood);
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
      }
    }
    flushFrames();
    for (const std::string& file : writtenFiles(before, after)) line << "; wrote " << file;
    out.log.push_back(line.str());

    if (auto bad = checker.step({row, outcome, before, after, events})) {
      out.violation = bad;
      out.failedAt = i;
      break;
    }
  }
  return out;
}

// Deletes chunks of steps, halving the chunk size, while the same check still fails.
std::vector<Step> shrink(std::vector<Step> steps, const std::string& check) {
  auto stillFails = [&](const std::vector<Step>& candidate) {
    const Played p = play(candidate, nullptr, 0);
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
  // Only the steps up to the failing one.
  const Played p = play(steps, nullptr, 0);
  steps.resize(p.failedAt + 1);
  return steps;
}

std::string report(std::uint64_t seed, const std::vector<Step>& shortest) {
  const Played p = play(shortest, nullptr, 0);
  std::ostringstream out;
  out << "seed " << seed << ": " << p.violation->check << "\n  " << p.violation->detail << "\n  shortest sequence ("
      << shortest.size() << " steps):\n";
  for (std::size_t i = 0; i < p.log.size(); ++i) out << "   " << i + 1 << ". " << p.log[i] << "\n";
  return out.str();
}

TEST(RandomSequence, EveryFrameBelongsToItsPressAndNoEditIsLost) {
  const std::uint64_t sequences = envNumber("QV_RANDOM_SEQUENCES", 120);
  const std::uint64_t firstSeed = envNumber("QV_RANDOM_SEED", 20240601);
  const std::size_t length = envNumber("QV_RANDOM_STEPS", 40);
  const bool all = envNumber("QV_RANDOM_ALL_FAILURES", 0) != 0;

  struct Found {
    std::uint64_t seed;
    std::vector<Step> shortest;
  };
  std::map<std::string, Found> distinct;
  std::size_t failing = 0;
  for (std::uint64_t n = 0; n < sequences; ++n) {
    const std::uint64_t seed = firstSeed + n;
    std::mt19937_64 generate(seed);
    const Played p = play({}, &generate, length);
    if (!p.violation) continue;
    ++failing;
    const std::string check = p.violation->check;
    auto known = distinct.find(check);
    if (known != distinct.end() && known->second.shortest.size() <= 3) continue;
    std::vector<Step> shortest = shrink(p.steps, check);
    if (known == distinct.end() || shortest.size() < known->second.shortest.size())
      distinct[check] = {seed, shortest};
    if (!all) break;
  }
  for (const auto& [check, found] : distinct) ADD_FAILURE() << report(found.seed, found.shortest);
  if (all)
    std::cout << failing << " of " << sequences << " sequences failed; " << distinct.size() << " distinct failures\n";
}

}  // namespace
}  // namespace qv
