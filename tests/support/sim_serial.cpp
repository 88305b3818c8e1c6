/*
 * Parses the bytes a program writes to a simulated port and answers through the line. Both devices
 * gather input in a pending buffer, because a query or frame may come split over several writes or
 * joined with others, and loop until no complete message is left. One answers identify and modem
 * queries with fixed replies; the other also records 86-byte frames, acknowledges them and
 * schedules a report, with its busy time measured on the line's clock.
 */
#include "support/sim_serial.h"

namespace qv::test {

namespace {

constexpr size_t kQueryLength = 11;
constexpr size_t kFrameLength = 86;
const std::string kModemQuery = "ATQ0V1E0\r";

bool startsIdentify(const std::string& buf) {
  return buf.size() >= 2 && buf[0] == 'A' && static_cast<unsigned char>(buf[1]) == 0x99;
}

}  // namespace

// The bytes are summed unsigned, so F3 0D passes: 243 + 13 = 256. An empty frame fails.
bool frameIsValid(const std::string& frame) {
  unsigned sum = 0;
  for (unsigned char c : frame) sum += c;
  return !frame.empty() && frame.back() == '\r' && sum % 256 == 0;
}

void ResponderDevice::received(SimLine& line, const std::string& bytes) {
  pending_ += bytes;
  for (;;) {
    // Found anywhere in the buffer, and whatever stands before it is dropped with it.
    size_t modem = pending_.find(kModemQuery);
    if (modem != std::string::npos) {
      pending_.erase(0, modem + kModemQuery.size());
      if (!modemReply.empty()) line.send(modemReply);
      continue;
    }
    if (startsIdentify(pending_) && pending_.size() >= kQueryLength) {
      pending_.erase(0, kQueryLength);
      if (!identifyReply.empty()) {
        if (identifyDelayUs > 0)
          line.sendAfter(identifyDelayUs, identifyReply);
        else
          line.send(identifyReply);
      }
      continue;
    }
    if (!pending_.empty() && pending_[0] != 'A' && pending_[0] != '\r') {
      pending_.erase(0, 1);
      continue;
    }
    if (pending_.size() > 64) pending_.erase(0, 1);
    break;
  }
}

void PellicorDevice::received(SimLine& line, const std::string& bytes) {
  pending_ += bytes;
  for (;;) {
    if (pending_.empty()) return;
    if (pending_[0] != 'A') {
      pending_.erase(0, 1);
      continue;
    }
    if (pending_.size() < 2) return;
    if (startsIdentify(pending_)) {
      if (pending_.size() < kQueryLength) return;
      pending_.erase(0, kQueryLength);
      ++identifyQueries;
      if (!silent && !identifyReply.empty()) line.send(identifyReply);
      continue;
    }
    if (pending_.size() < kFrameLength) return;
    frames.push_back(pending_.substr(0, kFrameLength));
    pending_.erase(0, kFrameLength);
    if (silent || (validate && !frameIsValid(frames.back()))) continue;
    // A frame that comes while the writer is busy stays in frames but does not count towards
    // framesPerAck.
    if (holdsFrame(line.now())) continue;
    if (++sinceAck_ < framesPerAck) continue;
    sinceAck_ = 0;
    // Garbage takes no outcome from the list and leaves the writer free for the next frame.
    if (!garbage.empty()) {
      line.send(garbage);
      continue;
    }
    auto sendAt = [&](std::int64_t delayUs, const std::string& text) {
      if (delayUs > 0)
        line.sendWhenDone(delayUs, text);
      else
        line.send(text);
    };
    std::string outcome = nextOutcome_ < outcomes.size() ? outcomes[nextOutcome_++] : "Written It";
    std::string reply;
    for (int i = 0; i < ackRepeats; ++i) reply += ack;
    // Clearing the outcome keeps it from being sent twice and leaves the writer not busy.
    if (joinOutcome && !outcome.empty()) {
      reply += joinedWith + outcome;
      outcome.clear();
    }
    // With "Got It Rux" and splitAckAt 4, "Got " leaves first and "It Rux" follows.
    if (splitAckAt > 0 && splitAckAt < reply.size()) {
      sendAt(ackDelayUs, reply.substr(0, splitAckAt));
      line.sendWhenDone(ackDelayUs + splitGapUs, reply.substr(splitAckAt));
    } else {
      sendAt(ackDelayUs, reply);
    }
    if (!outcome.empty()) line.sendWhenDone(ackDelayUs + outcomeDelayUs, outcome);
    acknowledged.push_back(frames.size() - 1);
    // Until its report leaves, the writer is on this frame's tag.
    if (!outcome.empty()) busyUntilUs_ = line.now() + ackDelayUs + outcomeDelayUs;
  }
}

}  // namespace qv::test
