#pragma once
// What a random user sequence leaves behind, in the order it happened and with the
// clock's time: every message box with the answer it got (and what happened while
// it stayed open), every frame the tag writer received, and every reply of the
// writer at the moment the program could read it. The tag writer here answers
// each frame as the step's mood says, so that a step keeps its device behaviour
// when the steps around it are removed.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "support/sim_serial.h"

namespace qv::test {

class TestHost;

namespace seq {

enum class EventKind { Box, Frame, Reply };

struct Event {
  EventKind kind;
  // Box: its text, title, buttons and answer.
  std::string text;
  std::string title;
  MsgButtons buttons = MsgButtons::OK;
  MsgResult answer = vbOK;
  // Frame: its bytes (text) and its number among all frames received.
  // Reply: the reply (text) and the frame it answers (-1: the identify query).
  int frame = -1;
  std::int64_t at = 0;  // the clock when it happened (a box: when it opened)
  std::int64_t closedAt = 0;  // a box: when it was answered
  // Box: the events that happened while it stayed open, which follow it.
  std::size_t whileOpen = 0;
  // Reply: each writing window's bar as the user saw it when the reply came.
  using Bars = std::vector<std::pair<std::string, int>>;
  Bars bars;
  // Box: the window active when it opened, whose event asked it.
  std::string activeForm;
};

class Recorder {
 public:
  std::vector<Event> events;
  int frames = 0;
  std::function<std::int64_t()> clock;
  std::function<Event::Bars()> barsShown;
  std::function<std::string()> activeForm;

  std::size_t box(const MessageBoxRequest& request, MsgResult answer) {
    events.push_back({EventKind::Box, request.text, request.title, request.buttons, answer, -1, now(), 0, 0, {},
                      activeForm ? activeForm() : std::string()});
    return events.size() - 1;
  }
  void boxClosed(std::size_t box) {
    events[box].whileOpen = events.size() - box - 1;
    events[box].closedAt = now();
  }
  int frame(const std::string& bytes) {
    events.push_back({EventKind::Frame, bytes, {}, MsgButtons::OK, vbOK, frames, now(), 0, 0, {}, {}});
    return frames++;
  }
  void reply(const std::string& text, int frame) {
    events.push_back({EventKind::Reply, text, {}, MsgButtons::OK, vbOK, frame, now(), 0, 0,
                      barsShown ? barsShown() : Event::Bars{}, {}});
  }

 private:
  std::int64_t now() const { return clock ? clock() : 0; }
};

// How the writer answers the frames of one step. A report that is lost never
// reaches the line; a garbled one comes as text that is no reply. Either way the
// writer is done with the tag when it would have sent it.
enum class Mood { Normal, LateReport, LateAck, NoWriteOnce, NoWriteLate, Silent, ReportLost, ReportGarbled };
const char* moodName(Mood mood);

struct DeviceMood {
  Mood mood = Mood::Normal;
  std::int64_t delayUs = 0;  // of the late reply
  // A late acknowledgement: the frames of the step the writer misses before it takes
  // one, so that now and then it takes a send loop's last frame; and its first
  // report.
  int framesMissed = 0;
  enum class FirstReport { Written, NotWritten, Lost };
  FirstReport firstReport = FirstReport::Written;
};
DeviceMood randomMood(std::mt19937_64& rng);

inline constexpr const char* kAck = "Got It Rux";
inline constexpr const char* kWritten = "Written It";
inline constexpr const char* kNotWritten = "No Write";
inline constexpr const char* kGarbledReport = "Wr#tt3n !t";

// The Pellicor tag writer with a mood per step.
class MoodyPellicor : public SimDevice {
 public:
  MoodyPellicor(TestHost& host, Recorder& recorder) : host_(host), recorder_(recorder) {}
  void setMood(DeviceMood mood) {
    mood_ = mood;
    firstOfStep_ = true;
    missed_ = 0;
  }
  void received(SimLine& line, const std::string& bytes) override;
  void delivered(const std::string& bytes) override;

 private:
  // A reply on its way and when it is due. A reply the writer sends while the port
  // is closed waits in the line for the next opening.
  struct OnItsWay {
    std::int64_t at;
    long order;
    int frame;
    std::string text;
  };
  void reply(SimLine& line, std::int64_t delayUs, const std::string& text, int frame);
  // The delay of a report the writer would send `delayUs` from now, kept behind the
  // report before it; until then the writer is on the tag.
  std::int64_t reportAt(std::int64_t delayUs);

  TestHost& host_;
  Recorder& recorder_;
  DeviceMood mood_;
  bool firstOfStep_ = true;
  int missed_ = 0;
  std::string pending_;
  std::vector<OnItsWay> onItsWay_;
  long order_ = 0;
  std::int64_t lastReportAt_ = 0;
};

// Every box answered at random, recorded: the questions Yes or No, the rest OK.
// Now and then the user leaves a box open for a while, long enough at times for a
// write's budget to run out meanwhile; the clock runs on as `linger` moves it.
// Going on: every LOCK question Yes, every other question No (no save first, an
// unsaved edit discarded), at once.
class RandomResponder {
 public:
  RandomResponder(Recorder& recorder, std::function<void(std::int64_t)> linger)
      : recorder_(recorder), linger_(std::move(linger)) {}
  void reseed(std::uint64_t seed) { rng_.seed(seed); }
  void goOn(bool on) { goOn_ = on; }
  // The step's first question (no box inside another) stays open a while.
  void leaveNextQuestionOpen(bool on) { leaveOpen_ = on; }
  MsgResult operator()(const MessageBoxRequest& request);

 private:
  Recorder& recorder_;
  std::function<void(std::int64_t)> linger_;
  std::mt19937_64 rng_;
  bool goOn_ = false;
  bool leaveOpen_ = false;
  int open_ = 0;  // boxes open now, one inside another
};

}  // namespace seq
}  // namespace qv::test
