#pragma once
// The iced-tea editor as a user meets it: its selector, the editor, its file window
// and the simulated tag writer, and the frames the writer must receive, built by
// hand from the recipe's values.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editors/icedtea/iced_tea_recipe.h"
#include "shell/iced_tea_selector.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv::icedtea_test {

namespace fs = std::filesystem;

inline constexpr const char* kEd = "frmTeaRecipe";
inline constexpr const char* kSel = "frmIcedTeaSelector";
inline constexpr const char* kFile = "frmIcedTeaFile";
inline constexpr const char* kTitle = "ZELK Quorvane System";
inline constexpr const char* kZelk = "Zelk Quorvane System";
inline constexpr const char* kNoLock =
    "Writing Without LOCK Selected \rWill Allow An Overwrite In The Future \rDo You Want To Continue With The Write "
    "Operation?";
inline constexpr const char* kWithLock =
    "Writing With LOCK Selected \rWill Prevent Any Further Writes\rDo You Want To Continue With The Write Operation?";
inline constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";

// One batch of the frame: volume in tag units, drip-out in 5-second counts, the
// three pulse bytes.
struct FrameBatch {
  int volume;
  int drip;
  int firstOn = 0, off = 0, lastOn = 0;
};

// Everything of an iced frame that a recipe sets.
struct IcedFrameValues {
  int command = 1;
  int number = 0;
  std::string name;  // 16 characters, as the tag carries it
  FrameBatch half;
  FrameBatch full;
  int halfDilution = 0, halfDelay = 0;  // tag units, 5-second counts
  int fullDilution = 0, fullDelay = 0;
  int button = 0;  // 10, 11, 12 or 0
  int lock = 0;
  bool metric = false;
};

inline std::string frameOf(const IcedFrameValues& v) {
  std::vector<int> b = {65, v.command, v.number / 256, v.number % 256};
  for (char ch : v.name) b.push_back(static_cast<unsigned char>(ch));
  for (const FrameBatch* batch : {&v.half, &v.full}) {
    const bool flagged = batch == &v.half && v.metric;
    b.insert(b.end(), {batch->volume / 256 + (flagged ? 128 : 0), batch->volume % 256, batch->drip, 0,
                       batch->firstOn, batch->off, batch->lastOn});
  }
  b.insert(b.end(), {v.halfDilution / 256, v.halfDilution % 256, v.halfDelay, 0, v.fullDilution / 256,
                     v.fullDilution % 256, v.fullDelay});
  b.insert(b.end(), {0, 12, 0, 0, 34, 0, 0, v.button, 0});
  b.resize(83, 0);
  b.push_back(v.lock);
  int sum = 13;
  for (int x : b) sum += x;
  b.push_back((256 - sum % 256) % 256);
  b.push_back(13);
  std::string frame;
  for (int x : b) frame.push_back(static_cast<char>(x));
  return frame;
}

// The Tea 1 preset unchanged, English.
inline IcedFrameValues tea1Values() {
  IcedFrameValues v;
  v.number = 2000;
  v.name = "     TEA 1      ";
  v.half = {800, 11};
  v.full = {800, 16};
  v.halfDilution = 3080;
  v.fullDilution = 3080;
  return v;
}

// Public, so that a table's set-up steps can drive it.
class IcedTeaTest : public ::testing::Test {
 public:
  void SetUp() override {
    device = drv.attachPellicor(2);
    m().CommPortNumber = 2;
    m().Units = kUnitsEnglish;
    drv.start<FrmIcedTeaSelector>();
  }

  FrmTeaRecipe& ed() { return frmTeaRecipe(); }
  PellicorModule& m() { return drv.staging(); }
  fs::path program() { return drv.host().programFolder(); }

  void preset(const char* button) { drv.click(kSel, button); }
  void expectLock(MsgResult answer = vbYes, const char* question = kNoLock) {
    drv.expectBox(question, kTitle, MsgButtons::YesNo, answer);
  }
  void expectSave(MsgResult answer) { drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, answer); }
  // A write of a changed recipe, not saved first.
  void writeUnsaved(const char* lock = kNoLock) {
    expectLock(vbYes, lock);
    expectSave(vbNo);
    drv.click(kEd, "cmdWrite");
  }
  void writeUnchanged(const char* lock = kNoLock) {
    expectLock(vbYes, lock);
    drv.click(kEd, "cmdWrite");
  }
  // Saved through the file window.
  void save() {
    drv.click(kEd, "cmdSave");
    drv.click(kFile, "cmdSave");
  }
  // A numbered tea named and numbered as the user types them.
  void numberedTea(const char* number, const char* name) {
    preset("btnNumberedTea");
    drv.fill(kEd, "txtName", name);
    drv.fill(kEd, "txtNum", number);
    drv.focus(kEd, "txtName");
  }
  const std::string& lastFrame() { return device->frames.back(); }
  int byte(int n) { return static_cast<unsigned char>(lastFrame().at(static_cast<std::size_t>(n - 1))); }

  test::Driver drv;
  std::shared_ptr<test::PellicorDevice> device;
};

}  // namespace qv::icedtea_test
