// Save and Write Recipe of the two-batch coffee editor, through the two-batch file
// window and against the simulated tag writer: the frames of a grinder recipe, a
// brew-button recipe and a dedicated-funnel tag, a saved recipe sent from its file,
// the write resumed after its save, and the write's stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editors/twobatch/two_batch_recipe.h"
#include "files/file_window.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "shell/coffee_two_batch_selector.h"
#include "staging/capture.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/write_test.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using R = BatchRole;
using test::Driver;
using test::PellicorDevice;

constexpr const char* kEd = "frmTwoBatchRecipe";
constexpr const char* kSel = "frmCoffeeTwoBatchSelector";
constexpr const char* kFile = "frmTwoBatchFile";
constexpr const char* kNumber = "Please Enter a Coffee Number From 1 To 998";

// A frame as the device must receive it: "A", the command, number 12, the name, the
// Half and Full batches (the third a copy of Full), the grinder bytes, the lock.
std::string frameOf(std::uint8_t command, const std::vector<int>& grinder, std::uint8_t lock = 0) {
  std::vector<int> bytes = {65, command, 0, 12};
  for (char ch : std::string("      CAFE      ")) bytes.push_back(ch);
  const std::vector<int> half = {2, 128, 12, 0, 0, 0, 0};   // 64.0 oz, 1:00 drip
  const std::vector<int> full = {2, 128, 18, 0, 0, 0, 0};   // 64.0 oz, 1:30 drip
  for (const auto* batch : {&half, &full, &full}) bytes.insert(bytes.end(), batch->begin(), batch->end());
  bytes.insert(bytes.end(), grinder.begin(), grinder.end());
  return test::sealFrame(std::move(bytes), lock);
}

const std::vector<int> kDesignGrinder = {0, 24, 10, 0, 51, 10, 0, 0, 0};  // gates 2.4 s, 5.1 s; clean-out 10 s

class TwoBatchWrite : public test::WriteTest {
 protected:
  TwoBatchWrite() : WriteTest(kEd, kRecipeChanged) {}
  void SetUp() override {
    m().CommPortNumber = 2;
    m().Units = kUnitsEnglish;
    drv.start<FrmCoffeeTwoBatchSelector>();
    drv.click(kSel, "cmdNew");
    fillCafe();
  }

  FrmTwoBatchRecipe& ed() { return frmTwoBatchRecipe(); }

  void fillCafe() {
    drv.fill(kEd, "txtName", "CAFE");
    drv.fill(kEd, "txtNum", "12");
    drv.focus(kEd, "txtName");
  }
  void writeNew() {
    expectLock();
    expectSave(vbNo);
    write();
  }
  // Saved through the file window, the editor active again.
  void saveThroughFileWindow() {
    drv.click(kEd, "cmdSave");
    drv.click(kFile, "cmdSave");
  }
};

TEST_F(TwoBatchWrite, AGrinderRecipeSendsItsGateAndCleanOutTimes) {
  writeNew();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], frameOf(1, kDesignGrinder));
  EXPECT_EQ(drv.tag(kEd), "Written");
  drv.advance(1);
  EXPECT_EQ(drv.text(kEd, "lblPrompt2"), "Write Successful");
  EXPECT_EQ(m().WriteState, 0);
}

TEST_F(TwoBatchWrite, ABrewButtonRecipeSendsTheMarkersAndItsButton) {
  drv.click(kEd, "cmdAssignBrewButton");
  drv.click(kEd, "chkBrewB");
  writeNew();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], frameOf(1, {0, 12, 0, 0, 34, 0, 0, 11, 0}));
}

TEST_F(TwoBatchWrite, ABrewButtonRecipeWithNoButtonChosenStagesNone) {
  m().LargeGrindTime = kBrewButtonB;  // left by another editor
  drv.click(kEd, "cmdAssignBrewButton");
  drv.click(kEd, "chkBrewB");
  drv.run([&] { ed().chkBrewB.setValue(false); });
  drv.run([] { CaptureTwoBatchRecipe(); });
  EXPECT_EQ(m().LargeGrindTime, kBrewButtonNone);
  writeNew();
  EXPECT_EQ(device->frames.at(0), frameOf(1, {0, 12, 0, 0, 34, 0, 0, 0, 0}));
}

TEST_F(TwoBatchWrite, ADedicatedFunnelTagCarriesItsBatchAndTheLock) {
  struct Case {
    const char* option;
    std::uint8_t command;
  };
  for (const Case& c : {Case{"optSmall", 68}, Case{"optMedium", 132}, Case{"optNoBatch", 4}}) {
    m().BatchSize = Variant(-1);
    drv.setChanged(kEd, false);  // the last tag discarded without the save question
    drv.click(kSel, "cmdDed");
    fillCafe();
    drv.click(kEd, c.option);
    drv.setChanged(kEd, false);
    expectLock(vbYes, kWithLock);
    const auto before = device->frames.size();
    write();
    ASSERT_EQ(device->frames.size(), before + 1) << c.option;
    EXPECT_EQ(device->frames.back(), frameOf(c.command, kDesignGrinder, 76)) << c.option;
    EXPECT_EQ(m().TagCommand, kTagCommandDedicatedFunnel) << "the plain command back after the write";
    drv.advance(1);
  }
}

