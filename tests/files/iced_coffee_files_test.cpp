// The iced-coffee recipe through its file window and the tag writer: saved and opened again in grinder mode and in brew-button mode with each
// button, in both units; the frame its saved file gives; the write after the Ads
// button; the loader's dilution lines; and the start-up window's Iced Coffee button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "editors/icedcoffee/iced_coffee_recipe.h"
#include "files/file_window.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using R = BatchRole;

constexpr const char* kEd = kIcedCoffeeWindowName;
constexpr const char* kFile = "frmIcedCoffeeFile";
constexpr const char* kTitle = "ZELK Quorvane System";
constexpr const char* kNoLock =
    "Writing Without LOCK Selected \rWill Allow An Overwrite In The Future \rDo You Want To Continue With The Write "
    "Operation?";

class IcedCoffeeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    device = drv.attachPellicor(1);
    m().CommPortNumber = 1;
    m().TagCommand = kTagCommandRecipe;
    m().Units = kUnitsEnglish;
  }
  PellicorModule& m() { return drv.staging(); }
  fs::path folder(const char* name) { return drv.host().programFolder() / name; }

  // The editor as the start-up window presets it, shown.
  void preset() {
    drv.start<FrmIcedCoffeeRecipe>();
    // Out of the first volume box, whose check rewrites the other unit's box, before
    // the mark is cleared.
    drv.focus(kEd, "txtName");
    drv.run([] {
      FrmIcedCoffeeRecipe& ed = frmIcedCoffeeRecipe();
      ed.txtNum.setText("999");
      ed.txtName.setText("  ICED  COFFEE  ");
      for (CommandButton* b : {&ed.cmdSave, &ed.cmdWrite, &ed.cmdPrint}) b->setEnabled(true);
      modPellicor().RecipeName = "  ICED  COFFEE  ";
      modPellicor().RecipeNumber = 999;
      ed.changeMark.clear();
    });
  }
  void saveThroughFileWindow() {
    drv.click(kEd, "cmdSave");
    drv.click(kFile, "cmdSave");
  }
  void openFirstExisting() {
    drv.run([] { frmIcedCoffeeRecipe().cmdRetreive.setEnabled(true); });
    drv.click(kEd, "cmdRetreive");
    // What the window holds (a box left writes its twin) is asked about first.
    if (drv.changed(kEd))
      drv.expectBox("Recipe Has Changed, Would You Like To Save Changes?", kTitle, MsgButtons::YesNo, vbNo);
    drv.dblClickItem(kFile, "List1", 0);
  }
  std::vector<int> lastFrame() {
    std::vector<int> bytes;
    if (device->frames.empty()) return bytes;
    for (char c : device->frames.back()) bytes.push_back(static_cast<unsigned char>(c));
    return bytes;
  }
  void writeUnchanged() {
    drv.expectBox(kNoLock, kTitle, MsgButtons::YesNo, vbYes);
    drv.click(kEd, "cmdWrite");
  }

  test::Driver drv;
  std::shared_ptr<test::PellicorDevice> device;
};

// ---- saved and opened again

using RoundTrip = std::tuple<bool, int>;  // metric; 0 grinder mode, else brew button 1 (A) to 3 (C)

class IcedCoffeeRoundTrip : public IcedCoffeeFiles, public ::testing::WithParamInterface<RoundTrip> {
 protected:
  // The boxes, options and modes that must come back, by name: text, shown, enabled, value.
  std::map<std::string, std::tuple<std::string, bool, bool, int>> state() {
    std::map<std::string, std::tuple<std::string, bool, bool, int>> out;
    const bool metric = std::get<0>(GetParam());
    std::vector<const char*> names = {
        "txtHalfBatchDilutionDlyMin", "txtHalfBatchDilutionDlySec", "txtFullBatchDilutionDlyMin",
        "txtFullBatchDilutionDlySec", "txtFSmallOnPulsMin", "txtFSmallOnPulsSec", "txtSmallOffPulsSec",
        "txtLSmallOnPulsSec", "cmdSmallPuls", "txtSmallDripSec", "txtMedDripSec",
        "txtSmallGate", "txtMedGate", "txtSmallCln", "txtMedCln", "chkBrewA", "chkBrewB", "chkBrewC",
        "optEnglish", "optMetric", "txtNum"};
    for (const char* n : metric ? std::vector<const char*>{"txtSmallLiters", "txtMedLiters", "txtHalfDilutionLiters",
                                                           "txtFullDilutionLiters"}
                                : std::vector<const char*>{"txtSmallVol", "txtMedVol", "txtHalfDilutionVol",
                                                           "txtFullDilutionVol"})
      names.push_back(n);
    for (const char* n : names) {
      Control& c = drv.control(kEd, n);
      const std::string text = c.kind() == ControlKind::TextBox ? static_cast<TextBox&>(c).Text() : std::string();
      out[n] = {text, c.Visible(), c.Enabled(), c.kind() == ControlKind::OptionButton ? drv.value(kEd, n) : 0};
    }
    return out;
  }
};

