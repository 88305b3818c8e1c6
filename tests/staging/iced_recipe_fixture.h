#pragma once
// The iced-tea and iced-coffee editors as staging sees them: fake windows with Half
// and Full columns (the two-batch columns plus the dilution boxes, without bypass,
// and without grinder boxes for iced tea), their hand-written tag-constants files,
// and the boxes of the worked examples.
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "staging/coffee_recipe_fixture.h"

namespace qv::stagingtest {

inline std::filesystem::path stagingFixture(const char* name) {
  return std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
}
// The Tea 1 preset, unchanged, as the iced-tea writer must print it.
inline std::filesystem::path tea1Fixture() { return stagingFixture("iced_tea_tea1.txt"); }
// The iced-coffee preset with gate times 2.4 s and 5.1 s, as its writer must print it.
inline std::filesystem::path icedCoffeeFixture() { return stagingFixture("iced_coffee_grinder.txt"); }

inline constexpr BatchControlSpec kHalfDilution[] = {
    {BatchRole::DilutionOunces, "txtHalfDilutionVol", "0.0", 5},
    {BatchRole::DilutionLiters, "txtHalfDilutionLiters", "0.00", 5},
    {BatchRole::DilutionDelayMin, "txtHalfBatchDilutionDlyMin", "0", 1},
    {BatchRole::DilutionDelayColon, "lblHalfDilutionDly"},
    {BatchRole::DilutionDelaySec, "txtHalfBatchDilutionDlySec", "00", 2},
};
inline constexpr BatchControlSpec kFullDilution[] = {
    {BatchRole::DilutionOunces, "txtFullDilutionVol", "0.0", 5},
    {BatchRole::DilutionLiters, "txtFullDilutionLiters", "0.00", 5},
    {BatchRole::DilutionDelayMin, "txtFullBatchDilutionDlyMin", "0", 1},
    {BatchRole::DilutionDelayColon, "lblFullDilutionDly"},
    {BatchRole::DilutionDelaySec, "txtFullBatchDilutionDlySec", "00", 2},
};

// A two-batch column turned iced: no bypass, the dilution boxes, grinder boxes kept or not.
class IcedColumnSpec {
 public:
  IcedColumnSpec(const BatchColumnSpec& base, std::span<const BatchControlSpec> dilution, bool grinder) {
    for (const BatchControlSpec& c : base.controls) {
      if (c.role == BatchRole::Bypass) continue;
      if (!grinder && (c.role == BatchRole::Gate || c.role == BatchRole::CleanOut)) continue;
      controls_.push_back(c);
    }
    controls_.insert(controls_.begin() + 2, dilution.begin(), dilution.end());
    spec_ = BatchColumnSpec{base.left, controls_};
  }
  const BatchColumnSpec& spec() const { return spec_; }

