#include "support/sequence_recorder.h"

#include <algorithm>
#include <utility>

#include "editors/write/writer_link.h"
#include "support/test_host.h"

namespace qv::test::seq {

namespace {

constexpr std::size_t kQueryLength = 11;
constexpr std::size_t kFrameLength = 86;
constexpr const char* kIdentity = "PELLICOR WRIT V2";
constexpr std::int64_t kReportAfterUs = 500'000;

}  // namespace

const char* moodName(Mood mood) {
  switch (mood) {
    case Mood::Normal: return "normal";
    case Mood::LateReport: return "late report";
    case Mood::LateAck: return "late acknowledgement";
    case Mood::NoWriteOnce: return "No Write once";
    case Mood::NoWriteLate: return "No Write late";
    case Mood::Silent: return "silent";
    case Mood::ReportLost: return "report lost";
    case Mood::ReportGarbled: return "report garbled";
  }
  return "?";
}

DeviceMood randomMood(std::mt19937_64& rng) {
  // Mostly an ordinary writer, so that sequences get far enough to meet the others.
  static constexpr Mood kMoods[] = {Mood::Normal,      Mood::Normal,      Mood::Normal,      Mood::Normal,
                                    Mood::LateReport,  Mood::LateAck,     Mood::NoWriteOnce, Mood::NoWriteLate,
                                    Mood::Silent,      Mood::ReportLost,  Mood::ReportGarbled};
  DeviceMood m;
  m.mood = kMoods[std::uniform_int_distribution<std::size_t>(0, std::size(kMoods) - 1)(rng)];
  if (m.mood == Mood::LateAck) {
    // As late as the writer's rule lets it acknowledge: now and then after the send
    // loop's last read.
    m.delayUs = std::uniform_int_distribution<std::int64_t>(50'000, kWriterAcknowledgesWithinUs)(rng);
    // Half the time the writer misses frames first, up to a whole send loop's.
    if (std::bernoulli_distribution(0.5)(rng)) m.framesMissed = std::uniform_int_distribution<int>(90, 101)(rng);
    // A quarter of them say "No Write" first and a quarter lose their first report,
    // without a draw of their own: the rest of the step, and every sequence's other
    // steps, stay as they were.
    static constexpr DeviceMood::FirstReport kFirstReports[] = {
        DeviceMood::FirstReport::NotWritten, DeviceMood::FirstReport::Lost, DeviceMood::FirstReport::Written,
        DeviceMood::FirstReport::Written};
    m.firstReport = kFirstReports[m.delayUs % 4];
  } else {
    // The writer reports once the user has placed the tag: now and then only after
    // the write's budget has run out.
    const bool pastBudget = std::bernoulli_distribution(0.4)(rng);
    m.delayUs = pastBudget ? std::uniform_int_distribution<std::int64_t>(15'000'000, 45'000'000)(rng)
                           : std::uniform_int_distribution<std::int64_t>(2'000'000, 15'000'000)(rng);
  }
  return m;
}

std::int64_t MoodyPellicor::reportAt(std::int64_t delayUs) {
  // The writer reports on one tag at a time: a report never overtakes the report of
  // a frame it received earlier.
  lastReportAt_ = std::max(host_.nowUs() + delayUs, lastReportAt_ + 1000);
  return lastReportAt_ - host_.nowUs();
}

void MoodyPellicor::reply(SimLine& line, std::int64_t delayUs, const std::string& text, int frame) {
  // Known before it is sent: an immediate reply becomes readable inside send().
  onItsWay_.push_back({host_.nowUs() + delayUs, order_++, frame, text});
  if (delayUs > 0)
    line.sendWhenDone(delayUs, text);
  else
    line.send(text);
}

void MoodyPellicor::received(SimLine& line, const std::string& bytes) {
  pending_ += bytes;
  for (;;) {
    if (pending_.empty()) return;
    if (pending_[0] != 'A') {
      pending_.erase(0, 1);
      continue;
    }
    if (pending_.size() < 2) return;
    if (static_cast<unsigned char>(pending_[1]) == 0x99) {
      if (pending_.size() < kQueryLength) return;
      pending_.erase(0, kQueryLength);
      reply(line, 0, kIdentity, -1);
      continue;
    }
    if (pending_.size() < kFrameLength) return;
    const int frame = recorder_.frame(pending_.substr(0, kFrameLength));
    pending_.erase(0, kFrameLength);
    // The writer handles one tag at a time: a frame that comes while it is still on
    // a tag (until its report) is neither acknowledged nor written.
    if (host_.nowUs() < lastReportAt_) continue;
    if (mood_.mood == Mood::LateAck && missed_ < mood_.framesMissed) {
      ++missed_;
      continue;
    }
    const bool first = std::exchange(firstOfStep_, false);
    switch (mood_.mood) {
      case Mood::Silent: break;
      case Mood::LateAck: {
        reply(line, mood_.delayUs, kAck, frame);
        const DeviceMood::FirstReport report = first ? mood_.firstReport : DeviceMood::FirstReport::Written;
        const std::int64_t at = reportAt(mood_.delayUs + kReportAfterUs);
        if (report != DeviceMood::FirstReport::Lost)
          reply(line, at, report == DeviceMood::FirstReport::NotWritten ? kNotWritten : kWritten, frame);
        break;
      }
      case Mood::LateReport:
        reply(line, 0, kAck, frame);
        reply(line, reportAt(mood_.delayUs), kWritten, frame);
        break;
      case Mood::NoWriteOnce:
      case Mood::NoWriteLate: {
        reply(line, 0, kAck, frame);
        const std::int64_t at = mood_.mood == Mood::NoWriteLate ? mood_.delayUs : kReportAfterUs;
        reply(line, reportAt(first ? at : kReportAfterUs), first ? kNotWritten : kWritten, frame);
        break;
      }
      case Mood::ReportLost:
        reply(line, 0, kAck, frame);
        reportAt(mood_.delayUs);
        break;
      case Mood::ReportGarbled:
        reply(line, 0, kAck, frame);
        reply(line, reportAt(mood_.delayUs), kGarbledReport, frame);
        break;
      case Mood::Normal:
        reply(line, 0, kAck, frame);
        reply(line, reportAt(kReportAfterUs), kWritten, frame);
        break;
    }
  }
}

// The link hands over what is due in order of time, several replies in one piece.
// What arrives now is the latest of the replies due by now; any earlier one still
// not come was sent while no port was open, on a line that lost it.
void MoodyPellicor::delivered(const std::string& bytes) {
  std::sort(onItsWay_.begin(), onItsWay_.end(),
            [](const OnItsWay& a, const OnItsWay& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  const std::int64_t now = host_.nowUs();
  std::size_t due = 0;
  while (due < onItsWay_.size() && onItsWay_[due].at <= now) ++due;
  std::size_t first = due;
  std::size_t rest = bytes.size();
  while (rest > 0 && first > 0) {
    const std::string& text = onItsWay_[first - 1].text;
    if (text.size() > rest || bytes.compare(rest - text.size(), text.size(), text) != 0) break;
    rest -= text.size();
    --first;
  }
  if (rest > 0) return;  // bytes sent by the test itself
  for (std::size_t i = first; i < due; ++i)
    if (onItsWay_[i].frame >= 0) recorder_.reply(onItsWay_[i].text, onItsWay_[i].frame);
  onItsWay_.erase(onItsWay_.begin(), onItsWay_.begin() + static_cast<std::ptrdiff_t>(due));
}

MsgResult RandomResponder::operator()(const MessageBoxRequest& request) {
  MsgResult answer = vbOK;
  if (request.buttons != MsgButtons::OK) {
    // LOCK questions mostly Yes, so that writes happen; every other question at even odds.
    const bool lockQuestion = request.text.find("LOCK") != std::string::npos;
    const double yes = lockQuestion ? 0.8 : 0.5;
    if (goOn_)
      answer = lockQuestion ? vbYes : vbNo;
    else
      answer = std::bernoulli_distribution(yes)(rng_) ? vbYes : vbNo;
  }
  const std::size_t box = recorder_.box(request, answer);
  // Now and then the user takes a while over a box, more often over a question
  // (never over one that opens while another is open): long enough at times for a
  // write's budget to run out.
  const double lingerOdds = request.buttons == MsgButtons::OK ? 0.05 : 0.35;
  const bool leftOpen = leaveOpen_ && request.buttons != MsgButtons::OK && open_ == 0;
  if (leftOpen) leaveOpen_ = false;
  if (!goOn_ && open_ == 0 && linger_ && (leftOpen || std::bernoulli_distribution(lingerOdds)(rng_))) {
    static constexpr std::int64_t kLingerUs[] = {1'000'000, 4'000'000, 12'000'000, 25'000'000, 25'000'000};
    const std::int64_t us = kLingerUs[std::uniform_int_distribution<std::size_t>(0, std::size(kLingerUs) - 1)(rng_)];
    ++open_;
    struct Closed {
      int& open;
      ~Closed() { --open; }
    } closed{open_};
    linger_(us);
  }
  recorder_.boxClosed(box);
  return answer;
}

}  // namespace qv::test::seq