TEST_P(IcedCoffeeRoundTrip, TheModeGrinderTextsButtonAndDilutionComeBack) {
  const auto [metric, button] = GetParam();
  if (metric) m().Units = kUnitsMetric;
  preset();
  // As the loader writes them, so that texts compare as they are.
  drv.run([&] {
    FrmIcedCoffeeRecipe& ed = frmIcedCoffeeRecipe();
    if (metric) {
      ed.SmallBatch.box(R::VolumeLiters).setText("2.00");
      ed.MediumBatch.box(R::VolumeLiters).setText("4.50");
      ed.SmallBatch.box(R::DilutionLiters).setText("1.50");
      ed.MediumBatch.box(R::DilutionLiters).setText("4.18");
    } else {
      ed.SmallBatch.box(R::VolumeOunces).setText("64");
      ed.MediumBatch.box(R::VolumeOunces).setText("128.5");
      ed.SmallBatch.box(R::DilutionOunces).setText("160");
      ed.MediumBatch.box(R::DilutionOunces).setText("320.5");
    }
    ed.SmallBatch.box(R::DilutionDelaySec).setText("35");
    ed.MediumBatch.box(R::DilutionDelayMin).setText("9");
    ed.MediumBatch.box(R::DilutionDelaySec).setText("55");
    // A brew-button recipe leaves the grinder boxes as the load finds them.
    if (!button) {
      ed.SmallBatch.box(R::Gate).setText("9.9");
      ed.MediumBatch.box(R::CleanOut).setText("30");
    }
  });
  drv.click(kEd, "cmdSmallPuls");
  for (const char* d : {"txtSmPulsFOn", "txtSmPulsOff", "txtSmPulsLOn"}) drv.dblClick(kEd, d);
  if (button) {
    drv.click(kEd, "cmdAssignBrewButton");
    drv.click(kEd, std::string("chkBrew").append(1, static_cast<char>('A' + button - 1)));
  }
  const auto before = state();
  saveThroughFileWindow();
  ASSERT_TRUE(fs::exists(folder("IcedCoffeeRecipe") / "999 ICED  COFFEE.txt"));
  drv.close(kEd);
  ASSERT_FALSE(drv.loaded(kEd)) << "saved: closing asks nothing";

  drv.start<FrmIcedCoffeeRecipe>();
  openFirstExisting();
  EXPECT_EQ(state(), before);
  EXPECT_EQ(drv.text(kEd, "txtName"), "ICED  COFFEE");
  EXPECT_FALSE(drv.visible(kEd, "txtSmPulsFOn"));
  EXPECT_FALSE(drv.changed(kEd));
  EXPECT_EQ(m().LargeGrindTime, button ? 9.0f + static_cast<float>(button) : 0.0f);

  // Sent unchanged: the saved file, byte for byte as the tag carries it.
  writeUnchanged();
  const std::vector<int> frame = lastFrame();
  ASSERT_EQ(frame.size(), 86u);
  EXPECT_EQ(frame[1], 1);
  const std::vector<int> grinder(frame.begin() + 41, frame.begin() + 50);
  const std::vector<int> expected = button ? std::vector<int>{0, 12, 0, 0, 34, 0, 0, 9 + button, 0}
                                            : std::vector<int>{0, 99, 10, 0, 51, 30, 0, 0, 0};
  EXPECT_EQ(grinder, expected);
  // The Full dilution and its delay: 320.5 oz as 3205 tenths, 4.18 L as 418 hundredths.
  EXPECT_EQ((std::vector<int>(frame.begin() + 38, frame.begin() + 41)),
            metric ? (std::vector<int>{1, 162, 119}) : (std::vector<int>{12, 133, 119}));
}

