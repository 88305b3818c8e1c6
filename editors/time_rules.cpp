#include "editors/time_rules.h"

#include <cmath>
#include <optional>
#include <string>

#include "editors/batch_column.h"
#include "platform/error.h"
#include "platform/number.h"
#include "platform/runtime.h"

namespace qv {

namespace {

using R = BatchRole;

// The boxes of one time pair, and the display box that lies over it.
struct TimePairBoxes {
  R minutes;
  R seconds;
  std::optional<R> display;
};

constexpr TimePairBoxes kTimePairs[] = {
    {R::PulseFirstOnMin, R::PulseFirstOnSec, R::PulseFirstOnDisplay},
    {R::PulseOffMin, R::PulseOffSec, R::PulseOffDisplay},
    {R::PulseLastOnMin, R::PulseLastOnSec, R::PulseLastOnDisplay},
    {R::BrewMin, R::BrewSec, R::EasyPulseDisplay},
    {R::PreOnMin, R::PreOnSec, R::PreOnDisplay},
    {R::PreOffMin, R::PreOffSec, R::PreOffDisplay},
    {R::DripMin, R::DripSec, std::nullopt},
};

const TimePairBoxes& pairOf(R box) {
  for (const TimePairBoxes& p : kTimePairs)
    if (p.minutes == box || p.seconds == box) return p;
  throw Error(kErrInvalidProcedureCall);
}

std::optional<double> numberIn(const std::string& text) { return fieldNumber(text); }

// At the largest minute the seconds become "00"; where a fraction of a minute is
// possible, so they do whenever the pair would pass largest:00. A partner box that
// holds no number (a refused entry waiting for its correction) caps nothing.
bool pastLargest(double minutes, double seconds, const TimePairLimits& limits) {
  if (limits.atLargest != LargestMinute::SecondsBecomeZero || seconds == 0) return false;
  if (minutes == limits.largestMinute) return true;
  return limits.holdWithinLargest && minutes * 60 + seconds > limits.largestMinute * 60;
}

// Seconds of 1 to 4 that the minutes add no whole second to: the floor looks at
// the time the pair comes to, so 0.005 (0.3 s) and 03 is as short as 0 and 03.
bool belowFloor(double minutes, double seconds) {
  return seconds > 0 && minutes >= 0 && minutes < 1 && CLng(minutes * 60 + seconds) < 5;
}

void offTest(const BatchColumn& column, const TimePairBoxes& pair, const TimePairLimits& limits) {
  if (limits.offAtZero && pair.display && column.text(pair.minutes) == "0" && column.text(pair.seconds) == "00")
    column.box(*pair.display).setVisible(true);
}

}  // namespace

void MinuteRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  const TimePairBoxes& pair = pairOf(e.row.box.role);
  TextBox& seconds = e.column->box(pair.seconds);
  const std::optional<double> value = numberIn(e.box.Text());
  if (!value || *value < 0 || *value > pair_.largestMinute) e.refuse(value ? m.outOfRange : m.notNumber);
  const std::optional<double> minutesNow = numberIn(e.box.Text());
  const std::optional<double> secondsNow = numberIn(seconds.Text());
  if (minutesNow && secondsNow && pastLargest(*minutesNow, *secondsNow, pair_)) seconds.setText("00");
  offTest(*e.column, pair, pair_);
}

void SecondRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  const TimePairBoxes& pair = pairOf(e.row.box.role);
  TextBox& minutes = e.column->box(pair.minutes);
  const std::optional<double> value = numberIn(e.box.Text());
  if (!value) return e.refuse(m.notNumber);
  if (*value > seconds_.greatest) return e.refuse(m.tooGreat);
  if (*value < 0 || *value > seconds_.rangeTop) return e.refuse(m.outOfRange);
  if (*value != std::round(*value)) return e.refuse(m.notWhole);

  double whole = std::round(*value);
  if (seconds_.bareFirst) e.box.setText(NumText(static_cast<long long>(whole)));

  if (seconds_.step > 1 && static_cast<long long>(whole) % seconds_.step != 0) {
    e.tell(m.notStep);
    e.box.setText("00");
    whole = 0;
    minutes.SetFocus();
  }

  const std::optional<double> minutesNow = numberIn(minutes.Text());
  if (!seconds_.floorText.empty() && minutesNow && belowFloor(*minutesNow, whole)) {
    e.tell(m.belowFloor);
    e.box.setText(seconds_.floorText);
    whole = Val(seconds_.floorText);
    minutes.SetFocus();
  }

  if (minutesNow && pastLargest(*minutesNow, whole, pair_)) whole = 0;
  e.box.setText(Format(whole, "00"));
  offTest(*e.column, pair, pair_);
}

}  // namespace qv
