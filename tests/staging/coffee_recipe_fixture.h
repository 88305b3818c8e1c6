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
#include <vector>

#include "platform/files.h"
#include "staging/pellicor.h"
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
    previous_ = installWindowReadHooks(WindowReadHooks{
        .boxText =
            [this](std::string_view form, std::string_view box) {
              boxForms_.emplace_back(form);
              auto it = boxes_.find(std::string(box));
              return it == boxes_.end() ? std::string("0") : it->second;
            },
        .statusLine =
            [this](std::string_view form, std::string_view caption) {
              statusLines_.push_back(std::string(form) + ": " + std::string(caption));
            },
        .optionSelected = [this](std::string_view, std::string_view option) {
          return selectedOptions_.count(std::string(option)) > 0;
        },
        .controlEnabled = [this](std::string_view, std::string_view control) {
          return disabledControls_.count(std::string(control)) == 0;
        },
    });
  }

  void TearDown() override {
    files_.closeAll(false);
    installWindowReadHooks(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    resetPellicorModule();
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  FileTable files_;
  std::filesystem::path dir_;
  std::map<std::string, std::string> boxes_;
  std::vector<std::string> boxForms_;
  std::vector<std::string> statusLines_;
  std::set<std::string> selectedOptions_;   // the editor's options that are selected
  std::set<std::string> disabledControls_;  // the editor's controls that are disabled
  WindowReadHooks previous_;
};

}  // namespace qv::stagingtest
