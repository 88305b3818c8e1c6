#include "editors/field_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editors/batch_column.h"
#include "editors/recipe_editor.h"
#include "platform/error.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

bool isWhole(double v) { return v == RoundHalfEven(v); }

// `value` to tenths, an exact half to the even tenth. A plain decimal text is
// rounded on its digits, where 2.45 is exactly halfway (as a double it lies just
// above); other forms of number go by the double.
double tenthsHalfEven(std::string_view text, double value) {
  std::string digits(Trim(std::string(text)));
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.erase(0, 1);
  }
  const std::size_t point = digits.find('.');
  const std::string whole = digits.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  const bool plain = !digits.empty() && whole.size() <= 9 &&
                     digits.find_first_not_of("0123456789.") == std::string::npos &&
                     fraction.find('.') == std::string::npos;
  if (!plain) return RoundHalfEven(value * 10) / 10;
  long long tenths = (whole.empty() ? 0 : std::stoll(whole)) * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
  const std::string rest = fraction.size() > 1 ? fraction.substr(1) : "";
  const std::size_t firstNonZero = rest.find_first_not_of('0');
  if (firstNonZero != std::string::npos) {
    if (rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos))
      ++tenths;
    else if (rest[0] == '5' && tenths % 2 != 0)
      ++tenths;
  }
  const double rounded = static_cast<double>(tenths) / 10;
  return negative ? -rounded : rounded;
}

// Adding 0 turns a typed "-0" into 0.
std::string wholeText(double v) { return Format(v + 0.0, "0"); }

}  // namespace

void FieldEvent::tell(const FieldMessage& message) const {
  MsgBox(std::string(message.text), vbOKOnly, std::string(message.title));
}

void FieldEvent::refuse(const FieldMessage& message) const {
  tell(message);
  if (row.refusedText) box.setText(*row.refusedText);
  TextBox& target = row.refocus && column ? column->box(*row.refocus) : box;
  // A locked box refusing what it holds (a loaded number the rule does not allow)
  // would otherwise hold the user there for ever.
  if (target.Locked()) return;
  target.SetFocus();
}

void FieldRule::gotFocus(const FieldEvent& /*event*/) const {}

CaptureCheck FieldRule::captureCheck(std::string_view text) const {
  const std::optional<double> value = fieldNumber(text);
  if (!value) return CaptureCheck::NotNumber;
  return std::fabs(*value) > largest() ? CaptureCheck::PastRange : CaptureCheck::Readable;
}

std::optional<double> fieldNumber(std::string_view text) { return NumberIn(text); }

std::optional<float> typedVolume(std::string_view text) {
  try {
    const float volume = CSng(Val(text));
    CSng(static_cast<double>(volume) * 33.81402 * 2);
    return volume;
  } catch (const Error&) {
    return std::nullopt;
  }
}

// ------------------------------------------------------------------ number and name

bool RecipeNumberRule::holdsNoName(const FieldEvent& e) const {
  switch (noName_) {
    case NoNameNumber::EditorHoldsOne:
      // Only a no-name recipe of this editor keeps its number 0; a no-name name left
      // in the staging record by another recipe does not lift the range.
      return e.editor.holdsNoNameRecipe();
    case NoNameNumber::StagedName: {
      const std::string& staged = modPellicor().RecipeName;
      return staged == kNoNameLeft.staged || staged == kNoNameRight.staged;
    }
  }
  return false;
}

void RecipeNumberRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  const std::optional<double> number = fieldNumber(e.box.Text());
  if (!number) return e.refuse(m.notNumber);
  const double value = *number;
  // Not even a no-name recipe keeps a number past any range.
  if (!std::isfinite(value) || (!holdsNoName(e) && (value < low_ || value > high_))) return e.refuse(m.outOfRange);
  if (!isWhole(value)) return e.refuse(m.notWhole);
  e.box.setText(wholeText(value));
  e.box.setText(Format(value, e.editor.profile().numberPattern));
}

