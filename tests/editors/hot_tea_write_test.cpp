// Write Recipe and Ads of the hot-tea editor, from the start-up window's Hot Tea
// button to the simulated tag writer: the preset through TempRecipe.txt, the preset
// edited, saved, reopened and written, a reopened recipe numbered below 1000 sent
// from its four-digit file, a dedicated-funnel tag per batch, each frame against
// hand-made bytes; and the write's stops and mends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editors/hottea/hot_tea_recipe.h"
#include "files/file_window.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "shell/switchboard.h"
#include "staging/capture.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/write_test.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::Driver;
using test::PellicorDevice;

constexpr const char* kStart = "frmSwitchboard";
constexpr const char* kEd = "frmHotTeaRecipe";
constexpr const char* kFile = "frmHotTeaFile";
constexpr const char* kAd = "frmTwoBatchAd";
constexpr const char* kNumber = "Please Enter a Coffee Number From 1 To 999";

struct Batch {
  int volumeHigh, volumeLow, dripFifths, bypass, firstOn, off, lastOn;
};
// The preset's design boxes: 64.0 oz and a 1:15 drip-out in both batches, plain brew.
constexpr Batch kDesign{2, 128, 15, 0, 0, 0, 0};

// A frame as the device must receive it: "A", the command, the number, the name,
// Half, Full and the third batch a copy of Full, the brew-button grinder bytes, the lock.
std::string frameOf(std::uint8_t command, int number, const std::string& name, Batch half, Batch full,
                    int button, std::uint8_t lock = 0) {
  std::vector<int> bytes = {65, command, number / 256, number % 256};
  for (char ch : name) bytes.push_back(static_cast<unsigned char>(ch));
  for (const Batch& b : {half, full, full})
    bytes.insert(bytes.end(), {b.volumeHigh, b.volumeLow, b.dripFifths, b.bypass, b.firstOn, b.off, b.lastOn});
  bytes.insert(bytes.end(), {0, 12, 0, 0, 34, 0, 0, button, 0});
  return test::sealFrame(std::move(bytes), lock);
}

constexpr const char* kHotTea = "    HOT TEA     ";

class HotTeaWrite : public test::WriteTest {
 protected:
  HotTeaWrite() : WriteTest(kEd, kRecipeChanged) {}
  void SetUp() override {
    m().Units = kUnitsEnglish;
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);  // the probe finds the writer on port 2
    ASSERT_EQ(m().CommPortNumber, 2);
    drv.click(kStart, "btnHotTea");
  }

  FrmHotTeaRecipe& ed() { return frmHotTeaRecipe(); }

};

TEST_F(HotTeaWrite, ThePresetGoesOutThroughTheTemporaryFile) {
  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], frameOf(1, 2004, kHotTea, kDesign, kDesign, 0));
  EXPECT_TRUE(fs::exists(temp())) << "the word HotTea is not empty";
  EXPECT_EQ(readLines(temp())[8].substr(50), "2004");
  EXPECT_EQ(drv.tag(kEd), "Written");
  drv.advance(1);
  EXPECT_EQ(drv.text(kEd, "lblPrompt2"), "Write Successful");
  EXPECT_EQ(m().WriteState, 0);
}

