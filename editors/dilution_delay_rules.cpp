/*
 * Checks the two boxes of a dilution delay as the focus leaves them. Each rule reads its partner
 * box to judge the pair as one time, yet writes only to its own, and a partner holding no number
 * refuses nothing.
 */
#include "editors/dilution_delay_rules.h"

#include <cmath>
#include <optional>
#include <string>

#include "editors/batch_column.h"
#include "platform/number.h"
#include "platform/runtime.h"

namespace qv {

namespace {

std::optional<double> numberIn(const std::string& text) { return fieldNumber(text); }

// With limits of 9 and 55, 9:55 is not past the last time and 9:56 is; 8:59 is not, since the
// seconds count only from the last minute on.
bool pastLast(double minutes, double seconds, const DelayLimits& limits) {
  return minutes >= limits.lastMinute && seconds > limits.lastSecond;
}

}  // namespace

void DelayMinuteRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  const std::optional<double> minutes = numberIn(e.box.Text());
  const std::optional<double> seconds = numberIn(e.column->text(BatchRole::DilutionDelaySec));
  if (!minutes) return e.refuse(m.notNumber);
  // A minute past the last one is past the last time whatever the seconds read.
  if (*minutes < 0 || *minutes > limits_.lastMinute || (seconds && pastLast(*minutes, *seconds, limits_)))
    e.refuse(m.outOfRange);
}

void DelaySecondRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  const std::optional<double> value = numberIn(e.box.Text());
  if (!value) return e.refuse(m.notNumber);
  if (*value > 59) return e.refuse(m.tooGreat);
  const std::optional<double> minutes = numberIn(e.column->text(BatchRole::DilutionDelayMin));
  if (*value < 0 || (minutes && pastLast(*minutes, *value, limits_))) return e.refuse(m.outOfRange);
  if (*value != std::round(*value)) return e.refuse(m.notWhole);

  double whole = *value;
  // The checks above leave a whole number from 0 to 59, so the cast loses nothing: 12 % 5 is 2 and
  // becomes "00", while 5 passes and is written "05".
  if (static_cast<long long>(whole) % step_ != 0) {
    // Unlike the drip-out pair, the correction leaves the user in the seconds.
    e.tell(m.notStep);
    e.box.setText("00");
    whole = 0;
    e.box.SetFocus();
  }
  e.box.setText(Format(whole, "00"));
}

}  // namespace qv
