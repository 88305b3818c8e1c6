#pragma once
// The pieces of talking to the Pellicor that every writer shares, the ad-card
// sequence as much as the recipe and settings writes: setting up and opening the
// port, the port-number file, one pass of a send loop, and reading the replies.
// The reader keeps only the text it has read; the port belongs to the window that
// writes.
#include <string>
#include <string_view>

#include "platform/comm.h"

namespace qv {

inline constexpr std::string_view kWriterSettings = "9600,N,8,1";
inline constexpr int kWriterOutBufferSize = 16;

inline constexpr std::string_view kReplyAcknowledged = "Got It Rux";
inline constexpr std::string_view kReplyWritten = "Written It";
inline constexpr std::string_view kReplyNotWritten = "No Write";

// Sets a closed port up as the writers use it (port number, settings, a receive
// event per arrival, no send events, a 16-byte output buffer) and opens it. False
// when it cannot be opened (missing, busy, a number the control does not take); the
// port then stays closed.
bool openWriterPort(MSComm& comm, int port);

// Closes the port if it is open; a failure to close is passed over.
void closeWriterPort(MSComm& comm);

// Closes file number 2 and opens as number 2, for binary access, the empty file in
// the current directory named by the port number the control holds. Nothing is
// written to it. A file that cannot be made is passed over.
void reopenPortNumberFile(const MSComm& comm);
void closePortNumberFile();

// One pass of a send loop: the whole frame out, then everything received since the
// last read. A serial call that fails is passed over; the read then gives "".
void sendFrame(MSComm& comm, const std::string& frame);
std::string readReceived(MSComm& comm);

enum class FinalReply { None, Written, NotWritten };

// The device's replies as a real line brings them: a reply may come in pieces,
// several may come in one read, line ends may stand between them, and an
// acknowledgement may come again, or late, after the send loop has ended. Each
// writing window reads through one reader, in its send loop and in its receive event.
class ReplyReader {
 public:
  explicit ReplyReader(MSComm& comm) : comm_(comm) {}

  // Forgets every reply read: a write begins, or its report was acted on.
  void clear();

  // Right after each frame of the send loop: true once what the loop has read in this
  // write begins (behind line ends) with the whole acknowledgement. What came after it
  // goes back to the port, so that the receive event finds the report. Text that can
  // no longer become the acknowledgement gives way to the next read.
  bool acknowledged();
  // What the loop has read and kept so far.
  const std::string& sinceFirstFrame() const { return loop_; }

  // In the receive event: what arrived joins what was gathered; line ends and
  // acknowledgements in front of the report are passed over. A report the device
  // owed an earlier press is read and passed over too (None).
  FinalReply report();

  // Every acknowledgement read leaves a report the device owes on the tag. A new
  // press goes out: the reports still owed answer earlier presses, which are over;
  // they are passed over as they come.
  void passOverOwedReports() { stale_ = owed_; }
  // Closes the writing window's port, a failure passed over: whatever was still on
  // its way is dropped with it, so nothing owed can arrive any more.
  void closePort();
  // Text received and not recognised yet.
  const std::string& gathered() const { return gathered_; }

 private:
  MSComm& comm_;
  std::string loop_;
  std::string gathered_;
  int owed_ = 0;
  int stale_ = 0;
};

}  // namespace qv