// The program walked as a technician would: the preset edited, saved, reopened
// from either list order and written.
TEST_F(HotTeaWrite, ThePresetEditedSavedReopenedAndWritten) {
  drv.fill(kEd, "txtMedByp", "20");
  drv.click(kEd, "cmdAssignBrewButton");
  drv.click(kEd, "chkBrewB");
  drv.click(kEd, "cmdMedPuls");
  for (const char* d : {"txtMedPulsFOn", "txtMedPulsOff", "txtMedPulsLOn"}) drv.dblClick(kEd, d);
  drv.focus(kEd, "txtName");
  drv.click(kEd, "cmdSave");
  drv.click(kFile, "cmdSave");
  ASSERT_TRUE(fs::exists(program() / "HotTeaRecipe" / "2004 HOT TEA.txt"));
  drv.close(kEd);
  ASSERT_FALSE(drv.loaded(kEd));

  const Batch full{2, 128, 15, 20, 30, 15, 15};
  for (bool nameOrder : {false, true}) {
    drv.click(kStart, "btnHotTea");
    drv.click(kEd, "cmdRetreive");
    if (nameOrder) drv.click(kFile, "cmdSort");
    drv.dblClickItem(kFile, "List1", 0);
    EXPECT_EQ(drv.value(kEd, "chkBrewB"), 1);
    EXPECT_EQ(drv.text(kEd, "txtMedByp"), "20");
    expectLock();
    const auto before = device->frames.size();
    write();
    ASSERT_EQ(device->frames.size(), before + 1);
    EXPECT_EQ(device->frames.back(), frameOf(1, 2004, kHotTea, kDesign, full, 11)) << nameOrder;
    drv.advance(1);
    drv.close(kEd);
  }
}

// A recipe numbered below 1000 is saved under the file window's four-digit name, and
// that file, opened again, is the one the unchanged write sends: the name bytes are
// the file's (typed with a blank at its start, shown trimmed).
TEST_F(HotTeaWrite, AReopenedUnchangedRecipeNumberedBelow1000GoesOutFromItsFile) {
  drv.run([&] {
    ed().txtNum.setLocked(false);
    ed().txtNum.setText("123");
    ed().txtName.setLocked(false);
    ed().txtName.setText(" LEMON TEA");
  });
  drv.click(kEd, "cmdSave");
  drv.click(kFile, "cmdSave");
  ASSERT_TRUE(fs::exists(program() / "HotTeaRecipe" / "0123 LEMON TEA.txt"));

  drv.click(kEd, "cmdRetreive");
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.text(kEd, "txtNum"), "123");
  EXPECT_EQ(drv.text(kEd, "txtName"), "LEMON TEA");
  drv.run([&] { ed().setTag(""); });  // as after a time-out: nothing special
  ASSERT_FALSE(drv.changed(kEd));
  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], frameOf(1, 123, "    LEMON TEA   ", kDesign, kDesign, 0));
}

TEST_F(HotTeaWrite, ADedicatedFunnelTagCarriesItsBatchAndTheLock) {
  struct Case {
    const char* option;
    std::uint8_t command;
  };
  drv.click(kEd, "cmdDedicated");
  for (const Case& c : {Case{"optSmall", 68}, Case{"optMedium", 132}, Case{"optNoBatch", 4}}) {
    drv.click(kEd, c.option);
    drv.setChanged(kEd, false);
    expectLock(vbYes, kWithLock);
    const auto before = device->frames.size();
    write();
    ASSERT_EQ(device->frames.size(), before + 1) << c.option;
    EXPECT_EQ(device->frames.back(), frameOf(c.command, 2004, kHotTea, kDesign, kDesign, 0, 76)) << c.option;
    EXPECT_EQ(m().TagCommand, kTagCommandDedicatedFunnel);
    drv.advance(1);
  }
}

// ---- mends

// With no brew button chosen the tag names none, whatever another editor left.
TEST_F(HotTeaWrite, NoBrewButtonStagesNone) {
  m().LargeGrindTime = kBrewButtonB;
  drv.run([] { CaptureHotTeaRecipe(); });
  EXPECT_EQ(m().LargeGrindTime, kBrewButtonNone);
  m().LargeGrindTime = kBrewButtonC;
  expectLock();
  write();
  EXPECT_EQ(device->frames.at(0), frameOf(1, 2004, kHotTea, kDesign, kDesign, 0));
}