// The saved file given a bypass that the window does not show: it no longer holds
// the recipe on screen, and the unchanged write sends the window.
TEST_F(TwoBatchWrite, ASavedFileChangedSinceGoesOutAsTheWindowShows) {
  saveThroughFileWindow();
  const fs::path saved = program() / "TwoBatchRecipe" / "012 CAFE.txt";
  ASSERT_TRUE(fs::exists(saved));
  std::vector<std::string> lines = readLines(saved);
  ASSERT_EQ(lines.size(), 88u);
  lines[24] = lines[24].substr(0, 58) + " 7";
  writeLines(saved, lines);
  ASSERT_FALSE(drv.changed(kEd));
  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], frameOf(1, kDesignGrinder));
}

TEST_F(TwoBatchWrite, YesToSaveThenTheFileWindowsSaveResumesTheWriteWithoutAsking) {
  expectLock();
  expectSave(vbYes);
  write();
  EXPECT_EQ(m().WriteState, 1);
  EXPECT_TRUE(drv.formVisible(kFile));
  drv.click(kFile, "cmdSave");  // marks the write resumed; the editor is active again
  EXPECT_TRUE(fs::exists(program() / "TwoBatchRecipe" / "012 CAFE.txt"));
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], frameOf(1, kDesignGrinder));
  EXPECT_EQ(drv.tag(kEd), "Written");
  EXPECT_FALSE(drv.changed(kEd));
}

// The saved file changed since into another layout (line 60 no tag-constants line),
// which the write could not read: the window goes out as it shows.
TEST_F(TwoBatchWrite, ASavedFileChangedIntoAnotherLayoutGoesOutAsTheWindowShows) {
  saveThroughFileWindow();
  const fs::path saved = program() / "TwoBatchRecipe" / "012 CAFE.txt";
  std::vector<std::string> lines = readLines(saved);
  lines[59] = "Large Gate Time" + lines[59].substr(15);
  writeLines(saved, lines);
  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], frameOf(1, kDesignGrinder));
  EXPECT_FALSE(files().isOpen(1));
}

TEST_F(TwoBatchWrite, ANumberBoxThatIsNoNumberStopsWriteAndSaveBeforeTheCapture) {
  drv.setChanged(kEd, false);
  drv.click(kSel, "cmdNew");
  drv.fill(kEd, "txtName", "NEW");  // the number box never left
  drv.run([&] { ed().cmdWrite.setEnabled(true); });  // as leaving the name box would
  m().RecipeName = "STAGED BEFORE";
  drv.expectBox(kNumber, kTitle);
  write();
  EXPECT_EQ(drv.focused(), "frmTwoBatchRecipe.txtNum");
  EXPECT_EQ(m().RecipeName, "STAGED BEFORE");
  EXPECT_EQ(device->opens, 0);

  drv.expectBox(kNumber, kTitle);
  drv.run([&] { ed().cmdSave_Click(); });
  EXPECT_EQ(drv.focused(), "frmTwoBatchRecipe.txtNum");
  EXPECT_EQ(m().RecipeName, "STAGED BEFORE");
  EXPECT_FALSE(drv.formVisible(kFile));
}

// Another box holding an entry its check refused stops the write before the
// capture, with that box's own message and the focus in it: nothing goes out.
TEST_F(TwoBatchWrite, ARefusedEntryLeftInABoxStopsTheWriteThere) {
  drv.run([&] {
    ed().SmallBatch.box(R::Bypass).setText("7x");
    ed().SmallBatch.box(R::PreOnSec).setText("x");
  });
  drv.expectBox("Please Enter a Number Between 0 and 90 For Bypass", "Zelk Quorvane System");
  write();
  EXPECT_TRUE(device->frames.empty());
  EXPECT_EQ(drv.focused(), std::string(kEd) + ".txtSmallByp");
}

TEST_F(TwoBatchWrite, NoToTheLockQuestionLeavesNothingPending) {
  expectLock(vbNo);
  write();
  EXPECT_EQ(m().WriteState, 0);
  EXPECT_EQ(device->opens, 0);
}

// An ad editor's write leaves its card command behind; this window writes its own.
TEST_F(TwoBatchWrite, AnAdCommandLeftBehindGivesWayToTheWindowsOwn) {
  m().TagCommand = kTagCommandAdPosition1;
  writeNew();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(device->frames[0][1]), 1);
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
  drv.advance(1);

  drv.setChanged(kEd, false);
  drv.click(kSel, "cmdDed");
  fillCafe();
  drv.click(kEd, "optSmall");
  m().TagCommand = kTagCommandAdPosition1 + 1;
  expectLock(vbYes, kWithLock);
  expectSave(vbNo);
  write();
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(device->frames[1][1]), 68);
  EXPECT_EQ(m().TagCommand, kTagCommandDedicatedFunnel);
}

}  // namespace
}  // namespace qv
