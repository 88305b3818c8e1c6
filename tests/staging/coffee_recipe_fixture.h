#pragma once
// A staged three-batch coffee recipe, its hand-written tag-constants file, and a
// scratch folder with its own file table, for the writer, reader and frame tests.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editors/batch_column.h"
#include "editors/coffee/new_recipe_columns.h"
#include "editors/hottea/hot_tea_columns.h"
#include "editors/twobatch/two_batch_columns.h"
#include "platform/files.h"
#include "platform/form.h"
#include "staging/pellicor.h"
#include "staging/recipe_view.h"
#include "staging/window_reads.h"

namespace qv::stagingtest {

// The file that the recipe below must print, written by hand.
inline std::filesystem::path houseBlendFixture() {
  return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "coffee_house_blend.txt";
}

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Lines without their CR LF.
inline std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < bytes.size()) {
    const auto end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  return bytes;
}

// Small in pre-infusion from the editor's boxes (0:20 on, 0:10 off), medium in pulse
// brew, large in easy pulse of 10:00; LOCK on; no batch ever chosen.
inline void stageHouseBlend(PellicorModule& m) {
  m.TagCommand = kTagCommandRecipe;
  m.Units = kUnitsEnglish;
  m.RecipeNumber = 12;
  m.RecipeName = "House Blend";
  m.LockLetter = "L";
  m.SmallOunces = 64;
  m.SmallLiters = 1.89f;
  m.SmallBypass = 0;
  m.SmallDripOut = 60;
  m.MediumOunces = 128.5f;
  m.MediumLiters = 3.8f;
  m.MediumBypass = 20;
  m.MediumPulseFirstOn = 10;
  m.MediumPulseOff = 20;
  m.MediumPulseLastOn = 15;
  m.MediumDripOut = 62;
  m.LargeOunces = 192;
  m.LargeLiters = 5.68f;
  m.LargeBypass = 20;
  const PulseValues easy = packEasyPulse(600);
  m.LargePulseFirstOn = easy.firstOn;
  m.LargePulseOff = easy.off;
  m.LargePulseLastOn = easy.lastOn;
  m.LargeDripOut = 120;
  m.SmallGrindTime = 2.4f;
  m.MediumGrindTime = 5.1f;
  m.LargeGrindTime = 9.7f;
  m.SmallRunOn = 10;
  m.MediumRunOn = 10;
  m.LargeRunOn = 12;
}

// The boxes above every recipe editor's columns, on a window of their own and
// without the editor's rules.
class FakeRecipeWindow : public Form {
 public:
  TextBox txtNum{*this, "txtNum"};
  TextBox txtName{*this, "txtName"};
  CheckBox Check1{*this, "Check1"};
  OptionButton optEnglish{*this, "optEnglish"};
  OptionButton optMetric{*this, "optMetric"};
  explicit FakeRecipeWindow(std::string name) : Form(std::move(name)) {}

  // The boxes as the map holds them; a box the map leaves out reads "0".
  void fillFrom(const std::map<std::string, std::string>& boxes) {
    for (Control* c : controls()) {
      if (c->kind() != ControlKind::TextBox) continue;
      auto it = boxes.find(c->name());
      static_cast<TextBox*>(c)->setText(it == boxes.end() ? std::string("0") : it->second);
    }
  }
};

// The coffee editor's columns.
class FakeCoffeeEditor : public FakeRecipeWindow {
 public:
  BatchColumn small{*this, kCoffeeGrid, kCoffeeSmallColumn};
  BatchColumn medium{*this, kCoffeeGrid, kCoffeeMediumColumn};
  BatchColumn large{*this, kCoffeeGrid, kCoffeeLargeColumn};
  FakeCoffeeEditor() : FakeRecipeWindow("frmFakeCoffee") {}
  RecipeWindowView view() {
    return RecipeWindowView{txtNum, txtName, Check1, optEnglish, optMetric, {}, {&small, &medium, &large}, {}};
  }
};