namespace {

bool readsOneOf(const std::string& text, std::span<const std::string_view> texts) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

void RecipeNameRule::gotFocus(const FieldEvent& e) const {
  if (!lockingNames_.empty()) {
    const bool fixed = readsOneOf(e.box.Text(), lockingNames_);
    if (fixed) e.editor.lblPrompt.setCaption("");
    e.box.setLocked(fixed);
  }
  // The hint stays as the name's own test left it.
  if (followsNumberLock_ && e.editor.txtNum.Locked()) e.box.setLocked(true);
  // The LOCK box is the window's own: the letter another window left (a dedicated-
  // funnel layout, the ad editor) never ticks or clears it; the record takes it back.
  modPellicor().LockLetter = e.editor.Check1.Value() == 1 ? kLockLetter : std::string_view(" ");
}

void LockingNumberRule::gotFocus(const FieldEvent& e) const {
  const bool fixed = readsOneOf(e.box.Text(), lockingNumbers_);
  if (fixed) e.editor.lblPrompt.setCaption("");
  e.box.setLocked(fixed);
}

void LockingNumberRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  auto refuse = [&e](const FieldMessage& message) {
    e.tell(message);
    e.box.SetFocus();
    e.box.setText("");
  };
  const std::optional<double> number = fieldNumber(e.box.Text());
  if (!number) return refuse(m.notNumber);
  const double value = *number;
  const std::string& staged = modPellicor().RecipeName;
  const bool noName = staged == kNoNameLeft.staged || staged == kNoNameRight.staged;
  if (!noName && e.editor.Tag() == rangeWord_ && (value < low_ || value > high_)) return refuse(m.outOfRange);
  if (!isWhole(value)) return refuse(m.notWhole);
  // A number held as a 16-bit integer; past it (exponent form) is out of any range.
  if (value < -32768 || value > 32767) return refuse(m.outOfRange);
  e.box.setText(wholeText(value));
  e.box.setText(Format(value, e.editor.profile().numberPattern));
}

void RecipeNameRule::lostFocus(const FieldEvent& e) const {
  if (!e.box.Text().empty()) {
    e.editor.cmdSave.setEnabled(true);
    e.editor.cmdWrite.setEnabled(true);
    e.editor.cmdPrint.setEnabled(true);
  }
  e.box.setText(UCase(e.box.Text()));
}

// ------------------------------------------------------------------ volumes

float litersFromOunces(float ounces) { return ounces * 0.02957f; }

float nearestHalfOunce(float liters) {
  const float ounces = liters * 33.81402f;
  return static_cast<float>(RoundHalfEven(static_cast<double>(ounces) * 2) / 2);
}

std::string litersTextFromOunces(float ounces) { return Format(litersFromOunces(ounces), "#.00"); }

std::string ouncesTextFromLiters(float liters) { return Format(nearestHalfOunce(liters), "###.0"); }

void VolumeRule::gotFocus(const FieldEvent& e) const {
  // The box remembers whether it was off when the user came to it.
  e.box.setTag(e.box.Text() == kOffText ? std::string(kOffText) : std::string());
}

CaptureCheck VolumeRule::captureCheck(std::string_view text) const {
  return text == kOffText ? CaptureCheck::Readable : FieldRule::captureCheck(text);
}

void VolumeRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  BatchColumn& column = *e.column;
  const std::string text = e.box.Text();

  // A number too large to convert changes neither; the checks below refuse it.
  const std::optional<float> single = typedVolume(text);
  const float typed = single.value_or(0.0f);
  if (single && staging_ != Staging::None) {
    BatchFields staged = modPellicor().batch(static_cast<BatchSlot>(e.row.box.column));
    if (unit_ == Unit::Ounces) {
      staged.Ounces = typed;
      staged.Liters = litersFromOunces(typed);
    } else {
      staged.Liters = typed;
      staged.Ounces = nearestHalfOunce(typed) * (staging_ == Staging::HalfOunceCount ? 2 : 1);
    }
  }
  if (single) {
    if (unit_ == Unit::Ounces)
      column.box(BatchRole::VolumeLiters).setText(litersTextFromOunces(typed));
    else
      column.box(BatchRole::VolumeOunces).setText(ouncesTextFromLiters(typed));
  }
  if (text == kOffText) return;

  // A value typed in place of "OFF" brings the column back before the checks,
  // which may refuse it or switch the column off again.
  if (e.box.Tag() == kOffText)
    column.show();
  else
    e.box.setTag("");

  const std::optional<double> number = fieldNumber(text);
  if (!number) return e.refuse(m.notNumber);
  const double value = *number;
  if (value < floor_) {
    e.box.setText(kOffText);
    column.hide();
    return;
  }
  if (value > ceiling_) return e.refuse(m.outOfRange);
  if (halfSteps_ && !isWhole(value * 2)) return e.refuse(m.notStep);
}

// ------------------------------------------------------------------ bypass, clean-out, gate

void WholeNumberRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  const std::optional<double> number = fieldNumber(e.box.Text());
  if (!number) return e.refuse(m.notNumber);
  const double value = *number;
  if (value < low_ || value > high_) return e.refuse(m.outOfRange);
  if (!isWhole(value)) return e.refuse(m.notWhole);
  e.box.setText(wholeText(value));
}

void TenthsRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  const std::string text = e.box.Text();
  const std::optional<double> number = fieldNumber(text);
  if (!number) return e.refuse(m.notNumber);
  const double value = *number;
  if (value < low_ || value > high_) return e.refuse(m.outOfRange);
  e.box.setText(NumText(tenthsHalfEven(text, value)));
}

}  // namespace qv
