// Copying the two-batch coffee editor into the staging record.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "editors/twobatch/two_batch_recipe.h"
#include "platform/error.h"
#include "staging/capture.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

// The window name under which the driver finds the controls to click.
constexpr const char* kEd = "frmTwoBatchRecipe";

// Opens the editor with a half and a full batch filled in, then copies it into the record. Work on
// the window goes through the driver's run().
class TwoBatchCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The capture depends on the units and the command in the record, so both are set before the
    // window is shown.
    modPellicor().Units = kUnitsEnglish;
    modPellicor().TagCommand = kTagCommandRecipe;
    drv.run([&] {
      ed().Show();
      ed().txtNum.setText("7");
      ed().txtName.setText("Morning Blend ");
      ed().MediumBatch.box(R::Bypass).setText("20");
      ed().MediumBatch.box(R::VolumeOunces).setText("128");
    });
  }
  FrmTwoBatchRecipe& ed() { return frmTwoBatchRecipe(); }
  // Returns the error number, or nothing when the capture succeeds, which is why the tests assert
  // that the result is false. The error is caught inside the driver's call and handed out through
  // the optional.
  std::optional<int> capture() {
    std::optional<int> error;
    drv.run([&] {
      try {
        CaptureTwoBatchRecipe();
      } catch (const Error& e) {
        error = e.number();
      }
    });
    return error;
  }
  // Grind time and run-on in turn for small, medium and large, so one comparison covers all six
  // grinder fields.
  std::vector<float> grinder() {
    const PellicorModule& m = modPellicor();
    return {m.SmallGrindTime, static_cast<float>(m.SmallRunOn), m.MediumGrindTime, static_cast<float>(m.MediumRunOn),
            m.LargeGrindTime, static_cast<float>(m.LargeRunOn)};
  }
  Driver drv;
};

TEST_F(TwoBatchCapture, HalfAndFullGoToSmallAndMediumAndTheThirdBatchIsEmptyButItsBypass) {
  PellicorModule& m = modPellicor();
  // What an earlier three-batch recipe left behind.
  m.LargeOunces = 192;
  m.LargePulseFirstOn = 255;
  m.LargeDripOut = 120;
  m.LargeGrindTime = 11;
  m.LargeRunOn = 12;
  ASSERT_FALSE(capture());
  EXPECT_EQ(m.RecipeNumber, 7);
  EXPECT_EQ(m.RecipeName, "Morning Blend ");
  // The number is padded to three digits, and the name's trailing blank is dropped from the file
  // name although RecipeName keeps it.
  EXPECT_EQ(m.RecipeFileName, "007 Morning Blend.txt");
  EXPECT_FLOAT_EQ(m.SmallOunces, 64.0f);
  EXPECT_FLOAT_EQ(m.SmallLiters, 2.0f);
  EXPECT_FLOAT_EQ(m.MediumOunces, 128.0f);
  EXPECT_EQ(m.SmallDripOut, 60);
  EXPECT_EQ(m.MediumDripOut, 90);
  EXPECT_EQ(m.MediumBypass, 20);
  EXPECT_EQ(m.LargeBypass, 20) << "the third batch's bypass is Full's";
  EXPECT_FLOAT_EQ(m.LargeOunces, 0.0f);
  EXPECT_FLOAT_EQ(m.LargeLiters, 0.0f);
  EXPECT_EQ((PulseValues{m.LargePulseFirstOn, m.LargePulseOff, m.LargePulseLastOn}), PulseValues{});
  EXPECT_EQ(m.LargeDripOut, 0);
  // Grinder values while the gate boxes are enabled; no brew button.
  EXPECT_EQ(grinder(), (std::vector<float>{2.4f, 10, 5.1f, 10, 0, 0}));
}

// One choice of brew button and the LargeGrindTime expected from it.
struct ButtonCase {
  const char* label;
  const char* option;  // nullptr: none chosen
  float leftBefore;    // LargeGrindTime before the capture
  float staged;
};

class TwoBatchCaptureBrewButton : public TwoBatchCapture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TwoBatchCaptureBrewButton, StagesTheMarkersAndTheButton) {
  drv.click(kEd, "cmdAssignBrewButton");
  // A null option skips the click and leaves the window with no button selected.
  if (GetParam().option) drv.click(kEd, GetParam().option);
  modPellicor().LargeGrindTime = GetParam().leftBefore;
  ASSERT_FALSE(capture());
  // With a brew button assigned, the small and medium grind times carry the fixed markers 12 and
  // 34, and the large one carries the button: A is 10, B is 11, C is 12. The run-ons become 0.
  EXPECT_EQ(grinder(), (std::vector<float>{12, 0, 34, 0, GetParam().staged, 0}));
}

// With no button chosen nothing that another recipe left reaches the tag.
INSTANTIATE_TEST_SUITE_P(Table, TwoBatchCaptureBrewButton,
                         ::testing::Values(ButtonCase{"A", "chkBrewA", 0, 10}, ButtonCase{"B", "chkBrewB", 12, 11},
                                           ButtonCase{"C", "chkBrewC", 0, 12},
                                           ButtonCase{"NoneStagesNone", nullptr, 12, 0}),
                         [](const ::testing::TestParamInfo<ButtonCase>& p) { return std::string(p.param.label); });

TEST_F(TwoBatchCapture, DedicatedFunnelSelectsTheBatchOptionFromTheRecord) {
  modPellicor().TagCommand = kTagCommandDedicatedFunnel;
  modPellicor().BatchSize = Variant(2);
  ASSERT_FALSE(capture());
  // Batch 2 in the record selects the medium option on the window, so here data flows from the
  // record to the editor.
  EXPECT_TRUE(ed().optMedium.Value());
  EXPECT_FALSE(ed().optEnglish.Value()) << "one option group on the window";

  modPellicor().BatchSize = Variant(3);  // no third batch here
  // Chosen beforehand, so that a capture which wrongly selected a batch for the value 3 would
  // show.
  drv.run([&] { ed().optNoBatch.setValue(true); });
  ASSERT_FALSE(capture());
  EXPECT_TRUE(ed().optNoBatch.Value());
}

TEST(TwoBatchCaptureWithoutWindow, IsAnErrorNotACrash) {
  Driver drv;
  std::optional<int> error;
  drv.run([&] {
    try {
      // No window has this name. The lookup must raise an error that can be caught, not hand back
      // something unusable.
      recipeWindowViewOf("frmNoSuchRecipe");
    } catch (const Error& e) {
      error = e.number();
    }
  });
  // Also fails when nothing was thrown, because an empty optional equals no error number.
  EXPECT_EQ(error, kErrInvalidProcedureCall);
}

}  // namespace
}  // namespace qv
