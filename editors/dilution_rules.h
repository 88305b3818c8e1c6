#pragma once
// The dilution pair of the iced editors' columns: the water added after the brew,
// in ounces and in liters. A rule family beside the volume pair's, with each iced
// editor's boxes as rows.
#include <array>

#include "editors/field_rules.h"

namespace qv {

// One box of a column's dilution pair. Leaving it first writes its value, converted
// in single precision, into the partner box and into the column's staged dilution
// (ounces and liters), whatever the text; then it refuses a
// text that is no number, a value below 0 or above `ceiling` and, where `halfSteps`,
// a value off the half ounce. Unlike the brew volume there is no "OFF": a dilution
// of 0 adds no water and leaves the batch as it is. The partner box is not checked
// against its own limits (17.25 L gives 583.5 oz).
// Messages: notNumber, outOfRange, notStep.
class DilutionVolumeRule final : public FieldRule {
 public:
  constexpr DilutionVolumeRule(VolumeRule::Unit unit, double ceiling, bool halfSteps)
      : unit_(unit), ceiling_(ceiling), halfSteps_(halfSteps) {}
  void lostFocus(const FieldEvent& event) const override;
  std::optional<VolumeUnit> pairUnit() const override { return unit_; }

 private:
  double largest() const override { return ceiling_; }
  VolumeRule::Unit unit_;
  double ceiling_;
  bool halfSteps_;
};

inline constexpr DilutionVolumeRule kDilutionOunces{VolumeRule::Unit::Ounces, 580, true};
inline constexpr DilutionVolumeRule kDilutionLiters{VolumeRule::Unit::Liters, 17.25, false};

namespace dilution_texts {

inline constexpr std::string_view kTitle = "ZELK  Quorvane System";  // two blanks

inline constexpr FieldMessages kOunceMessages{
    .notNumber = {"Please Enter a Number Between 0.0 and 580.0 Ounces", kTitle},
    .outOfRange = {"Please Enter a Value Between 0.0 and 580.0 Ounces", kTitle},
    .notStep = {"Please Enter a Value In Increments of 0.5 Ounces", kTitle},
};
inline constexpr FieldMessages kLiterMessages{
    .notNumber = {"Please Enter a Number Between 0.00 and 17.25 Liters", kTitle},
    .outOfRange = {"Please Enter a Value Between 0.00 and 17.25 Liters", kTitle},
};
inline constexpr std::string_view kOunceHint = "Enter a Volume Between 0.0 And 580.0 Ounces";

constexpr std::array<FieldRuleRow, 4> rows(std::string_view literHint) {
  return {{
      {columnField(0, BatchRole::DilutionOunces), kOunceHint, &kDilutionOunces, kOunceMessages},
      {columnField(1, BatchRole::DilutionOunces), kOunceHint, &kDilutionOunces, kOunceMessages},
      {columnField(0, BatchRole::DilutionLiters), literHint, &kDilutionLiters, kLiterMessages},
      {columnField(1, BatchRole::DilutionLiters), literHint, &kDilutionLiters, kLiterMessages},
  }};
}

}  // namespace dilution_texts

// The Half (column 0) and Full (column 1) dilution boxes of the iced-tea editor.
inline constexpr std::array<FieldRuleRow, 4> kIcedTeaDilutionRows =
    dilution_texts::rows("Enter a Volume Between 0.0 And 17.25 Liters");
// Those of the iced-coffee editor: the same limits and messages; its liters hint
// gives the bottom in two decimals.
inline constexpr std::array<FieldRuleRow, 4> kIcedCoffeeDilutionRows =
    dilution_texts::rows("Enter a Volume Between 0.00 And 17.25 Liters");

}  // namespace qv
