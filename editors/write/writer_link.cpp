#include "editors/write/writer_link.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

#include "editors/write/pending_write.h"
#include "platform/error.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

bool startsWith(std::string_view text, std::string_view front) { return text.substr(0, front.size()) == front; }

std::size_t afterLineEnds(std::string_view text) {
  const std::size_t front = text.find_first_not_of("\r\n");
  return front == std::string_view::npos ? text.size() : front;
}

// The device's report at the front of the text, and its length; None, 0: none there.
std::pair<FinalReply, std::size_t> reportAtFront(std::string_view text) {
  if (startsWith(text, kReplyWritten)) return {FinalReply::Written, kReplyWritten.size()};
  if (startsWith(text, kReplyNotWritten)) return {FinalReply::NotWritten, kReplyNotWritten.size()};
  return {FinalReply::None, 0};
}

// Whether the text, behind line ends, is the acknowledgement or the start of one.
bool mayBecomeAcknowledgement(std::string_view text) {
  const std::string_view front = text.substr(afterLineEnds(text));
  return startsWith(front, kReplyAcknowledged) || startsWith(kReplyAcknowledged, front);
}

}  // namespace

bool openWriterPort(MSComm& comm, int port) {
  try {
    comm.setCommPort(port);
    comm.setSettings(std::string(kWriterSettings));
    comm.setInputLen(0);
    comm.setRThreshold(1);
    comm.setSThreshold(0);
    comm.setOutBufferSize(kWriterOutBufferSize);
    comm.setPortOpen(true);
  } catch (const Error&) {
    return false;
  }
  return true;
}

void closeWriterPort(MSComm& comm) {
  try {
    if (comm.PortOpen()) comm.setPortOpen(false);
  } catch (const Error&) {
  }
}

void reopenPortNumberFile(const MSComm& comm) {
  files().close(2);
  try {
    files().open(2, CurrentDirFile(std::to_string(comm.CommPort())), OpenMode::Binary);
  } catch (const Error&) {
  }
}

void closePortNumberFile() { files().close(2); }

void sendFrame(MSComm& comm, const std::string& frame) {
  try {
    comm.Output(frame);
  } catch (const Error&) {
  }
}

std::string readReceived(MSComm& comm) {
  try {
    return comm.Input();
  } catch (const Error&) {
    return {};
  }
}

namespace {

std::optional<WriterHeldFrame>& held() { return modPellicor().WriterHolds; }

// When a budget of `budget` steps, counted from the shared WriteProgress, runs out at
// one step every `stepUs`.
std::int64_t budgetRunsOutAt(std::int16_t budget, std::int64_t stepUs) {
  const std::int64_t stepsLeft = std::max<std::int64_t>(0, budget - modPellicor().WriteProgress);
  return Runtime::get().host().nowUs() + stepsLeft * stepUs;
}

// A frame taken with less of its press's budget left than the writer's time to
// acknowledge is taken as the budget runs out, as one taken in the grace after a
// loop gives up: whatever ends its press, the writer holds it for the next tag.
bool takenAsTheBudgetRanOut(const WriterHeldFrame& frame) {
  return frame.dueUs - frame.acknowledgedUs < kWriterAcknowledgesWithinUs;
}

// The frame outlives its press: held, whatever ends the press, until a whole budget
// from its acknowledgement has gone by, and not before `atLeastUntil`.
void holdPastItsPress(std::int64_t atLeastUntil = 0) {
  const std::int64_t due = std::max(held()->acknowledgedUs + held()->budget * held()->stepUs, atLeastUntil);
  if (due <= Runtime::get().host().nowUs()) {
    held().reset();
    return;
  }
  held()->pastItsPress = true;
  held()->dueUs = due;
}

// Whether the writer holds a frame of `press`, as that press waits for it.
bool heldFor(std::uint64_t press) {
  return press != 0 && held() && held()->press == press && !held()->pastItsPress;
}

bool heldPastPress(std::uint64_t press) {
  return press != 0 && held() && held()->press == press && held()->pastItsPress;
}

// A press ended while the writer holds its frame: the frame stays held for as long as
// the press would have waited, which a window's activation may have put off since
// the acknowledgement by starting the shared count again; one taken as the budget
// ran out, for a whole budget from its acknowledgement if that is longer.
void keepHeldFrameForItsBudget(std::uint64_t press) {
  if (!heldFor(press)) return;
  const std::int64_t wouldHaveWaited = budgetRunsOutAt(held()->budget, held()->stepUs);
  if (takenAsTheBudgetRanOut(*held())) return holdPastItsPress(wouldHaveWaited);
  held()->dueUs = std::max(held()->dueUs, wouldHaveWaited);
}

// The writer's report has come: it holds no frame any more, whichever press sent it.
void writerReported() { held().reset(); }

}  // namespace

// ------------------------------------------------------------------ the hold

WriterHold::~WriterHold() {
  if (held_) PendingWrite::letGo(this);
}

WriterHold::Taken WriterHold::take(int port) {
  if (!PendingWrite::ownedBy(c_.window)) return Taken::PressOver;
  // A frame is held only after a send loop of the press that took the port last,
  // which ended every other window's press as it took it; every press begun since
  // was refused at its start. A press that gets here, a continuation included, is
  // that press again after its report, or one begun while nothing was held. The
  // call also lets go of a hold that has run out, in every build.
  [[maybe_unused]] const bool writerFree = !writerHoldsFrame();
  assert(writerFree);
  PendingWrite::reachesWriter(c_.window);
  reopenPortNumberFile(c_.comm);
  if (!c_.comm.PortOpen() && !openWriterPort(c_.comm, port)) {
    closePortNumberFile();
    return Taken::PortFailed;
  }
  held_ = true;
  press_ = PendingWrite::current(c_.window);
  PendingWrite::holds(c_.window, this, [this] { giveBackAndClear(); });
  return Taken::Yes;
}

