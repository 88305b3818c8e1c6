#pragma once
// Simulated serial devices for the headless host. A device reacts synchronously
// to the bytes written to its port; wire time moves the virtual clock, so a reply
// is readable right after the frame that caused it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv::test {

class TestHost;
class SimLink;

// The device's side of an open port.
class SimLine {
 public:
  explicit SimLine(SimLink* link, TestHost* host) : link_(link), host_(host) {}
  // Bytes that the program can read from now on.
  void send(const std::string& bytes);
  // Bytes that arrive after a delay on their way (lost if the port is closed
  // meanwhile); what is sent after them waits behind them.
  void sendAfter(std::int64_t us, const std::string& bytes);
  // Bytes the device sends once a wait of its own is over (writing the tag); what it
  // sends meanwhile goes ahead of them. While the port is closed they wait in the
  // line for it to open again, or are lost, as the host's line mode says.
  void sendWhenDone(std::int64_t us, const std::string& bytes);
  std::int64_t now() const;

 private:
  SimLink* link_;
  TestHost* host_;
};

// Whether a frame's bytes sum to 0 modulo 256 and it ends in a carriage return.
bool frameIsValid(const std::string& frame);

class SimDevice {
 public:
  virtual ~SimDevice() = default;
  // Called for each write of the program, with the bytes of that write.
  virtual void received(SimLine& line, const std::string& bytes) = 0;
  // Called when bytes this device sent become readable on the program's side of the
  // port (bytes sent to a port closed meanwhile never are).
  virtual void delivered(const std::string& /*bytes*/) {}
  // Every byte the program ever sent to this device, in order.
  std::string allBytes;
  int opens = 0;
};

// A device that never answers.
class SilentDevice : public SimDevice {
 public:
  void received(SimLine&, const std::string&) override {}
};

// Answers the identify query and/or the modem query with fixed replies.
// Covers the programmer ("PROG"), the data collector ("VEXO"), a modem ("OK"),
// garbage, and late replies.
class ResponderDevice : public SimDevice {
 public:
  std::string identifyReply;        // sent when an 11-byte identify query has arrived
  std::int64_t identifyDelayUs = 0; // 0: at once
  std::string modemReply;           // sent when the modem query has arrived
  void received(SimLine& line, const std::string& bytes) override;

 private:
  std::string pending_;
};

// The Pellicor tag writer. It takes one tag at a time: from its acknowledgement of a
// frame until its report on that frame leaves it, a frame that arrives is neither
// acknowledged nor written. It acknowledges within the time the writer's rule gives
// (kWriterAcknowledgesWithinUs, editors/write/writer_link.h).
class PellicorDevice : public SimDevice {
 public:
  std::string identifyReply = "PELLICOR WRIT V2";
  // Acknowledges with "Got It Rux" when this many frames have arrived since the last acknowledgement.
  int framesPerAck = 1;
  // After each acknowledgement, the next outcome in this list is sent after outcomeDelayUs
  // ("Written It", "No Write"); when the list runs out, "Written It".
  std::vector<std::string> outcomes;
  std::int64_t outcomeDelayUs = 500'000;
  bool silent = false;           // receives and records, never answers
  std::string garbage;           // when set, sent in place of every acknowledgement
  std::string ack = "Got It Rux";
  // 0: the acknowledgement is there right after the frame; at most the writer's
  // acknowledgement time.
  std::int64_t ackDelayUs = 0;
  int ackRepeats = 1;            // the acknowledgement goes out this many times for each frame it answers
  // The outcome leaves in one piece with its acknowledgement, after joinedWith
  // ("\r\n"), instead of outcomeDelayUs later.
  bool joinOutcome = false;
  std::string joinedWith;
  // What leaves at the acknowledgement goes out as its first splitAckAt bytes, then
  // the rest splitGapUs later; 0: in one piece.
  std::size_t splitAckAt = 0;
  std::int64_t splitGapUs = 1000;
  bool validate = false;         // acknowledge only frames that sum to 0 and end in a carriage return

  // Every complete frame received (86 bytes each), byte for byte.
  std::vector<std::string> frames;
  // The frames acknowledged, each written onto the next tag; by index into frames.
  std::vector<std::size_t> acknowledged;
  // How many outcomes of the list the acknowledgements so far have taken: the next
  // acknowledgement takes outcomes[outcomesTaken()], when the list goes that far.
  std::size_t outcomesTaken() const { return nextOutcome_; }
  // Whether the writer holds a frame now (its report not sent yet).
  bool holdsFrame(std::int64_t nowUs) const { return nowUs < busyUntilUs_; }
  int identifyQueries = 0;

  void received(SimLine& line, const std::string& bytes) override;

 private:
  std::string pending_;
  int sinceAck_ = 0;
  size_t nextOutcome_ = 0;
  std::int64_t busyUntilUs_ = 0;
};

}  // namespace qv::test