TEST_F(HotTeaWrite, AdsOpensTheAdEditorAndTheNextWriteTakesTheWindowsOwnCommand) {
  drv.fill(kEd, "txtMedByp", "20");
  drv.click(kEd, "cmdAds");
  EXPECT_EQ(m().TagCommand, kTagCommandAdPosition1);
  EXPECT_TRUE(fs::is_directory(program() / "TwoBatchAds"));
  EXPECT_TRUE(drv.formVisible(kAd));
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.text(kEd, "txtMedByp"), "20");

  drv.activate(kEd);
  expectLock();
  expectSave(vbNo);  // the ad editor's opening leaves the edit unsaved
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(device->frames[0][1]), 1);
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
  drv.advance(1);

  // From dedicated-funnel mode the batch options still show: a dedicated-funnel tag.
  expectSave(vbNo);  // the edit is still unsaved: entering asks before it lets it go
  drv.click(kEd, "cmdDedicated");
  drv.click(kEd, "optSmall");
  drv.click(kEd, "cmdAds");
  drv.activate(kEd);  // selects the units option, which shares the batch options' group
  drv.click(kEd, "optSmall");
  drv.setChanged(kEd, false);
  expectLock(vbYes, kWithLock);
  write();
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(device->frames[1][1]), 68);
  EXPECT_EQ(m().TagCommand, kTagCommandDedicatedFunnel);
}

// The saved file changed since into another layout, which the write could not read:
// the window goes out as it shows.
TEST_F(HotTeaWrite, ASavedFileChangedIntoAnotherLayoutGoesOutAsTheWindowShows) {
  drv.click(kEd, "cmdSave");
  drv.click(kFile, "cmdSave");
  const fs::path saved = program() / "HotTeaRecipe" / "2004 HOT TEA.txt";
  std::vector<std::string> lines = readLines(saved);
  lines[59] = "Large Gate Time" + lines[59].substr(15);
  writeLines(saved, lines);
  drv.run([&] { ed().setTag(""); });
  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], frameOf(1, 2004, kHotTea, kDesign, kDesign, 0));
  EXPECT_FALSE(files().isOpen(1));
}

TEST_F(HotTeaWrite, ANumberBoxThatIsNoNumberStopsWriteAndSaveBeforeTheCapture) {
  drv.run([&] {
    ed().txtNum.setLocked(false);
    ed().txtNum.setText("");
  });
  m().RecipeName = "STAGED BEFORE";
  drv.expectBox(kNumber, kTitle);
  write();
  EXPECT_EQ(drv.focused(), "frmHotTeaRecipe.txtNum");
  EXPECT_EQ(m().RecipeName, "STAGED BEFORE");

  drv.expectBox(kNumber, kTitle);
  drv.run([&] { ed().cmdSave_Click(); });  // a click would leave the box and run its own check first
  EXPECT_EQ(m().RecipeName, "STAGED BEFORE");
  EXPECT_FALSE(drv.formVisible(kFile));
  EXPECT_TRUE(device->frames.empty());
}

// Another box holding an entry its check refused stops the write before the
// capture, with that box's own message and the focus in it: nothing goes out.
TEST_F(HotTeaWrite, ARefusedEntryLeftInABoxStopsTheWriteThere) {
  drv.run([&] { ed().SmallBatch.box(BatchRole::Bypass).setText("7x"); });
  drv.expectBox("Please Enter a Number Between 0 and 90 For Bypass", "Zelk Quorvane System");
  write();
  EXPECT_TRUE(device->frames.empty());
  EXPECT_EQ(drv.focused(), std::string(kEd) + ".txtSmallByp");
}

TEST_F(HotTeaWrite, NoToTheLockQuestionLeavesNothingPending) {
  expectLock(vbNo);
  write();
  EXPECT_EQ(m().WriteState, 0);
  EXPECT_TRUE(device->frames.empty());
}

TEST_F(HotTeaWrite, YesToSaveThenTheFileWindowsSaveResumesTheWrite) {
  drv.fill(kEd, "txtMedByp", "20");
  expectLock();
  expectSave(vbYes);
  write();
  EXPECT_EQ(m().WriteState, 1);
  drv.click(kFile, "cmdSave");
  EXPECT_TRUE(fs::exists(program() / "HotTeaRecipe" / "2004 HOT TEA.txt"));
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], frameOf(1, 2004, kHotTea, kDesign, {2, 128, 15, 20, 0, 0, 0}, 0));
  EXPECT_EQ(drv.tag(kEd), "Written");
}

}  // namespace
}  // namespace qv
