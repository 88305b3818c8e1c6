#pragma once
// The oracle of the random-sequence test, from what a user did and saw and what the
// tag writer received, never from the program's own state:
//  - every frame belongs to a live Write press of a window whose LOCK question was
//    answered Yes there, or to that press's one continuation after a completed save
//    of that window's recipe, plus the protocol's resends within that write; it
//    carries the window's own kind and the recipe the window showed or its file
//    window saved, and an ad card's position 2 goes out only after position 1 of the
//    same card was written, the card not started again since, from a window that
//    still shows the lines that position 1 carried;
//  - a card frame goes to where the window last told the user the card stands,
//    in that window or in one of the same editor opened again since: after
//    "Reposition Ad Card…" no position 1 until the window has told the user to put
//    the card back at position 1, and no position 2 after that;
//  - it carries the lock its press confirmed in that window (a question asked again
//    confirms only the lock the window's own LOCK box stands for), and what the
//    window showed while its press lived or its saved file holds: the first batch's
//    volume with its units, its drip-out, the settings' temperature and ready time,
//    the ad's lines;
//  - the writer takes one tag at a time: from the acknowledgement the program reads
//    in a send loop until a report reaches an open port of the program, or until
//    the budget of the press that sent the frame runs out, the writer holds that
//    frame; an acknowledgement read as a send loop gives up (in the grace after its
//    last frame, or an ad card's position 1 on its 101st frame) or with less of the
//    budget left than the writer's time to acknowledge holds it for a whole budget
//    from then, past that press's time-out. A Write pressed meanwhile, in any
//    window, is refused with the window's own box before it asks or sends anything,
//    and a Write is refused only then; a refused press (or continuation) ends
//    nothing, and the write still waiting goes on to its own end. Only a press that
//    takes the port ends another window's;
//  - a press that times out while the writer holds its frame past it leaves its
//    window hearing the writer's report on that frame, its port open until the
//    report, the hold's end or whatever ends a press of that window: "Written It"
//    heard within the hold is that window's success (a card's position written),
//    "No Write" sends nothing again;
//  - a window shows success only after the writer reported written a frame of its
//    own press that it held for that press, and a press whose frame the writer
//    reported written on an open port within its budget shows success, never a
//    time-out; a press still waiting for its report shows its write and holds
//    its port;
//  - a question of a write going on that stayed open until the write's budget ran
//    out starts nothing once answered: nothing is asked, told or sent after it, and
//    no window is shown or brought to the front nor a file saved for it;
//  - a press whose questions were answered to go on and that no check stopped sends
//    its frame, and no window says the writer is missing while it is attached;
//  - a press of a window holding a typed change saved nowhere offers to save it;
//  - once a press is over, its window shows no write in progress (a "Writing…",
//    "Waiting for…" or "Trying…" status, a bar between empty and full) and holds
//    no port;
//  - no edit is lost: a window closed or hidden after a typed change (but one hidden
//    with all it shows kept), one that a file was opened into, or one that a preset
//    or reset wrote over, had it saved or asked its closing question in that step;
//  - a file window's Save (or Save Ad) writes, byte for byte, the file its editor's
//    boxes made at the press, and no other file of its folders.
#include <algorithm>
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
  // The first (small or half) batch: its volume in tag units without the metric
  // flag, the flag, its drip-out and its bypass byte (the constants card keeps its
  // temperature and ready time there).
  int volume;
  bool metric;
  int dripOut;
  int bypass;
  std::vector<std::string> adLines;  // an ad card position's five lines, trimmed
};
DecodedFrame decode(const std::string& frame);
std::string describe(const DecodedFrame& f);

// Status texts of a write that goes on.
bool showsWriteInProgress(const WindowState& window);
// The window shows its write done: a success word (or the card's call for its second
// position) and a full bar.
bool showsWriteDone(const WindowState& window);

