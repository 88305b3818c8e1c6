#include "editors/dilution_rules.h"

#include <string>

#include "editors/batch_column.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"

namespace qv {

void DilutionVolumeRule::lostFocus(const FieldEvent& e) const {
  const FieldMessages& m = e.row.messages;
  const std::string text = e.box.Text();

  // The partner box is kept current for a later unit switch, even with a text about
  // to be refused.
  // A number too large to convert changes neither; the checks below refuse it.
  if (const std::optional<float> typed = typedVolume(text)) {
    if (unit_ == VolumeRule::Unit::Ounces)
      e.column->box(BatchRole::DilutionLiters).setText(litersTextFromOunces(*typed));
    else
      e.column->box(BatchRole::DilutionOunces).setText(ouncesTextFromLiters(*typed));
    // Staged as well: a file window's Save made before the editor's own capture must
    // find the dilution as last typed.
    PellicorModule& staged = modPellicor();
    const bool half = e.row.box.column == 0;
    float& ounces = half ? staged.HalfDilutionOunces : staged.FullDilutionOunces;
    float& liters = half ? staged.HalfDilutionLiters : staged.FullDilutionLiters;
    if (unit_ == VolumeRule::Unit::Ounces) {
      ounces = *typed;
      liters = litersFromOunces(*typed);
    } else {
      liters = *typed;
      ounces = nearestHalfOunce(*typed);
    }
  }

  const std::optional<double> number = fieldNumber(text);
  if (!number) return e.refuse(m.notNumber);
  const double value = *number;
  if (value < 0 || value > ceiling_) return e.refuse(m.outOfRange);
  if (halfSteps_ && value * 2 != RoundHalfEven(value * 2)) return e.refuse(m.notStep);
}

}  // namespace qv
