#include "editors/dilution_delay_rules.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/number.h"
#include "platform/runtime.h"

namespace qv {

namespace {

std::optional<double> numberIn(const std::string& text) {
  if (!IsNumeric(text)) return std::nullopt;
  return Val(text);
}

void show(const FieldMessage& m) { MsgBox(std::string(m.text), vbOKOnly, std::string(m.title)); }

bool pastLast(double minutes, double seconds, double lastMinute, double lastSecond) {
  return minutes >= lastMinute && seconds > lastSecond;
}

void applyMinuteRule(const BatchColumn& column, TextBox& box, const DelayMinuteRule& rule) {
  const std::optional<double> minutes = numberIn(box.Text());
  const std::optional<double> seconds = numberIn(column.text(rule.seconds));
  if (!minutes) {
    show(rule.notNumber);
  } else if (seconds && pastLast(*minutes, *seconds, rule.lastMinute, rule.lastSecond)) {
    show(rule.pastLast);
  } else {
    return;
  }
  box.setText("0");
  box.SetFocus();
}

void applySecondRule(const BatchColumn& column, TextBox& box, const DelaySecondRule& rule) {
  auto refuse = [&box](const FieldMessage& m) {
    show(m);
    box.SetFocus();
  };
  const std::optional<double> value = numberIn(box.Text());
  if (!value) return refuse(rule.refused);
  if (*value > 59) return refuse(rule.tooGreat);
  const std::optional<double> minutes = numberIn(column.text(rule.minutes));
  if (*value < 0 || (minutes && pastLast(*minutes, *value, rule.lastMinute, rule.lastSecond)))
    return refuse(rule.refused);
  if (*value != std::round(*value)) return refuse(rule.refused);

  double whole = *value;
  if (static_cast<long long>(whole) % rule.step != 0) {
    show(rule.offStep);
    box.setText("00");
    whole = 0;
    // Unlike the drip-out pair, the correction leaves the user in the seconds.
    box.SetFocus();
  }
  box.setText(Format(whole, "00"));
}

}  // namespace

void focusDelayBox(const BatchColumn& column, Label& prompt, const DelayBoxRow& row) {
  TextBox& box = column.box(row.box);
  prompt.setCaption(row.hint);
  box.setSelStart(0);
  box.setSelLength(static_cast<int>(box.Text().size()));
}

void applyDelayRule(const BatchColumn& column, const DelayBoxRow& row) {
  TextBox& box = column.box(row.box);
  if (const auto* minute = std::get_if<DelayMinuteRule>(&row.rule))
    applyMinuteRule(column, box, *minute);
  else
    applySecondRule(column, box, std::get<DelaySecondRule>(row.rule));
}

void bindDelayRules(BatchColumn& column, Label& prompt, std::span<const DelayBoxRow> rows) {
  for (const DelayBoxRow& row : rows) {
    TextBox& box = column.box(row.box);
    const BatchColumn* c = &column;
    Label* p = &prompt;
    const DelayBoxRow* r = &row;
    box.onGotFocus = [c, p, r] { focusDelayBox(*c, *p, *r); };
    box.onLostFocus = [c, r] { applyDelayRule(*c, *r); };
  }
}

}  // namespace qv
