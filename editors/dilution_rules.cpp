#include "editors/dilution_rules.h"

#include <string>

#include "editors/batch_column.h"
#include "platform/number.h"
#include "platform/runtime.h"

namespace qv {

void DilutionVolumeRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  const std::string text = e.box.Text();

  // The partner box is kept current for a later unit switch, even with a text about
  // to be refused.
  const float typed = CSng(Val(text));
  if (unit_ == VolumeRule::Unit::Ounces)
    e.column->box(BatchRole::DilutionLiters).setText(litersTextFromOunces(typed));
  else
    e.column->box(BatchRole::DilutionOunces).setText(ouncesTextFromLiters(typed));

  if (!IsNumeric(text)) return e.refuse(m.notNumber);
  const double value = Val(text);
  if (value < 0 || value > ceiling_) return e.refuse(m.outOfRange);
  if (halfSteps_ && value * 2 != RoundHalfEven(value * 2)) return e.refuse(m.notStep);
}

}  // namespace qv