std::string roundTripName(const ::testing::TestParamInfo<RoundTrip>& info) {
  constexpr const char* kModes[] = {"Grinder", "ButtonA", "ButtonB", "ButtonC"};
  return std::string(std::get<0>(info.param) ? "Metric" : "English") + kModes[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(ModesAndUnits, IcedCoffeeRoundTrip,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(0, 1, 2, 3)), roundTripName);

TEST_F(IcedCoffeeFiles, ALoadInBrewButtonModeLeavesTheGrinderBoxesAndZeroesTheRunOns) {
  preset();
  drv.click(kEd, "cmdAssignBrewButton");
  drv.click(kEd, "chkBrewB");
  saveThroughFileWindow();
  // The editor back in grinder mode with other values: the load of a button recipe
  // changes the mode, not the grinder texts.
  drv.click(kEd, "cmdAssignBrewButton");
  drv.run([] { frmIcedCoffeeRecipe().SmallBatch.box(R::Gate).setText("7.7"); });
  m().SmallRunOn = 5;
  openFirstExisting();
  EXPECT_EQ(drv.text(kEd, "txtSmallGate"), "7.7");
  EXPECT_FALSE(drv.enabled(kEd, "txtSmallGate"));
  EXPECT_TRUE(drv.enabled(kEd, "chkBrewA"));
  EXPECT_EQ(drv.value(kEd, "chkBrewB"), 1);
  EXPECT_EQ(m().SmallRunOn, 0);
}

// ---- what leaving a box stages, for a file window's Save that does not capture again

// The values of the saved file's lines, from column 60.
std::map<int, std::string> savedValues(const fs::path& file, std::initializer_list<int> lineNumbers) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::map<int, std::string> out;
  for (int n : lineNumbers) {
    const auto index = static_cast<std::size_t>(n - 1);
    out[n] = index < lines.size() ? lines[index].substr(59) : "";
  }
  return out;
}

