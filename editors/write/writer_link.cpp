#include "editors/write/writer_link.h"

#include "platform/error.h"
#include "platform/runtime.h"

namespace qv {

namespace {

bool startsWith(std::string_view text, std::string_view front) { return text.substr(0, front.size()) == front; }

std::size_t afterLineEnds(std::string_view text) {
  const std::size_t front = text.find_first_not_of("\r\n");
  return front == std::string_view::npos ? text.size() : front;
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
    const std::string_view rest = std::string_view(loop_).substr(front);
    const std::size_t length = startsWith(rest, kReplyWritten)      ? kReplyWritten.size()
                               : startsWith(rest, kReplyNotWritten) ? kReplyNotWritten.size()
                                                                    : 0;
    if (length == 0) break;
    --owed_;
    if (stale_ > 0) --stale_;
    loop_.erase(0, front + length);
  }
  const std::size_t front = afterLineEnds(loop_);
  if (!startsWith(std::string_view(loop_).substr(front), kReplyAcknowledged)) return false;
  const std::string rest = loop_.substr(front + kReplyAcknowledged.size());
  if (!rest.empty()) comm_.PutBack(rest);
  return true;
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
  FinalReply reply = FinalReply::None;
  std::size_t length = 0;
  if (startsWith(gathered_, kReplyWritten)) {
    reply = FinalReply::Written;
    length = kReplyWritten.size();
  } else if (startsWith(gathered_, kReplyNotWritten)) {
    reply = FinalReply::NotWritten;
    length = kReplyNotWritten.size();
  }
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
