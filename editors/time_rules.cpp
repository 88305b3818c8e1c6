#include "editors/time_rules.h"

#include <cmath>
#include <string>

#include "platform/error.h"
#include "platform/number.h"
#include "platform/runtime.h"

namespace qv {

namespace {

// A box's text as a number; nothing when it is none (or past any sensible range).
std::optional<double> numberIn(const std::string& text) {
  if (!IsNumeric(text)) return std::nullopt;
  try {
    return Val(text);
  } catch (const Error&) {
    return std::nullopt;
  }
}

void show(const TimeMessage& m) { MsgBox(std::string(m.text), vbOKOnly, std::string(m.title)); }

// At the largest minute the seconds become "00"; where a fraction of a minute is
// possible, so they do whenever the pair would pass largest:00. A partner box that
// holds no number (a refused entry waiting for its correction) caps nothing.
bool pastLargest(double minutes, double seconds, double largest, LargestMinute atLargest, bool holdWithinLargest) {
  if (atLargest != LargestMinute::SecondsBecomeZero || seconds == 0) return false;
  if (minutes == largest) return true;
  return holdWithinLargest && minutes * 60 + seconds > largest * 60;
}

// A pair left reading "0" and "00" is off: its display box lies over it again.
void offTest(const BatchColumn& column, const TextBox& minutes, const TextBox& seconds,
             const std::optional<BatchRole>& display) {
  if (display && minutes.Text() == "0" && seconds.Text() == "00") column.box(*display).setVisible(true);
}

void applyMinuteRule(const BatchColumn& column, TextBox& box, const MinuteRule& rule) {
  TextBox& seconds = column.box(rule.seconds);
  const std::optional<double> value = numberIn(box.Text());
  if (!value || *value < 0 || *value > rule.largest) {
    show(value ? rule.outOfRange : rule.notNumber);
    box.setText("0");
    box.SetFocus();
  }
  const std::optional<double> m = numberIn(box.Text());
  const std::optional<double> s = numberIn(seconds.Text());
  if (m && s && pastLargest(*m, *s, rule.largest, rule.atLargest, rule.holdWithinLargest)) seconds.setText("00");
  offTest(column, box, seconds, rule.display);
}

void applySecondRule(const BatchColumn& column, TextBox& box, const SecondRule& rule) {
  TextBox& minutes = column.box(rule.minutes);
  const std::optional<double> value = numberIn(box.Text());
  auto refuse = [&box](const TimeMessage& m) {
    show(m);
    box.SetFocus();
  };
  if (!value) return refuse(rule.refused);
  if (*value > rule.greatest) return refuse(rule.tooGreat);
  if (*value < 0 || *value > rule.rangeTop) return refuse(rule.refused);
  if (*value != std::round(*value)) return refuse(rule.refused);

  double whole = std::round(*value);
  if (rule.bareFirst) box.setText(NumText(static_cast<long long>(whole)));

  if (rule.step > 1 && static_cast<long long>(whole) % rule.step != 0) {
    show(rule.offStep);
    box.setText("00");
    whole = 0;
    column.box(rule.stepFocus).SetFocus();
  }

  const std::optional<double> m = numberIn(minutes.Text());
  if (!rule.floorText.empty() && m && *m == 0 && whole > 0 && whole < 5) {
    show(rule.floor);
    box.setText(rule.floorText);
    whole = Val(rule.floorText);
    minutes.SetFocus();
  }

  if (m && pastLargest(*m, whole, rule.largestMinute, rule.atLargest, rule.holdWithinLargest)) whole = 0;
  box.setText(Format(whole, "00"));
  offTest(column, minutes, box, rule.display);
}

}  // namespace

void focusTimeBox(const BatchColumn& column, Label& prompt, const TimeBoxRow& row) {
  TextBox& box = column.box(row.box);
  prompt.setCaption(row.hint);
  box.setSelStart(0);
  box.setSelLength(row.selectFirstCharOnly ? 1 : static_cast<int>(box.Text().size()));
}

void applyTimeRule(const BatchColumn& column, const TimeBoxRow& row) {
  TextBox& box = column.box(row.box);
  if (const auto* minute = std::get_if<MinuteRule>(&row.rule))
    applyMinuteRule(column, box, *minute);
  else
    applySecondRule(column, box, std::get<SecondRule>(row.rule));
}

void bindTimeRules(BatchColumn& column, Label& prompt, std::span<const TimeBoxRow> rows) {
  for (const TimeBoxRow& row : rows) {
    TextBox& box = column.box(row.box);
    const BatchColumn* c = &column;
    Label* p = &prompt;
    const TimeBoxRow* r = &row;
    box.onGotFocus = [c, p, r] { focusTimeBox(*c, *p, *r); };
    box.onLostFocus = [c, r] { applyTimeRule(*c, *r); };
  }
}

}  // namespace qv
