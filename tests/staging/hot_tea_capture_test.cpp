// Copying the hot-tea editor into the staging record.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "editors/hottea/hot_tea_recipe.h"
#include "platform/error.h"
#include "staging/capture.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

// Checks that capturing the hot-tea editor fills the shared recipe record: Full's volumes and
// bypass are repeated in the Large fields, stale Large times are cleared, and the grind fields
// take brew-button values. The fixture fills the editor's boxes through the driver; the tests then
// plant leftovers in the record, capture, and read the record back. Editor and record are both
// reached through global accessors, so values can outlive a capture, which is what the planted
// leftovers rely on.
constexpr const char* kEd = "frmHotTeaRecipe";

class HotTeaCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;
    modPellicor().TagCommand = kTagCommandRecipe;
    drv.run([&] {
      ed().Show();
      ed().txtNum.setText(kHotTeaNumberText);
      ed().txtName.setText(kHotTeaName);
      ed().MediumBatch.box(R::Bypass).setText("10");
      ed().MediumBatch.box(R::VolumeOunces).setText("128");
      ed().MediumBatch.box(R::VolumeLiters).setText("3.78");
    });
  }
  FrmHotTeaRecipe& ed() { return frmHotTeaRecipe(); }
  // Turns a thrown Error into its number. An empty optional means success, hence ASSERT_FALSE at
  // the callers; even an error numbered 0 would count as a failure.
  std::optional<int> capture() {
    std::optional<int> error;
    drv.run([&] {
      try {
        CaptureHotTeaRecipe();
      } catch (const Error& e) {
        error = e.number();
      }
    });
    return error;
  }
  // Grind time then run-on, for Small, Medium and Large in turn. The casts are needed because a
  // braced float list rejects integer variables as narrowing.
  std::vector<float> grinder() {
    const PellicorModule& m = modPellicor();
    return {m.SmallGrindTime, static_cast<float>(m.SmallRunOn), m.MediumGrindTime, static_cast<float>(m.MediumRunOn),
            m.LargeGrindTime, static_cast<float>(m.LargeRunOn)};
  }
  Driver drv;
};

TEST_F(HotTeaCapture, TheThirdBatchTakesFullsVolumesAndBypassButNoTimes) {
  PellicorModule& m = modPellicor();
  // What an earlier three-batch recipe left behind.
  m.LargePulseFirstOn = 255;
  m.LargeDripOut = 120;
  m.LargeRunOn = 12;
  ASSERT_FALSE(capture());
  EXPECT_EQ(m.RecipeNumber, 2004);
  EXPECT_EQ(m.RecipeName, "    HOT TEA     ");
  EXPECT_EQ(m.RecipeFileName, "2004 HOT TEA.txt");
  EXPECT_FLOAT_EQ(m.MediumOunces, 128.0f);
  EXPECT_FLOAT_EQ(m.LargeOunces, 128.0f);
  EXPECT_FLOAT_EQ(m.LargeLiters, 3.78f);
  EXPECT_EQ(m.LargeBypass, 10);
  EXPECT_EQ(m.SmallDripOut, 75);
  EXPECT_EQ(m.MediumDripOut, 75);
  EXPECT_EQ((PulseValues{m.LargePulseFirstOn, m.LargePulseOff, m.LargePulseLastOn}), PulseValues{});
  EXPECT_EQ(m.LargeDripOut, 0);
  // Always a brew-button recipe; none chosen here.
  EXPECT_EQ(grinder(), (std::vector<float>{12, 0, 34, 0, 0, 0}));

  // A Full batch switched off is off in the third batch too, per unit box.
  drv.run([&] { ed().MediumBatch.box(R::VolumeOunces).setText("OFF"); });
  ASSERT_FALSE(capture());
  EXPECT_FLOAT_EQ(m.LargeOunces, 0.0f);
  EXPECT_FLOAT_EQ(m.LargeLiters, 3.78f);
}

struct ButtonCase {
  const char* label;
  const char* option;  // nullptr: none chosen
  float leftBefore;    // LargeGrindTime before the capture
  // LargeGrindTime expected afterwards: 10, 11 or 12 for buttons A, B and C, and 0 when none is
  // chosen.
  float staged;
};

class HotTeaCaptureBrewButton : public HotTeaCapture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(HotTeaCaptureBrewButton, StagesTheMarkersAndTheButton) {
  drv.click(kEd, "cmdAssignBrewButton");
  if (GetParam().option) drv.click(kEd, GetParam().option);
  // Planted after the clicks and before the capture, so only the capture can replace it: case B
  // must turn 12 into 11, and the case without a button must turn 12 into 0.
  modPellicor().LargeGrindTime = GetParam().leftBefore;
  ASSERT_FALSE(capture());
  EXPECT_EQ(grinder(), (std::vector<float>{12, 0, 34, 0, GetParam().staged, 0}));
}

// With no button chosen (options open or locked) nothing another recipe left
// reaches the tag.
INSTANTIATE_TEST_SUITE_P(Table, HotTeaCaptureBrewButton,
                         ::testing::Values(ButtonCase{"A", "chkBrewA", 0, 10}, ButtonCase{"B", "chkBrewB", 12, 11},
                                           ButtonCase{"C", "chkBrewC", 0, 12},
                                           ButtonCase{"NoneStagesNone", nullptr, 12, 0}),
                         [](const ::testing::TestParamInfo<ButtonCase>& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace qv
