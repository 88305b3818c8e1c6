// Copying the three-batch coffee editor into the staging record.
#include "staging/capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "editors/coffee/new_recipe.h"
#include "platform/error.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

void setPair(BatchColumn& c, R minutes, R seconds, const char* m, const char* s) {
  c.box(minutes).setText(m);
  c.box(seconds).setText(s);
}

class CoffeeCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;
    modPellicor().TagCommand = kTagCommandRecipe;
    drv.run([&] {
      ed().txtNum.setText("12");
      ed().txtName.setText(" Dark Roast ");
      // Cleared last, after both boxes are filled, so a mark found by a test comes from the
      // capture or from the test's own edits.
      ed().changeMark.clear();
    });
  }
  FrmNewRecipe& ed() { return frmNewRecipe(); }
  // Runs the capture as the Save handler would; an error escaping it is returned.
  std::optional<int> capture() {
    // Stays empty when the capture succeeds, so ASSERT_FALSE(capture()) reads as no error. The
    // catch sits inside the run, which keeps the error from passing through the driver.
    std::optional<int> error;
    drv.run([&] {
      try {
        CaptureCoffeeRecipe();
      } catch (const Error& e) {
        error = e.number();
      }
    });
    return error;
  }
  Driver drv;
};

// Apart from number and name, these values are what the editor holds when it is first loaded;
// changing a design default means changing them here.
TEST_F(CoffeeCapture, DesignRecipeStagesEveryBatchField) {
  ASSERT_FALSE(capture());
  const PellicorModule& m = modPellicor();
  EXPECT_EQ(m.RecipeNumber, 12);
  EXPECT_EQ(m.RecipeName, " Dark Roast ");
  // The name is staged with its blanks, but the file name drops them and joins number and name
  // with one blank, the number padded to three digits.
  EXPECT_EQ(m.RecipeFileName, "012 Dark Roast.txt");
  EXPECT_FLOAT_EQ(m.SmallOunces, 64.0f);
  EXPECT_FLOAT_EQ(m.MediumLiters, 4.0f);
  EXPECT_FLOAT_EQ(m.LargeOunces, 192.0f);
  EXPECT_EQ(m.SmallBypass, 0);
  EXPECT_EQ(m.MediumBypass, 20);
  EXPECT_EQ(m.LargeBypass, 20);
  EXPECT_EQ(m.SmallDripOut, 60);
  EXPECT_EQ(m.MediumDripOut, 90);
  EXPECT_EQ(m.LargeDripOut, 120);
  EXPECT_FLOAT_EQ(m.SmallGrindTime, 2.4f);
  EXPECT_FLOAT_EQ(m.MediumGrindTime, 5.1f);
  EXPECT_FLOAT_EQ(m.LargeGrindTime, 9.7f);
  EXPECT_EQ(m.LargeRunOn, 10);
  for (BatchSlot s : {BatchSlot::Small, BatchSlot::Medium, BatchSlot::Large}) {
    const ConstBatchFields f = m.batch(s);
    EXPECT_EQ(PulseValues({f.PulseFirstOn, f.PulseOff, f.PulseLastOn}), PulseValues{}) << "plain brew";
  }
  EXPECT_FALSE(drv.changed("frmNewRecipe")) << "nothing to re-sync, nothing changed";
}

// The small column's boxes as the brew-mode rules leave them.
struct BrewCase {
  const char* label;
  std::function<void(BatchColumn&)> setUp;
  // First on, off and last on, in seconds except for easy pulse, which packs its whole time into
  // off and last on.
  PulseValues expected;
};

class CoffeeCaptureBrewMode : public CoffeeCapture, public ::testing::WithParamInterface<BrewCase> {};

TEST_P(CoffeeCaptureBrewMode, PacksTheSmallBatch) {
  drv.run([&] { GetParam().setUp(ed().SmallBatch); });
  ASSERT_FALSE(capture());
  const PellicorModule& m = modPellicor();
  EXPECT_EQ(PulseValues({m.SmallPulseFirstOn, m.SmallPulseOff, m.SmallPulseLastOn}), GetParam().expected);
  EXPECT_EQ(PulseValues({m.MediumPulseFirstOn, m.MediumPulseOff, m.MediumPulseLastOn}), PulseValues{});
}

void preInfusion(BatchColumn& c) {
  setPair(c, R::PreOnMin, R::PreOnSec, "0", "30");
  setPair(c, R::PreOffMin, R::PreOffSec, "1", "00");
}

// Hiding EasyPulseDisplay is what marks the column as easy pulse. A brew time typed while that box
// still shows is ignored, as the last row of the table checks.
void easyPulse(BatchColumn& c, const char* m, const char* s) {
  c.box(R::EasyPulseDisplay).setVisible(false);
  setPair(c, R::BrewMin, R::BrewSec, m, s);
}