TEST_F(IcedCoffeeFiles, AVolumeTypedAfterSaveRecipeReachesTheFileWindowsSave) {
  struct Case {
    const char* name;
    bool metric;
    bool switchToEnglish;  // the units switched after the typing
    const char* box;
    const char* typed;
    std::map<int, std::string> lines;  // 24 Half volume; 39 Half dilution; 41, 42 Full dilution
  };
  const Case cases[] = {
      {"HalfDilutionOunces", false, false, "txtHalfDilutionVol", "100", {{39, "100"}}},
      {"FullDilutionOunces", false, false, "txtFullDilutionVol", "100", {{41, "3"}, {42, "232"}}},
      {"HalfDilutionLiters", true, false, "txtHalfDilutionLiters", "2", {{39, "2"}}},
      {"FullDilutionLitersThenEnglish", true, true, "txtFullDilutionLiters", "2", {{41, "2"}, {42, "163"}}},
      {"HalfLitersThenEnglish", true, true, "txtSmallLiters", "2", {{24, "67.5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m().Units = c.metric ? kUnitsMetric : kUnitsEnglish;
    preset();
    drv.click(kEd, "cmdSave");
    ASSERT_TRUE(drv.formVisible(kFile));
    drv.fill(kEd, c.box, c.typed);
    drv.tab();
    if (c.switchToEnglish) drv.click(kEd, "optEnglish");
    drv.click(kFile, "cmdSave");
    const fs::path file = folder("IcedCoffeeRecipe") / "999 ICED  COFFEE.txt";
    const auto values = savedValues(file, {24, 39, 41, 42});
    for (const auto& [n, v] : c.lines) EXPECT_EQ(values.at(n), v) << "line " << n;
    drv.close(kEd);
    fs::remove(file);
  }
}

// ---- the write after the Ads button

TEST_F(IcedCoffeeFiles, AfterAnAdsCommandARecipeStillGoesOutUnderCommandOne) {
  preset();
  m().TagCommand = kTagCommandAdPosition1;
  drv.expectBox(kNoLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(kEd, "cmdWrite");
  const std::vector<int> frame = lastFrame();
  ASSERT_EQ(frame.size(), 86u);
  EXPECT_EQ(frame[1], 1);
  EXPECT_EQ((std::vector<int>(frame.begin() + 41, frame.begin() + 47)), (std::vector<int>{0, 24, 10, 0, 51, 10}));
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
}

TEST_F(IcedCoffeeFiles, BrewButtonsWithNoneChosenSendNoButton) {
  preset();
  m().LargeGrindTime = kBrewButtonB;  // left by another editor
  drv.click(kEd, "cmdAssignBrewButton");
  drv.setChanged(kEd, false);  // no save question
  drv.expectBox(kNoLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(kEd, "cmdWrite");
  const std::vector<int> frame = lastFrame();
  ASSERT_EQ(frame.size(), 86u);
  EXPECT_EQ(frame[48], 0);
}

// ---- the loader's dilution lines over a hand-written file

TEST_F(IcedCoffeeFiles, TheFullDilutionBytesAndDelaysOfAFile) {
  struct Case {
    const char* units;
    int high, low, fullDelay, halfDelay;
    const char* half;  // line 39
    std::map<std::string, std::string> boxes;
  };
  const Case cases[] = {
      {"Englsh", 12, 133, 119, 7, "160",
       {{"txtFullDilutionVol", "320.5"},
        {"txtFullDilutionLiters", "9.48"},
        {"txtHalfDilutionVol", "160"},
        {"txtHalfDilutionLiters", "4.73"},
        {"txtFullBatchDilutionDlyMin", "9"},
        {"txtFullBatchDilutionDlySec", "55"},
        {"txtHalfBatchDilutionDlyMin", "0"},
        {"txtHalfBatchDilutionDlySec", "35"}}},
      {"Metric", 6, 189, 0, 0, "0",
       {{"txtFullDilutionLiters", "17.25"},
        {"txtFullDilutionVol", "583.5"},
        {"txtHalfDilutionVol", "0"},
        {"txtHalfDilutionLiters", ".00"}}},
  };
  for (const Case& c : cases) {
    m().Units = kUnitsEnglish;
    preset();
    saveThroughFileWindow();
    // The saved file with its dilution lines and units replaced.
    const fs::path file = folder("IcedCoffeeRecipe") / "999 ICED  COFFEE.txt";
    std::vector<std::string> lines;
    {
      std::ifstream in(file, std::ios::binary);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    auto set = [&](int n, const std::string& value) {
      std::string& line = lines.at(static_cast<std::size_t>(n - 1));
      const bool cr = !line.empty() && line.back() == '\r';
      line = line.substr(0, 58) + " " + value + (cr ? "\r" : "");
    };
    set(39, c.half);
    set(41, std::to_string(c.high));
    set(42, std::to_string(c.low));
    set(43, std::to_string(c.fullDelay));
    set(44, std::to_string(c.halfDelay));
    set(88, c.units);
    {
      std::ofstream out(file, std::ios::binary);
      for (const std::string& line : lines) out << line << "\n";
    }
    openFirstExisting();
    for (const auto& [box, text] : c.boxes) EXPECT_EQ(drv.text(kEd, box), text) << c.units << " " << box;
    EXPECT_EQ(m().FullDilutionDelay, c.fullDelay * 5);
    drv.close(kEd);
    fs::remove(file);
  }
}

// ---- the start-up window's Iced Coffee button

TEST_F(IcedCoffeeFiles, TheStartUpButtonPresetsTheEditor) {
  drv.start<FrmSwitchboard>();
  m().TagCommand = kTagCommandAdPosition1;
  m().Units = kUnitsMetric;
  drv.click("frmSwitchboard", "btnIcedCoffee");
  EXPECT_TRUE(fs::is_directory(folder("IcedCoffeeRecipe")));
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.text(kEd, "txtNum"), "999");
  EXPECT_EQ(drv.text(kEd, "txtName"), "  ICED  COFFEE  ");
  EXPECT_TRUE(frmIcedCoffeeRecipe().txtNum.Locked());
  EXPECT_EQ(m().RecipeNumber, 999);
  EXPECT_EQ(m().RecipeName, "  ICED  COFFEE  ");
  EXPECT_EQ(drv.tag(kEd), "IcedCoffee");
  for (const char* b : {"cmdSave", "cmdWrite", "cmdPrint"}) EXPECT_TRUE(drv.enabled(kEd, b)) << b;
  EXPECT_EQ(drv.value(kEd, "optMetric"), 1);
  // The mark is cleared before the editor shows; its activation, which re-selects
  // Metric, ends with the mark as it found it.
  EXPECT_FALSE(drv.changed(kEd));
}

}  // namespace
}  // namespace qv