 private:
  std::vector<BatchControlSpec> controls_;
  BatchColumnSpec spec_;
};

inline const BatchColumnSpec& icedColumn(bool full, bool grinder) {
  static const IcedColumnSpec specs[] = {
      {kTwoBatchHalfColumn, kHalfDilution, false},
      {kTwoBatchFullColumn, kFullDilution, false},
      {kTwoBatchHalfColumn, kHalfDilution, true},
      {kTwoBatchFullColumn, kFullDilution, true},
  };
  return specs[(grinder ? 2 : 0) + (full ? 1 : 0)].spec();
}

class FakeIcedEditor : public FakeRecipeWindow {
 public:
  OptionButton optNoBatch{*this, "optNoBatch"};
  OptionButton optSmall{*this, "optSmall"};
  OptionButton optMedium{*this, "optMedium"};
  OptionButton chkBrewA{*this, "chkBrewA"};
  OptionButton chkBrewB{*this, "chkBrewB"};
  OptionButton chkBrewC{*this, "chkBrewC"};
  BatchColumn half;
  BatchColumn full;
  FakeIcedEditor(std::string name, bool grinder)
      : FakeRecipeWindow(std::move(name)),
        half(*this, kTwoBatchGrid, icedColumn(false, grinder)),
        full(*this, kTwoBatchGrid, icedColumn(true, grinder)) {
    for (OptionButton* o : {&chkBrewA, &chkBrewB, &chkBrewC}) o->setGroup("brew");
  }
  RecipeWindowView view() {
    return RecipeWindowView{txtNum,
                            txtName,
                            Check1,
                            optEnglish,
                            optMetric,
                            {&optNoBatch, &optSmall, &optMedium, nullptr},
                            {&half, &full, nullptr},
                            {&chkBrewA, &chkBrewB, &chkBrewC}};
  }
};

// The boxes of the Tea 1 preset as the editor shows it, English units.
inline std::map<std::string, std::string> tea1Boxes() {
  return {
      {"txtNum", "2000"},
      {"txtName", "     TEA 1      "},
      {"txtSmallVol", "80.0"},
      {"txtMedVol", "80.0"},
      {"txtSmallLiters", "1.12"},
      {"txtMedLiters", "2.25"},
      {"txtHalfDilutionVol", "308.0"},
      {"txtFullDilutionVol", "308.0"},
      {"txtHalfDilutionLiters", "9.11"},
      {"txtFullDilutionLiters", "9.11"},
      {"txtSmallDripMin", "0"},
      {"txtSmallDripSec", "55"},
      {"txtMedDripMin", "1"},
      {"txtMedDripSec", "20"},
  };
}

// The iced-coffee preset: 999 and its name, 64 oz in both batches, drip-out 1:00 and
// 1:30, no dilution, gate times 2.4 s and 5.1 s with clean-outs of 10 s.
inline std::map<std::string, std::string> icedCoffeeBoxes() {
  return {
      {"txtNum", "999"},
      {"txtName", "  ICED  COFFEE  "},
      {"txtSmallVol", "64.0"},
      {"txtMedVol", "64.0"},
      {"txtSmallLiters", "1.89"},
      {"txtMedLiters", "1.89"},
      {"txtHalfDilutionVol", "0.0"},
      {"txtFullDilutionVol", "0.0"},
      {"txtHalfDilutionLiters", "0.00"},
      {"txtFullDilutionLiters", "0.00"},
      {"txtSmallDripMin", "1"},
      {"txtSmallDripSec", "00"},
      {"txtMedDripMin", "1"},
      {"txtMedDripSec", "30"},
      {"txtSmallGate", "2.4"},
      {"txtMedGate", "5.1"},
      {"txtSmallCln", "10"},
      {"txtMedCln", "10"},
  };
}

// The staging test with the two iced editors supplied as fakes; every box the map
// leaves out reads "0" (the second boxes of the time pairs then read "0" too).
class IcedStagingTest : public StagingTest {
 protected:
  void SetUp() override {
    StagingTest::SetUp();
    iced() = this;
    previousTea_ = supplyRecipeView(RecipeEditorKind::IcedTea, [] { return iced()->refreshed(iced()->tea_); });
    previousCoffee_ =
        supplyRecipeView(RecipeEditorKind::IcedCoffee, [] { return iced()->refreshed(iced()->coffee_); });
    boxes_.clear();
    modPellicor().TagCommand = kTagCommandRecipe;
    modPellicor().Units = kUnitsEnglish;
    modPellicor().LockLetter = " ";
  }
  void TearDown() override {
    supplyRecipeView(RecipeEditorKind::IcedTea, previousTea_);
    supplyRecipeView(RecipeEditorKind::IcedCoffee, previousCoffee_);
    iced() = nullptr;
    StagingTest::TearDown();
  }

  // The editor's boxes as the map holds them at the moment the view is asked for.
  RecipeWindowView refreshed(FakeIcedEditor& editor) {
    editor.fillFrom(boxes_);
    return editor.view();
  }

  static IcedStagingTest*& iced() {
    static IcedStagingTest* running = nullptr;
    return running;
  }

  FakeIcedEditor tea_{"frmFakeIcedTea", false};
  FakeIcedEditor coffee_{"frmFakeIcedCoffee", true};
  RecipeViewSource previousTea_ = nullptr;
  RecipeViewSource previousCoffee_ = nullptr;
};

}  // namespace qv::stagingtest