// Easy pulse goes out as 255, then 240 plus the whole multiples of 256 in the seconds, then the
// remainder. 2:30 is 150 seconds, giving 240 and 150; 10:00 is 600, or 2 times 256 plus 88, giving
// 242 and 88. 10:75 would be 675 and is held at 10:59, which is 659, giving 242 and 147.
INSTANTIATE_TEST_SUITE_P(
    Table, CoffeeCaptureBrewMode,
    ::testing::Values(
        BrewCase{"Plain", [](BatchColumn&) {}, {0, 0, 0}},
        BrewCase{"PreInfusion", preInfusion, {30, 60, 0}},
        BrewCase{"PulseBeforePreInfusion",
                 [](BatchColumn& c) {
                   // Both modes are filled in and pulse brew wins: its 10, 20 and 15 are staged
                   // and the pre-infusion times are left out.
                   setPair(c, R::PulseFirstOnMin, R::PulseFirstOnSec, "0", "10");
                   setPair(c, R::PulseOffMin, R::PulseOffSec, "0", "20");
                   setPair(c, R::PulseLastOnMin, R::PulseLastOnSec, "0", "15");
                   preInfusion(c);
                 },
                 {10, 20, 15}},
        BrewCase{"EasyPulse2m30", [](BatchColumn& c) { easyPulse(c, "2", "30"); }, {255, 240, 150}},
        BrewCase{"EasyPulse10m", [](BatchColumn& c) { easyPulse(c, "10", "00"); }, {255, 242, 88}},
        BrewCase{"EasyPulseZeroKeepsPreInfusion",
                 [](BatchColumn& c) {
                   preInfusion(c);
                   easyPulse(c, "0", "00");
                 },
                 {30, 60, 0}},
        // Only whole seconds go out: under one is no easy pulse, and past 10:59 (a
        // refused entry left standing) is what the pair can show again.
        BrewCase{"EasyPulseUnderASecondKeepsPreInfusion",
                 [](BatchColumn& c) {
                   preInfusion(c);
                   // 0.005 minutes is 0.3 seconds, which leaves no whole second.
                   easyPulse(c, "0.005", "00");
                 },
                 {30, 60, 0}},
        BrewCase{"EasyPulsePastWhatThePairShowsIsHeldThere", [](BatchColumn& c) { easyPulse(c, "10", "75"); },
                 {255, 242, 147}},
        BrewCase{"BrewTimeUnderItsOffBoxIsNoEasyPulse",
                 [](BatchColumn& c) { setPair(c, R::BrewMin, R::BrewSec, "2", "30"); },
                 {0, 0, 0}}),
    [](const ::testing::TestParamInfo<BrewCase>& p) { return std::string(p.param.label); });

TEST_F(CoffeeCapture, OffVolumeStagesZeroOnlyForThatBox) {
  drv.run([&] { ed().SmallBatch.box(R::VolumeOunces).setText("OFF"); });
  ASSERT_FALSE(capture());
  EXPECT_FLOAT_EQ(modPellicor().SmallOunces, 0.0f);
  EXPECT_FLOAT_EQ(modPellicor().SmallLiters, 2.0f) << "the liters box is read by itself";

  drv.run([&] { ed().SmallBatch.box(R::VolumeLiters).setText("OFF"); });
  ASSERT_FALSE(capture());
  EXPECT_FLOAT_EQ(modPellicor().SmallLiters, 0.0f);

  // Text other than the exact word is converted as a number, and this fails to convert.
  drv.run([&] { ed().SmallBatch.box(R::VolumeOunces).setText("off"); });
  EXPECT_EQ(capture(), kErrTypeMismatch) << "only upper-case OFF";
}

struct IdentityCase {
  const char* number;
  const char* name;
  const char* stagedName;
  const char* fileName;
};

class CoffeeCaptureIdentity : public CoffeeCapture, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(CoffeeCaptureIdentity, NameAndFileName) {
  drv.run([&] {
    ed().txtNum.setText(GetParam().number);
    ed().txtName.setText(GetParam().name);
  });
  ASSERT_FALSE(capture());
  EXPECT_EQ(modPellicor().RecipeName, GetParam().stagedName);
  EXPECT_EQ(modPellicor().RecipeFileName, GetParam().fileName);
}

// The two no-name presets are padded to 16 characters in the record, but only under number 000;
// under 5 the same name stays as typed. The file name doesn't carry the padding.
INSTANTIATE_TEST_SUITE_P(
    Table, CoffeeCaptureIdentity,
    ::testing::Values(IdentityCase{"000", "NO-NAME RIGHT", "  NO-NAME RIGHT ", "000 NO-NAME RIGHT.txt"},
                      IdentityCase{"5", "NO-NAME RIGHT", "NO-NAME RIGHT", "005 NO-NAME RIGHT.txt"},
                      IdentityCase{"000", "NO-NAME LEFT", "  NO-NAME LEFT  ", "000 NO-NAME LEFT.txt"},
                      IdentityCase{"5", "NO-NAME LEFT", "NO-NAME LEFT", "005 NO-NAME LEFT.txt"},
                      IdentityCase{"7", "Espresso", "Espresso", "007 Espresso.txt"},
                      IdentityCase{"998", "  Decaf", "  Decaf", "998 Decaf.txt"}));

