#include "editors/write/writer_link.h"

#include <utility>

#include "platform/error.h"
#include "platform/runtime.h"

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

void ReplyReader::clear() {
  loop_.clear();
  gathered_.clear();
}

bool ReplyReader::acknowledged() {
  const std::string read = readReceived(comm_);
  loop_ += read;
  if (!mayBecomeAcknowledgement(loop_)) loop_ = read;
  // A report the device still owed an earlier write may stand in front of this
  // write's acknowledgement: it is that write's, and is passed over.
  while (owed_ > 0) {
    const std::size_t front = afterLineEnds(loop_);
    const std::size_t length = reportAtFront(std::string_view(loop_).substr(front)).second;
    if (length == 0) break;
    --owed_;
    if (stale_ > 0) --stale_;
    loop_.erase(0, front + length);
  }
  const std::size_t front = afterLineEnds(loop_);
  if (!startsWith(std::string_view(loop_).substr(front), kReplyAcknowledged)) return false;
  const std::string rest = loop_.substr(front + kReplyAcknowledged.size());
  if (!rest.empty()) comm_.PutBack(rest);
  // The device owes a report on the tag for the frame it acknowledged.
  ++owed_;
  return true;
}

void ReplyReader::closePort() {
  closeWriterPort(comm_);
  owed_ = stale_ = 0;
}

FinalReply ReplyReader::report() {
  gathered_ += readReceived(comm_);
  for (;;) {
    gathered_.erase(0, afterLineEnds(gathered_));
    if (!startsWith(gathered_, kReplyAcknowledged)) break;
    gathered_.erase(0, kReplyAcknowledged.size());
    // A frame of a write sent back to back, acknowledged late: its report follows.
    ++owed_;
  }
  const auto [reply, length] = reportAtFront(gathered_);
  if (reply == FinalReply::None) return reply;
  if (owed_ > 0) --owed_;
  if (stale_ > 0) {
    // Another press's report: gone, and whatever follows is read afresh.
    --stale_;
    gathered_.erase(0, length);
    return report();
  }
  return reply;
}

}  // namespace qv
