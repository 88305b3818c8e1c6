#pragma once
// The oracle of the random-sequence test, from what a user did and saw and what the
// tag writer received, never from the program's own state:
//  - every frame belongs to a live Write press of a window whose LOCK question was
//    answered Yes there, or to that press's one continuation after a completed save
//    of that window's recipe, plus the protocol's resends within that write; it
//    carries the confirmed lock, the window's own kind and the recipe the window
//    showed or its file window saved; an ad card's position 2 only after position 1
//    of the same card was written and the card not started again since;
//  - no edit is lost: a window closed or hidden after a typed change had it saved
//    or asked its closing question in that step.
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "support/sequence_actions.h"
#include "support/sequence_recorder.h"

namespace qv::test::seq {

struct StepView {
  const ActionRow& row;
  const ActionOutcome& outcome;
  const Snapshot& before;
  const Snapshot& after;
  std::span<const Event> events;
};

struct Violation {
  std::string check;   // which rule, and the kind of break (groups failures)
  std::string detail;  // the frame or window and why
};

// A frame as the device received it.
struct DecodedFrame {
  int command;
  int number;
  std::string name;
  int lock;
};
DecodedFrame decode(const std::string& frame);
std::string describe(const DecodedFrame& f);

class Checker {
 public:
  std::optional<Violation> step(const StepView& v);

 private:
  struct Identity {
    int number;
    std::string name;
  };
  enum class PressKind { Recipe, Dedicated, Constants, Ad };
  // Where the write of a press stands, as far as the device's replies tell.
  enum class WriteState { Fresh, Sending, Acknowledged };
  struct Press {
    std::string window;
    std::string label;  // the action that made it
    PressKind kind;
    std::vector<Identity> identities;
    std::set<int> batches;
    std::set<int> locks;  // confirmed by a Yes
    bool refused = false;  // a LOCK question answered No
    bool awaitingSave = false;
    bool armed = false;
    bool live = true;
    bool endsAfterStep = false;
    std::string ended;  // why it is over: what ended it, then " by " the action

    WriteState state = WriteState::Fresh;
  };
  struct Card {
    bool position1Written = false;
    int lock = 0;
  };

  static const char* kindName(PressKind kind);
  void endPresses(const std::string& window, const std::string& why);
  void beginPress(const StepView& v, std::size_t from, const std::vector<std::string>& written);
  void armContinuations(const StepView& v, const std::vector<std::string>& written);
  // Empty when the press allows the frame; else why not.
  std::string refusal(const Press& p, const DecodedFrame& f) const;
  std::optional<Violation> checkFrame(const Event& e);
  void reply(const Event& e);
  std::optional<Violation> checkEditsKept(const StepView& v, const std::vector<std::string>& written);

  std::vector<Press> presses_;
  std::map<int, int> owner_;  // frame -> press
  std::map<int, DecodedFrame> frames_;
  std::map<std::string, Card> cards_;
  std::map<std::string, bool> edited_;
  int lastFrame_ = -1;
};

}  // namespace qv::test::seq