void WriterHold::closeLine() {
  closeWriterPort(c_.comm);
  if (held_) closePortNumberFile();
}

void WriterHold::giveBack() {
  c_.timer.setEnabled(false);
  closeLine();
  if (!held_) return;
  held_ = false;
  PendingWrite::letGo(this);
}

void WriterHold::giveBackAndClear() {
  keepHeldFrameForItsBudget(press_);
  giveBack();
  c_.status.setCaption("");
  c_.progress.setValue(0);
  modPellicor().WriteProgress = 0;
}

void WriterHold::endTimedOut(ReplyReader& replies) {
  replies.releaseWriter();
  if (!held_ || !heldPastPress(press_)) {
    giveBackAndClear();
    PendingWrite::end(c_.window);
    return;
  }
  // The timer goes on ticking to end the wait once the hold has run out.
  closePortNumberFile();
  c_.status.setCaption("");
  c_.progress.setValue(0);
  modPellicor().WriteProgress = 0;
  PendingWrite::awaitHeldFrameReport(c_.window);
}

// ------------------------------------------------------------------ the writer's one tag


bool writerHoldsFrame() {
  if (!held()) return false;
  // The press that sent the frame waits for its report until its own time-out, which
  // a window's activation may put off; a press ended otherwise waits no more, and its
  // frame counts as held until the budget it had. A frame held past its press is
  // held until a whole budget from its acknowledgement, whatever its press does.
  if (!held()->pastItsPress && PendingWrite::awaitsReport(held()->press)) return true;
  if (held()->dueUs < Runtime::get().host().nowUs()) held().reset();
  return held().has_value();
}

void ReplyReader::clear() {
  loop_.clear();
  gathered_.clear();
}

bool ReplyReader::acknowledged(std::int16_t budget, const Timer& timer) {
  const std::string read = readReceived(comm_);
  loop_ += read;
  if (!mayBecomeAcknowledgement(loop_)) loop_ = read;
  // A report in front of this write's acknowledgement answers a frame sent before
  // it, this window's or another's: it is that frame's, and is passed over.
  for (;;) {
    const std::size_t front = afterLineEnds(loop_);
    const std::size_t length = reportAtFront(std::string_view(loop_).substr(front)).second;
    if (length == 0) break;
    writerReported();
    loop_.erase(0, front + length);
  }
  const std::size_t front = afterLineEnds(loop_);
  if (!startsWith(std::string_view(loop_).substr(front), kReplyAcknowledged)) return false;
  const std::string rest = loop_.substr(front + kReplyAcknowledged.size());
  if (!rest.empty()) comm_.PutBack(rest);
  const std::int64_t stepUs = static_cast<std::int64_t>(timer.Interval()) * 1000;
  held() = WriterHeldFrame{.press = PendingWrite::current(window_),
                           .dueUs = budgetRunsOutAt(budget, stepUs),
                           .budget = budget,
                           .stepUs = stepUs,
                           .acknowledgedUs = Runtime::get().host().nowUs()};
  return true;
}

FinalReply ReplyReader::report() {
  gathered_ += readReceived(comm_);
  for (;;) {
    gathered_.erase(0, afterLineEnds(gathered_));
    // The same frame acknowledged again: the writer still owes the one report.
    if (startsWith(gathered_, kReplyAcknowledged)) {
      gathered_.erase(0, kReplyAcknowledged.size());
      continue;
    }
    // Text that is no reply stays in front until the write is over.
    const auto [reply, length] = reportAtFront(gathered_);
    if (reply == FinalReply::None) return FinalReply::None;
    gathered_.erase(0, length);
    const bool counts =
        writerHoldsFrame() && (PendingWrite::replyCounts(window_) || PendingWrite::hearsHeldFrame(window_));
    // A frame is held only after a send loop of the press that took the port last,
    // which ended every other window's press; a press begun since was refused. So a
    // press with a frame out, or one that hears a frame held past it, while a frame
    // is held is the press that frame is of.
    assert(!counts || held()->press == PendingWrite::current(window_));
    writerReported();
    if (counts) return reply;
    // The report of a press that is over, or one that came with no acknowledgement
    // in front of it.
  }
}

void ReplyReader::loopGivesUp(bool acknowledgedAlready, std::int16_t budget, const Timer& timer) {
  Host& host = Runtime::get().host();
  const std::uint64_t press = PendingWrite::current(window_);
  const auto taken = [&] { return heldFor(press); };
  if (!acknowledgedAlready) {
    // Read often enough that the acknowledgement is seen within a few bytes' time.
    constexpr std::int64_t kReadEveryUs = 10'000;
    const std::int64_t graceEnds = host.nowUs() + kWriterAcknowledgesWithinUs;
    while (!acknowledged(budget, timer)) {
      const std::int64_t left = graceEnds - host.nowUs();
      if (left <= 0) break;
      host.pauseFor(std::min(kReadEveryUs, left));
    }
  }
  // Nothing taken; or the card's report came while its write let events run, and the
  // writer is free again. Otherwise the frame outlives the press.
  if (taken()) holdPastItsPress();
}

void ReplyReader::passOverWaiting() {
  while (report() != FinalReply::None) {
  }
  clear();
}

void ReplyReader::releaseWriter() {
  if (!heldFor(PendingWrite::current(window_))) return;
  if (takenAsTheBudgetRanOut(*held())) return holdPastItsPress();
  held().reset();
}

}  // namespace qv
