#pragma once
// The pieces of talking to the Pellicor that every writer shares, the ad-card
// sequence as much as the recipe and settings writes: setting up and opening the
// port, the port-number file, one pass of a send loop, and reading the replies.
// The port belongs to the window whose press writes, for as long as the press lives.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/comm.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace qv {

inline constexpr std::string_view kWriterSettings = "9600,N,8,1";
inline constexpr int kWriterOutBufferSize = 16;

inline constexpr std::string_view kReplyAcknowledged = "Got It Rux";
inline constexpr std::string_view kReplyWritten = "Written It";
inline constexpr std::string_view kReplyNotWritten = "No Write";

// Told instead of sending while the writer still holds a frame: the user either
// gives the writer the tag it waits for or lets that write end.
inline constexpr std::string_view kWriterStillWriting =
    "A Funnel or Card Is Still Being Written\rPlace It On The Pellicor, or Wait Until That Write Ends, Then Write "
    "Again";

// The writer takes one tag at a time. From its acknowledgement of a frame until its
// report on the tag, it holds that frame and writes it onto the next tag it is
// given; nothing the program can send takes it back, and it acknowledges no other
// frame meanwhile. So while it holds a frame (acknowledged, its report not come, the
// budget of the press that sent it not run out), whichever window sent it and
// whether or not that press is still on screen, no press sends: it is refused before
// it asks anything, and it ends nothing. A report that never reaches the program
// (lost on a closed port, garbled) holds the writer until that budget runs out.
//
// The writer acknowledges a frame it takes within kWriterAcknowledgesWithinUs of
// it, a few frame times (an 86-byte frame is about 90 ms on the line), so the frame
// a send loop sends last may be taken after the loop has read its last reply. A
// loop that gives up therefore reads the line for that long after its last frame;
// a frame acknowledged then is held as well, for a whole budget from its
// acknowledgement, though its press is over; so is one taken with less of its
// press's budget left than that time. Its press times out all the same, but its
// window keeps the port open and hears the writer's report on that frame: the
// report ends the hold at once, and "Written It" is the window's word on the tag.
// The port goes back with the report, when the hold runs out (the window's timer
// sees to it), or when anything else ends the window's press.
inline constexpr std::int64_t kWriterAcknowledgesWithinUs = 500'000;
bool writerHoldsFrame();

class ReplyReader;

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

// The window's own controls that a write works through.
struct WriterControls {
  Form& window;
  MSComm& comm;
  Timer& timer;
  ProgressBar& progress;
  Label& status;
};

// What a window's press takes from the moment it opens the port: the port, file
// number 2 named after it, the timer that counts the budget, and the status line
// and bar that show the write going on. There is one tag writer and one line to
// it: a press holds them only while it lives, and whatever ends the press gives
// them all back at once, so that no other window finds the port taken and no
// window goes on showing a write that is over.
class WriterHold {
 public:
  explicit WriterHold(WriterControls controls) : c_(controls) {}
  ~WriterHold();
  WriterHold(const WriterHold&) = delete;
  WriterHold& operator=(const WriterHold&) = delete;

  enum class Taken { Yes, PressOver, PortFailed };
  // For the window's press pending now: file number 2 and the port numbered `port`
  // (kept as they are when the press holds them already), after every other
  // window's press gave back its own. Nothing is taken for a press that is over, or
  // when the port cannot be opened. The writer holds no frame then: see take().
  Taken take(int port);
  bool held() const { return held_; }
  // The press sends again on a fresh port ("No Write"): the port and file number 2
  // close, the press still holds the rest.
  void closeLine();
  // The write ends with a word of its own on the window (its report, a position
  // written): the port, the timer and file number 2 go back, the status line and
  // the bar stay as the write left them.
  void giveBack();
  // Any other end of the press (a time-out, given up, whatever else ended it): the
  // window no longer shows the write either.
  void giveBackAndClear();
  // The press timed out, its time-out to be told: it is over, and the window no
  // longer shows its write. A frame of it that the writer holds past the press is
  // still heard: the port and the timer stay with the window, which waits for the
  // writer's report under PendingWrite::hearsHeldFrame; everything else goes back.
  void endTimedOut(ReplyReader& replies);

 private:

  WriterControls c_;
  bool held_ = false;
  std::uint64_t press_ = 0;  // the press it was taken for
};

// The device's replies as a real line brings them: a reply may come in pieces,
// several may come in one read, line ends may stand between them, an
// acknowledgement may come again, and a report may come late, after its press is
// over, on whichever window holds the port then. A report counts only after the
// acknowledgement of the press it would answer, and the first one to come after it
// is that press's; since the writer takes one tag at a time, an acknowledgement
// also shows that every earlier frame is done. Each writing window reads through
// one reader, in its send loop and in its receive event.
class ReplyReader {
 public:
  ReplyReader(MSComm& comm, Form& window) : comm_(comm), window_(window) {}

  // Forgets the text read: a send begins, or its report was acted on.
  void clear();

  // Right after each frame of the send loop: true once what the loop has read in this
  // write begins (behind line ends) with the whole acknowledgement. A report in front
  // of it answers an earlier frame and is passed over. What came after the
  // acknowledgement goes back to the port, so that the receive event finds the
  // report. Text that can no longer become the acknowledgement gives way to the next
  // read. The writer now holds the window's frame until its report, or until the
  // press's `budget` of steps of `timer` has run out.
  bool acknowledged(std::int16_t budget, const Timer& timer);
  // What the loop has read and kept so far.
  const std::string& sinceFirstFrame() const { return loop_; }

  // The send loop gives up: its press is about to time out. Unless the loop's own
  // last read found the acknowledgement (`acknowledgedAlready`), the line is read,
  // with nothing else let run, until kWriterAcknowledgesWithinUs after the last
  // frame. A frame of the press the writer has taken is then held past the press,
  // for a whole `budget` of steps of `timer` from its acknowledgement or until its
  // report reaches the program: the press's time-out does not let go of it, and its
  // window goes on hearing that report (WriterHold::endTimedOut).
  void loopGivesUp(bool acknowledgedAlready, std::int16_t budget, const Timer& timer);

  // In the receive event: what arrived joins what was gathered; line ends and
  // acknowledgements in front of the report are passed over. A report counts
  // (Written, NotWritten) only while the writer holds a frame and this window's
  // press has a frame out or hears one held past it, which makes the frame held
  // that press's; any other report is read and passed over (None).
  FinalReply report();

  // Right after the port opens for a send: what the line already holds (replies the
  // device sent while no port was open) answers frames sent before, and is passed
  // over as the receive event would pass it over.
  void passOverWaiting();

  // The window's press is over by its own report or its time-out: a frame of it the
  // writer may still hold is waited for no more, unless the writer took it with less
  // of the budget left than its time to acknowledge (see kWriterAcknowledgesWithinUs).
  void releaseWriter();
  // Text received and not recognised yet.
  const std::string& gathered() const { return gathered_; }

 private:
  MSComm& comm_;
  Form& window_;
  std::string loop_;
  std::string gathered_;
};

}  // namespace qv