struct BatchOptionCase {
  const char* label;
  std::optional<Variant> batchSize;  // nullopt: never set
  const char* selected;              // nullptr: none
};

class CoffeeCaptureBatchOption : public CoffeeCapture, public ::testing::WithParamInterface<BatchOptionCase> {};

TEST_P(CoffeeCaptureBatchOption, DedicatedFunnelSelectsTheBatchOnly) {
  modPellicor().TagCommand = kTagCommandDedicatedFunnel;
  if (GetParam().batchSize) modPellicor().BatchSize = *GetParam().batchSize;
  // Metric in the record against English in the editor: if this mode synced units, optEnglish
  // would be off below.
  modPellicor().Units = kUnitsMetric;  // not re-synced in this mode
  ASSERT_FALSE(capture());
  // The null test comes first, so a case with no selection doesn't compare a name with a null
  // pointer.
  for (OptionButton* o : ed().batchOptions())
    EXPECT_EQ(o->Value(), GetParam().selected && o->name() == GetParam().selected) << o->name();
  EXPECT_TRUE(ed().optEnglish.Value());
  EXPECT_EQ(modPellicor().Units, kUnitsMetric);
}

// An unset size and -1 differ: unset selects optNoBatch, -1 selects nothing. Text that reads as a
// number works like that number, and text that doesn't selects nothing without raising an error.
INSTANTIATE_TEST_SUITE_P(Table, CoffeeCaptureBatchOption,
                         ::testing::Values(BatchOptionCase{"NotChosen", Variant(-1), nullptr},
                                           BatchOptionCase{"NeverSet", std::nullopt, "optNoBatch"},
                                           BatchOptionCase{"Large", Variant(3), "optLarge"},
                                           BatchOptionCase{"LoadedText", Variant("1"), "optSmall"},
                                           BatchOptionCase{"NotANumber", Variant("?"), nullptr}),
                         [](const ::testing::TestParamInfo<BatchOptionCase>& p) {
                           return std::string(p.param.label);
                         });

TEST_F(CoffeeCapture, LockBoxAndUnitsComeBackFromTheRecordThroughTheirHandlers) {
  // The record wins over the window here: the capture sets the check box and the unit button from
  // it, and their handlers then leave the editor marked as changed.
  modPellicor().LockLetter = "L";
  modPellicor().Units = kUnitsMetric;  // another window switched the units meanwhile
  ASSERT_FALSE(capture());
  EXPECT_EQ(ed().Check1.Value(), 1);
  EXPECT_TRUE(ed().optMetric.Value());
  EXPECT_FALSE(ed().optEnglish.Value());
  EXPECT_FALSE(ed().SmallBatch.box(R::VolumeOunces).Visible()) << "the unit switch ran";
  EXPECT_TRUE(drv.changed("frmNewRecipe")) << "as the handlers leave it";
}

TEST_F(CoffeeCapture, ABoxThatIsNoNumberStopsTheCaptureWhereItStands) {
  // 77 is a marker the editor doesn't hold, so finding it afterwards proves the field wasn't
  // written.
  modPellicor().MediumBypass = 77;
  drv.run([&] { ed().MediumBatch.box(R::Bypass).setText(""); });
  EXPECT_EQ(capture(), kErrTypeMismatch);
  EXPECT_EQ(modPellicor().RecipeNumber, 12);
  // Volumes of the three batches are staged before the medium bypass, and what was staged before
  // the error stays in the record.
  EXPECT_FLOAT_EQ(modPellicor().LargeLiters, 6.0f);
  EXPECT_EQ(modPellicor().MediumBypass, 77) << "fields after the failing box keep their values";

  // Every first-on time is staged before any off time.
  modPellicor().SmallPulseFirstOn = 99;
  modPellicor().SmallPulseOff = 99;
  drv.run([&] {
    // The bypass is repaired so that this capture gets as far as the pulse times. The small
    // first-on becomes 10, the medium one fails, and the small off time keeps its 99.
    ed().MediumBatch.box(R::Bypass).setText("20");
    setPair(ed().SmallBatch, R::PulseFirstOnMin, R::PulseFirstOnSec, "0", "10");
    ed().MediumBatch.box(R::PulseFirstOnMin).setText("");
  });
  EXPECT_EQ(capture(), kErrTypeMismatch);
  EXPECT_EQ(modPellicor().SmallPulseFirstOn, 10);
  EXPECT_EQ(modPellicor().SmallPulseOff, 99);
}

}  // namespace
}  // namespace qv
