#include "editors/write/writer_link.h"

#include "platform/error.h"
#include "platform/runtime.h"

namespace qv {

namespace {

bool startsWith(std::string_view text, std::string_view front) { return text.substr(0, front.size()) == front; }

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

bool isAcknowledgement(std::string_view received) { return startsWith(received, kReplyAcknowledged); }

FinalReply finalReplyOf(std::string_view gathered) {
  if (startsWith(gathered, kReplyWritten)) return FinalReply::Written;
  if (startsWith(gathered, kReplyNotWritten)) return FinalReply::NotWritten;
  return FinalReply::None;
}

}  // namespace qv