class Checker {
 public:
  std::optional<Violation> step(const StepView& v);
  // The clock has moved past every write's budget: every press is over but one that
  // waits for its save, and `now` shows none going on.
  std::optional<Violation> budgetsRunOut(const Snapshot& now);
  // Whether the writer may still hold a frame at `at`: one taken as its press's
  // budget ran out is held a whole budget on, past any press.
  bool mayHold(std::int64_t at) { return holding(at) != Holding::No; }
  // The window of the press made last, if any.
  std::string lastPressWindow() const { return presses_.empty() ? std::string() : presses_.back().window; }
  // Whether the step's Write press was stopped by a check of what the window holds
  // (a message, not a question, before any frame).
  static bool stoppedByCheck(std::span<const Event> events);

 private:
  struct Identity {
    int number;
    std::string name;
  };
  // What a press may carry, besides its identity.
  struct Contents {
    int volume = 0;
    bool metric = false;
    int dripOut = 0;
    int bypass = 0;
    std::vector<std::string> adLines;  // ad lines 1 on
    bool operator==(const Contents&) const = default;
  };
  enum class PressKind { Recipe, Dedicated, Constants, Ad };
  // Where the write of a press stands, as far as the device's replies tell.
  enum class WriteState { Fresh, Sending, Acknowledged };
  struct Press {
    std::string window;
    std::size_t index = 0;  // in presses_
    std::string label;  // the action that made it
    PressKind kind;
    std::vector<Identity> identities;
    std::set<int> batches;
    std::vector<Contents> shown;  // while it lived
    void show(Contents c) {
      if (std::find(shown.begin(), shown.end(), c) == shown.end()) shown.push_back(std::move(c));
    }
    std::optional<int> lock;      // confirmed in its window, the latest answer
    bool lockAsked = false;
    bool wentOn = false;  // its recipe or first-position LOCK question answered Yes
    bool saveAsked = false;
    bool awaitingSave = false;
    bool armed = false;
    bool retrying = false;  // a "No Write" in this step: the write is made again
    bool live = true;
    bool endsAfterStep = false;
    int frames = 0;
    std::string ended;  // why it is over: what ended it, then " by " the action
    // The writer reported a frame of it written on an open port while it surely held
    // that frame for it: the press ends in success.
    bool writtenInBudget = false;
    // Reported written as the budget ran out: the program may or may not have
    // counted it, as its window shows at the end of the step.
    std::optional<int> maybeWritten;
    // It timed out while the writer held its frame past it: its window hears the
    // report on that frame, and may hold its port for it until `hearsUntil`.
    bool hearing = false;
    std::int64_t hearsUntil = 0;

    WriteState state = WriteState::Fresh;
  };
  // Where the window last told the user the card stands: nothing said (a card is
  // placed for its first position as any tag is), moved on to its second position
  // ("Reposition Ad Card…"), or put back at its first.
  enum class CardAt { Unsaid, Position1, Position2 };
  struct Card {
    bool position1Written = false;
    int lock = 0;
    std::vector<std::string> position1Lines;  // what the written position 1 carried
    CardAt told = CardAt::Unsaid;
  };
  // A card position the writer reported written for the window's press.
  void cardPositionWritten(const std::string& window, const DecodedFrame& f);
  // The next press of the window writes a new card from position 1; where the user
  // was told the card stands is still so.
  void cardStartsAgain(const std::string& window);
  // Empty when the frame goes to the position the window last told the user the card
  // stands at; else what it told.
  std::string cardElsewhere(const std::string& window, const DecodedFrame& f) const;
  // The frame the writer holds, as the program can know it: acknowledged in the
  // send loop of `press`, no report come since, until its press's budget runs out.
  // The budget's end is known to a tick or two (an ad card's, after its first
  // position, only roughly): before `sureUntil` it surely still runs, from
  // `maybeUntil` on it surely has run out.
  struct Held {
    std::size_t press;
    std::int64_t sureUntil;
    std::int64_t maybeUntil;
    bool endedSeen = false;  // its press's end was taken into account
    bool outlivesPress = false;  // taken as its press's send loop gave up
  };
  enum class Holding { No, Maybe, Sure };
  // Whether the writer holds a frame at `at`; past its budget's end, no longer.
  Holding holding(std::int64_t at);
  void followRestartedCount(const Snapshot& after);

