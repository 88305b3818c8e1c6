/*
 * Starts the program on its coffee selector for each test and works on real files below the driver
 * host's program folder. Recipes are written through the program's own file table and tag printer,
 * then the tests click through the window and read both its list and the disk. The disk helpers
 * for named folders go through folder(), which creates the folder it is asked for, so even
 * filesIn() leaves one behind.
 */
#pragma once
// A program with its coffee selector shown and helpers to put recipe files into
// the program's folders and read the coffee file window's list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/file_window.h"
#include "platform/files.h"
#include "platform/number.h"
#include "shell/coffee_only_selector.h"
#include "staging/pellicor.h"
#include "staging/tag_constants_file.h"
#include "support/driver.h"

namespace qv::filestest {

inline constexpr const char* kFile = "frmFile";
inline constexpr const char* kEd = "frmNewRecipe";
inline constexpr const char* kSel = "frmCoffeeOnlySelector";
// Differs from kEditorTitle only by three blanks after ZELK instead of one, so the two are not
// interchangeable in a box check.
inline constexpr const char* kTitle = "ZELK   Quorvane System";
inline constexpr const char* kEditorTitle = "ZELK Quorvane System";

class FileWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;
    drv.start<FrmCoffeeOnlySelector>();
  }

  std::filesystem::path folder(const char* name) {
    std::filesystem::create_directories(drv.host().programFolder() / name);
    return drv.host().programFolder() / name;
  }

  // A recipe file as the program saves it: small 64 oz, medium 128, large 192.
  std::filesystem::path writeRecipe(const char* folderName, int number, const std::string& name,
                                    const std::function<void(PellicorModule&)>& tweak = {}) {
    // A module of its own, so writing a file leaves the fields of modPellicor() as the test set
    // them.
    PellicorModule m;
    m.TagCommand = kTagCommandRecipe;
    m.Units = kUnitsEnglish;
    m.RecipeNumber = static_cast<std::int16_t>(number);
    m.RecipeName = name;
    m.LockLetter = " ";
    const float volumes[] = {64, 128, 192};
    for (int s = 0; s < 3; ++s) {
      BatchFields b = m.batch(static_cast<BatchSlot>(s));
      b.Ounces = volumes[s];
      b.DripOut = static_cast<std::int16_t>(60 + 30 * s);
      b.Bypass = static_cast<std::int16_t>(s ? 20 : 0);
      b.GrindTime = 2.5f + static_cast<float>(s);
      b.RunOn = 10;
    }
    // Runs after the defaults and before the print, so it can override what is set above. The file
    // name still comes from the number and name arguments.
    if (tweak) tweak(m);
    const std::filesystem::path path = folder(folderName) / (Format(number, "000") + " " + name + ".txt");
    FileTable t;
    t.open(1, path.string(), OpenMode::Output);
    printTagConstantsFile(t, m, kCoffeeTagFile);
    t.close(1);
    return path;
  }

  static void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // File names in a folder, hidden temporaries included.
  std::vector<std::string> filesIn(const char* name) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder(name))) out.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order. Sorting by bytes puts capitals before small
    // letters.
    std::sort(out.begin(), out.end());
    return out;
  }

  std::vector<std::string> entries() { return frmFile().List1.items(); }
  std::string selected() { return frmFile().List1.Text(); }

  // The selector's Existing Recipes over a folder that has files.
  void existingRecipes() { drv.click(kSel, "cmdExist"); }

  test::Driver drv;
};

}  // namespace qv::filestest