// The Half and Full columns and brew buttons of the two-batch and hot-tea editors.
class FakeHalfFullEditor : public FakeRecipeWindow {
 public:
  OptionButton chkBrewA{*this, "chkBrewA"};
  OptionButton chkBrewB{*this, "chkBrewB"};
  OptionButton chkBrewC{*this, "chkBrewC"};
  BatchColumn half;
  BatchColumn full;
  FakeHalfFullEditor(std::string name, const BatchGridLayout& grid, const BatchColumnSpec& halfSpec,
                     const BatchColumnSpec& fullSpec)
      : FakeRecipeWindow(std::move(name)), half(*this, grid, halfSpec), full(*this, grid, fullSpec) {}
  RecipeWindowView view() {
    return RecipeWindowView{
        txtNum, txtName, Check1, optEnglish, optMetric, {}, {&half, &full, nullptr}, {&chkBrewA, &chkBrewB, &chkBrewC}};
  }
};

// Fresh record, fake editor boxes, a scratch folder and a file table of its own.
class StagingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetPellicorModule();
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("qv-staging-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    boxes_ = {{"txtFSmallOnPreMin", "0"}, {"txtFSmallOnPreSec", "20"}, {"txtSmallOffPreMin", "0"},
              {"txtSmallOffPreSec", "10"}, {"txtLSmallOnPulsMin", "0"}, {"txtLSmallOnPulsSec", "00"}};
    // The editor's boxes as the map holds them at the moment the view is asked for;
    // a box the map leaves out reads "0".
    current() = this;
    previousView_ = supplyRecipeView(RecipeEditorKind::Coffee, [] {
      StagingTest& t = *current();
      ++t.viewReads_;
      t.editor_.fillFrom(t.boxes_);
      return t.editor_.view();
    });
    previousHotTeaView_ = supplyRecipeView(RecipeEditorKind::HotTea, [] {
      StagingTest& t = *current();
      ++t.hotTeaViewReads_;
      t.hotTea_.fillFrom(t.boxes_);
      return t.hotTea_.view();
    });
    previousTwoBatchView_ = supplyRecipeView(RecipeEditorKind::TwoBatch, [] {
      StagingTest& t = *current();
      ++t.twoBatchViewReads_;
      t.twoBatch_.fillFrom(t.boxes_);
      return t.twoBatch_.view();
    });
    previous_ = installWindowReadHooks(WindowReadHooks{
        .statusLine =
            [this](std::string_view form, std::string_view caption) {
              statusLines_.push_back(std::string(form) + ": " + std::string(caption));
            },
    });
  }

  void TearDown() override {
    files_.closeAll(false);
    installWindowReadHooks(previous_);
    supplyRecipeView(RecipeEditorKind::Coffee, previousView_);
    supplyRecipeView(RecipeEditorKind::TwoBatch, previousTwoBatchView_);
    supplyRecipeView(RecipeEditorKind::HotTea, previousHotTeaView_);
    current() = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    resetPellicorModule();
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  FileTable files_;
  std::filesystem::path dir_;
  static StagingTest*& current() {
    static StagingTest* running = nullptr;
    return running;
  }
  FakeCoffeeEditor editor_;
  FakeHalfFullEditor twoBatch_{"frmFakeTwoBatch", kTwoBatchGrid, kTwoBatchHalfColumn, kTwoBatchFullColumn};
  FakeHalfFullEditor hotTea_{"frmFakeHotTea", kHotTeaGrid, kHotTeaHalfColumn, kHotTeaFullColumn};
  int hotTeaViewReads_ = 0;
  RecipeViewSource previousHotTeaView_ = nullptr;
  int twoBatchViewReads_ = 0;
  RecipeViewSource previousTwoBatchView_ = nullptr;
  std::map<std::string, std::string> boxes_;
  int viewReads_ = 0;
  RecipeViewSource previousView_ = nullptr;
  std::vector<std::string> statusLines_;
  WindowReadHooks previous_;
};

}  // namespace qv::stagingtest