  static const char* kindName(PressKind kind);
  static std::vector<Contents> contentsShown(const WindowState& st, PressKind kind);
  void end(Press& p, const std::string& why);
  // A press of the window still waits for its report, its save or a resend, or the
  // window hears the report on a frame held past its press, at `at`.
  bool writeGoesOn(const std::string& window, std::int64_t at) const;
  void endPresses(const std::string& window, const std::string& why);
  void noteShown(const StepView& v);
  void beginPress(const StepView& v, std::size_t from, const std::vector<std::string>& written,
                  const std::vector<bool>& nested);
  void armContinuations(const StepView& v, const std::vector<std::string>& written);
  // A LOCK question asked again, outside a press: it confirms only the lock the
  // window's own box stands for; No ends the press.
  void lockAskedAgain(const StepView& v, const Event& e);
  // Empty when the frame is of the press; else why not.
  std::string refusal(const Press& p, const DecodedFrame& f) const;
  // Empty when the press's frame carries its confirmed lock and what its window
  // showed or its file holds; else what differs.
  std::string lockDiffers(const Press& p, const DecodedFrame& f) const;
  std::string contentsDiffer(const Press& p, const DecodedFrame& f, const StepView& v) const;
  std::optional<Violation> checkFrame(const Event& e, const StepView& v);
  // `nested`: the reply came while a box was open.
  void reply(const Event& e, const StepView& v, bool nested);
  Held heldFrom(const Event& ack, const Press& p) const;
  // Whether the acknowledgement came as the press's send loop gave up or its budget
  // ran out: less of it left than the writer's time to acknowledge (a recipe's bar
  // full or nearly), or a card's loop past its last pass (position 1: at it).
  bool loopGaveUp(const Event& ack, const Press& p) const;
  // A report on the frame its timed-out press's window hears.
  void heard(const Event& e, const StepView& v, bool nested, Press& p, Holding h);
  // The refusal box at events[i]: of the step's press (`press`) or of a continuation.
  std::optional<Violation> checkRefusal(const StepView& v, std::size_t i, bool press);
  std::optional<Violation> checkPressNotRefused(const StepView& v, std::size_t begin);
  std::optional<Violation> checkSuccessEarned(const StepView& v) const;
  std::optional<Violation> checkWaitingShown(const StepView& v) const;
  std::optional<Violation> checkPressWrote(const StepView& v, std::size_t begin, const std::vector<bool>& nested);
  std::optional<Violation> checkSaveOffered();
  std::optional<Violation> checkWritesOver(const Snapshot& after) const;
  std::optional<Violation> checkEditsKept(const StepView& v, const std::vector<std::string>& written);
  // A file opened into `window` in this step, or a preset or reset that wrote over
  // it, took the place of its typed change only after its closing question.
  enum class Replacement { FileOpened, WrittenOver };
  std::optional<Violation> checkEditAskedBeforeReplacing(const StepView& v, const std::string& window,
                                                         Replacement how) const;
  // A file window's Save wrote the file its editor showed at the press, under that
  // file's name, whatever ran while its questions were open.
  static std::optional<Violation> checkSavedAsShown(const StepView& v, const std::vector<std::string>& written);

  std::vector<Press> presses_;
  std::optional<Held> held_;
  std::optional<std::size_t> loop_;  // the press whose send loop runs
  int loopFrames_ = 0;               // the frames it has sent
  std::int64_t loopLastFrameAt_ = 0;  // when the last of them went out
  bool garbledInRead_ = false;       // text that is no reply came since the last frame
  // The resend that read its "No Write" and has sent nothing since: the questions it
  // asks again come now.
  std::optional<std::size_t> asking_;
  // In this step: the windows whose own frame was reported written while held for
  // their press, the windows that sent frames, and the presses that must end in
  // success.
  std::set<std::string> earned_;
  std::set<std::string> sent_;
  std::set<std::size_t> mustSucceed_;
  std::map<int, int> owner_;  // frame -> press
  std::map<int, DecodedFrame> frames_;
  std::map<std::string, Card> cards_;
  std::map<std::string, bool> edited_;
  int lastFrame_ = -1;
  std::string lastAccepted_;  // the frame last found right in this step
};

}  // namespace qv::test::seq
