#include "editors/field_rules.h"

#include <string>

#include "editors/batch_column.h"
#include "editors/recipe_editor.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

bool isWhole(double v) { return v == RoundHalfEven(v); }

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
  target.SetFocus();
}

void FieldRule::gotFocus(const FieldEvent& /*event*/) const {}

// ------------------------------------------------------------------ number and name

void RecipeNumberRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  const std::string text = e.box.Text();
  if (!IsNumeric(text)) return e.refuse(m.notNumber);
  const double value = Val(text);
  // Only a no-name recipe of this editor keeps its number 0; a no-name name left
  // in the staging record by another recipe does not lift the range.
  if (!e.editor.holdsNoNameRecipe() && (value < low_ || value > high_)) return e.refuse(m.outOfRange);
  if (!isWhole(value)) return e.refuse(m.notWhole);
  e.box.setText(wholeText(value));
  e.box.setText(Format(value, e.editor.profile().numberPattern));
}

void RecipeNameRule::gotFocus(const FieldEvent& e) const {
  e.editor.Check1.setValue(modPellicor().LockLetter == kLockLetter ? 1 : 0);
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

std::string litersTextFromOunces(float ounces) {
  const float liters = ounces * 0.02957f;
  return Format(liters, "#.00");
}

std::string ouncesTextFromLiters(float liters) {
  const float ounces = liters * 33.81402f;
  return Format(RoundHalfEven(static_cast<double>(ounces) * 2) / 2, "###.0");
}

void VolumeRule::gotFocus(const FieldEvent& e) const {
  // The box remembers whether it was off when the user came to it.
  e.box.setTag(e.box.Text() == kOffText ? std::string(kOffText) : std::string());
}

void VolumeRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  BatchColumn& column = *e.column;
  const std::string text = e.box.Text();

  const float typed = CSng(Val(text));
  if (unit_ == Unit::Ounces)
    column.box(BatchRole::VolumeLiters).setText(litersTextFromOunces(typed));
  else
    column.box(BatchRole::VolumeOunces).setText(ouncesTextFromLiters(typed));
  if (text == kOffText) return;

  // A value typed in place of "OFF" brings the column back before the checks,
  // which may refuse it or switch the column off again.
  if (e.box.Tag() == kOffText)
    column.show();
  else
    e.box.setTag("");

  if (!IsNumeric(text)) return e.refuse(m.notNumber);
  const double value = Val(text);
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
  const std::string text = e.box.Text();
  if (!IsNumeric(text)) return e.refuse(m.notNumber);
  const double value = Val(text);
  if (value < low_ || value > high_) return e.refuse(m.outOfRange);
  if (!isWhole(value)) return e.refuse(m.notWhole);
  e.box.setText(wholeText(value));
}

void TenthsRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  const std::string text = e.box.Text();
  if (!IsNumeric(text)) return e.refuse(m.notNumber);
  const double value = Val(text);
  if (value < low_ || value > high_) return e.refuse(m.outOfRange);
  e.box.setText(NumText(RoundHalfEven(value * 10) / 10));
}

}  // namespace qv
