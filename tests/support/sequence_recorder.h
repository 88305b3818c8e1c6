#pragma once
// What a random user sequence leaves behind, in the order it happened: every
// message box with the answer it got, every frame the tag writer received, and
// every reply of the writer at the moment the program could read it. The tag
// writer here answers each frame as the step's mood says, so that a step keeps its
// device behaviour when the steps around it are removed.
#include <cstdint>
#include <random>
#include <string>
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
};

class Recorder {
 public:
  std::vector<Event> events;
  int frames = 0;
  void box(const MessageBoxRequest& request, MsgResult answer) {
    events.push_back({EventKind::Box, request.text, request.title, request.buttons, answer, -1});
  }
  int frame(const std::string& bytes) {
    events.push_back({EventKind::Frame, bytes, {}, MsgButtons::OK, vbOK, frames});
    return frames++;
  }
  void reply(const std::string& text, int frame) {
    events.push_back({EventKind::Reply, text, {}, MsgButtons::OK, vbOK, frame});
  }
};

// How the writer answers the frames of one step.
enum class Mood { Normal, LateReport, LateAck, NoWriteOnce, NoWriteLate, Silent };
const char* moodName(Mood mood);

struct DeviceMood {
  Mood mood = Mood::Normal;
  std::int64_t delayUs = 0;  // of the late reply
};
DeviceMood randomMood(std::mt19937_64& rng);

inline constexpr const char* kAck = "Got It Rux";
inline constexpr const char* kWritten = "Written It";
inline constexpr const char* kNotWritten = "No Write";

// The Pellicor tag writer with a mood per step.
class MoodyPellicor : public SimDevice {
 public:
  MoodyPellicor(TestHost& host, Recorder& recorder) : host_(host), recorder_(recorder) {}
  void setMood(DeviceMood mood) {
    mood_ = mood;
    firstOfStep_ = true;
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

  TestHost& host_;
  Recorder& recorder_;
  DeviceMood mood_;
  bool firstOfStep_ = true;
  std::string pending_;
  std::vector<OnItsWay> onItsWay_;
  long order_ = 0;
  std::int64_t lastReportAt_ = 0;
};

// Every box answered at random, recorded: the questions Yes or No, the rest OK.
// Going on: every LOCK question Yes, every other question No (no save first, an
// unsaved edit discarded).
class RandomResponder {
 public:
  explicit RandomResponder(Recorder& recorder) : recorder_(recorder) {}
  void reseed(std::uint64_t seed) { rng_.seed(seed); }
  void goOn(bool on) { goOn_ = on; }
  MsgResult operator()(const MessageBoxRequest& request);

 private:
  Recorder& recorder_;
  std::mt19937_64 rng_;
  bool goOn_ = false;
};

}  // namespace seq
}  // namespace qv::test
