#include "editors/write/writer_link.h"

#include <algorithm>
#include <deque>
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

std::int64_t budgetRunsOutAt(std::int16_t budget, const Timer& timer) {
  const std::int64_t stepsLeft = std::max<std::int64_t>(0, budget - modPellicor().WriteProgress);
  return Runtime::get().host().nowUs() + stepsLeft * timer.Interval() * 1000;
}

// ------------------------------------------------------------------ the hold

WriterHold::~WriterHold() {
  if (held_) PendingWrite::letGo(this);
}

bool WriterHold::take(int port) {
  reopenPortNumberFile(c_.comm);
  if (!c_.comm.PortOpen() && !openWriterPort(c_.comm, port)) {
    closePortNumberFile();
    return false;
  }
  held_ = true;
  PendingWrite::holds(c_.window, this, [this] { giveBackAndClear(); });
  return true;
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
  giveBack();
  c_.status.setCaption("");
  c_.progress.setValue(0);
  modPellicor().WriteProgress = 0;
}

// ------------------------------------------------------------------ the reports owed

namespace {

std::int64_t now() { return Runtime::get().host().nowUs(); }

std::deque<OwedReport>& owed() { return modPellicor().OwedReports; }

// A report waited for past its time is not coming any more (the press it answers
// has given up on it by then).
void dropOverdue() {
  const std::int64_t t = now();
  std::erase_if(owed(), [t](const OwedReport& r) { return r.dueUs < t; });
}

void owe(std::uint64_t press, std::int64_t dueUs) {
  dropOverdue();
  owed().push_back({press, dueUs});
}

// The press the report that has come answers; none when no report was owed.
std::optional<std::uint64_t> settleOldest() {
  dropOverdue();
  if (owed().empty()) return std::nullopt;
  const std::uint64_t press = owed().front().press;
  owed().pop_front();
  return press;
}

}  // namespace

void ReplyReader::clear() {
  loop_.clear();
  gathered_.clear();
}

bool ReplyReader::acknowledged(std::int64_t reportDueUs) {
  const std::string read = readReceived(comm_);
  loop_ += read;
  if (!mayBecomeAcknowledgement(loop_)) loop_ = read;
  // A report in front of this write's acknowledgement answers a frame sent before
  // it, this window's or another's: it is that frame's, and is passed over.
  for (;;) {
    const std::size_t front = afterLineEnds(loop_);
    const std::size_t length = reportAtFront(std::string_view(loop_).substr(front)).second;
    if (length == 0) break;
    settleOldest();
    loop_.erase(0, front + length);
  }
  const std::size_t front = afterLineEnds(loop_);
  if (!startsWith(std::string_view(loop_).substr(front), kReplyAcknowledged)) return false;
  const std::string rest = loop_.substr(front + kReplyAcknowledged.size());
  if (!rest.empty()) comm_.PutBack(rest);
  // The device owes a report on the tag for the frame it acknowledged.
  owe(PendingWrite::current(window_), reportDueUs);
  return true;
}

FinalReply ReplyReader::report(std::int64_t reportDueUs) {
  gathered_ += readReceived(comm_);
  const std::uint64_t counting = PendingWrite::replyCounts(window_) ? PendingWrite::current(window_) : 0;
  for (;;) {
    gathered_.erase(0, afterLineEnds(gathered_));
    if (startsWith(gathered_, kReplyAcknowledged)) {
      gathered_.erase(0, kReplyAcknowledged.size());
      // A frame sent back to back, acknowledged late: its report follows.
      owe(counting, reportDueUs);
      continue;
    }
    // Text that is no reply stays in front until the write is over.
    const auto [reply, length] = reportAtFront(gathered_);
    if (reply == FinalReply::None) return FinalReply::None;
    gathered_.erase(0, length);
    const std::optional<std::uint64_t> answers = settleOldest();
    // A report nothing was owed for answers the frame out now, whose
    // acknowledgement the line lost.
    if (counting != 0 && answers.value_or(counting) == counting) return reply;
    // Another press's report, or one that came after its press was over.
  }
}

void ReplyReader::passOverWaiting(std::int64_t reportDueUs) {
  while (report(reportDueUs) != FinalReply::None) {
  }
  clear();
}

void ReplyReader::forgetOwedReports() {
  const std::uint64_t press = PendingWrite::current(window_);
  if (press == 0) return;
  std::erase_if(owed(), [press](const OwedReport& r) { return r.press == press; });
}

}  // namespace qv
