// Write Recipe of the three-batch coffee editor against the simulated tag writer on
// the virtual clock: the checks and questions, the source file, the frames on the
// line, the device's replies, the timer, and the write resumed after a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editors/coffee/new_recipe.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "shell/coffee_only_selector.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/write_test.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using R = BatchRole;
using test::Driver;
using test::PellicorDevice;

constexpr const char* kEd = "frmNewRecipe";
constexpr const char* kNumber = "Please Enter a Coffee Number From 1 To 998";

// The frame of the design-default recipe numbered 12 and named CAFE, as the device
// must receive it.
std::string cafeFrame(std::uint8_t command = 1, std::uint8_t lock = 0) {
  std::vector<int> bytes = {65, command, 0, 12};
  for (char ch : std::string("      CAFE      ")) bytes.push_back(ch);
  const std::vector<int> batches = {2, 128, 12, 0,  0, 0, 0,  // 64.0 oz, 1:00 drip, no bypass
                                    5, 0,   18, 20, 0, 0, 0,  // 128.0 oz, 1:30, 20 %
                                    7, 128, 24, 20, 0, 0, 0,  // 192.0 oz, 2:00, 20 %
                                    0, 24,  10, 0,  51, 10,   // gate 2.4 s and 5.1 s, clean-out 10 s
                                    0, 97,  10};
  bytes.insert(bytes.end(), batches.begin(), batches.end());
  return test::sealFrame(std::move(bytes), lock);
}

class CoffeeWrite : public test::WriteTest {
 protected:
  CoffeeWrite() : WriteTest(kEd, kRecipeChanged) {}
  void SetUp() override {
    drv.staging().CommPortNumber = 2;
    drv.staging().Units = kUnitsEnglish;
    drv.start<FrmCoffeeOnlySelector>();
    drv.click("frmCoffeeOnlySelector", "cmdNew");
    fillCafe();
  }

  FrmNewRecipe& ed() { return frmNewRecipe(); }

  void fillCafe() {
    drv.fill(kEd, "txtName", "CAFE");
    drv.fill(kEd, "txtNum", "12");
    // Leaving the number box writes it in three digits, an edit of its own.
    drv.focus(kEd, "txtName");
  }
  // As the file window leaves a saved recipe: changes no longer count.
  void markSaved() { drv.setChanged(kEd, false); }
  // The usual first write of a recipe just typed: no LOCK, not saved.
  void writeNewQuestions() {
    expectLock();
    expectSave(vbNo);
  }
  void writeNew() {
    writeNewQuestions();
    write();
  }
  // The value field of a tag-constants line replaced.
  static void setValue(std::vector<std::string>& lines, int n, const std::string& value) {
    std::string& line = lines[static_cast<std::size_t>(n - 1)];
    line = line.substr(0, 58) + " " + value;
  }
};

TEST_F(CoffeeWrite, AcknowledgedAfterTheThirdFrameThenWritten) {
  device->framesPerAck = 3;
  writeNew();

  ASSERT_EQ(device->frames.size(), 3u);
  for (const std::string& frame : device->frames) EXPECT_EQ(frame, cafeFrame());
  EXPECT_EQ(device->allBytes, cafeFrame() + cafeFrame() + cafeFrame());  // nothing between the frames
  EXPECT_EQ(drv.host().lastSettings(2), "9600,N,8,1");
  EXPECT_EQ(ed().MSComm1.OutBufferSize(), 16);
  // Three passes, then the one tick that fell due while they held the line.
  EXPECT_EQ(m().WriteProgress, 4);
  EXPECT_EQ(bar(), 4);
  EXPECT_EQ(drv.tag(kEd), "Written");
  EXPECT_TRUE(drv.changed(kEd)) << "on the tag, not in its file";
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
  EXPECT_EQ(status(), "Writing Recipe");
  EXPECT_TRUE(fs::exists(temp()));
  // The port-number file: named by the port the control held when the write began.
  EXPECT_TRUE(fs::exists(drv.host().currentDirectory() / "1"));
  EXPECT_TRUE(files().isOpen(2));

  // One step per tick while the device writes the tag.
  for (int tick = 1; tick <= 2; ++tick) {
    drv.advanceMs(200);
    EXPECT_EQ(bar(), 4 + tick);
  }
  drv.advanceMs(200);  // "Written It" comes 500 ms after the acknowledgement
  EXPECT_EQ(bar(), 110);
  EXPECT_EQ(status(), "Write Successful");
  EXPECT_EQ(m().WriteState, 0);
  EXPECT_EQ(m().WriteProgress, 0);
  EXPECT_FALSE(ed().MSComm1.PortOpen());
  EXPECT_FALSE(ed().Timer1.Enabled());
  EXPECT_FALSE(files().isOpen(2));
  drv.advance(1);
  EXPECT_EQ(bar(), 110);
}

TEST_F(CoffeeWrite, NoWriteSendsAgainWithoutAskingOnTheSameBudget) {
  device->outcomes = {"No Write"};
  writeNew();  // one LOCK question only: the retry asks nothing
  drv.advanceMs(400);
  const int before = m().WriteProgress;
  drv.advanceMs(200);  // "No Write"
  EXPECT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->opens, 2);  // the port opened anew
  EXPECT_EQ(m().WriteProgress, before + 2);  // the tick that brought it, then the retry's pass
  EXPECT_EQ(drv.tag(kEd), "Written");
  EXPECT_EQ(device->frames[1], cafeFrame());
  drv.advance(0.6);
  EXPECT_EQ(status(), "Write Successful");
  EXPECT_EQ(bar(), 110);
}

TEST_F(CoffeeWrite, NoAcknowledgementMeans99FramesThenTheTimeOut) {
  struct Case {
    const char* what;
    bool silent;
    const char* garbage;
  } cases[] = {{"silent device", true, ""}, {"garbage in place of the acknowledgement", false, "Got #\r\n"}};
  for (const Case& c : cases) {
    Driver& d = drv;
    device->frames.clear();
    device->silent = c.silent;
    device->garbage = c.garbage;
    device->outcomes.assign(200, "");
    m().WriteProgress = 0;
    writeNewQuestions();
    d.expectBox(kTimedOut, kTitle);
    write();
    EXPECT_EQ(device->frames.size(), 99u) << c.what;
    EXPECT_EQ(m().WriteState, 0) << c.what;
    EXPECT_TRUE(drv.changed(kEd)) << c.what;
    EXPECT_EQ(drv.tag(kEd), "") << c.what;
    EXPECT_EQ(status(), "") << c.what;
    EXPECT_EQ(bar(), 0) << c.what;
    EXPECT_EQ(m().TagCommand, kTagCommandRecipe) << c.what;
    // The write is over: the port is free for whichever window writes next.
    EXPECT_FALSE(ed().MSComm1.PortOpen()) << c.what;
    EXPECT_FALSE(ed().Timer1.Enabled()) << c.what;
    EXPECT_FALSE(files().isOpen(2)) << c.what;
  }
  EXPECT_EQ(device->opens, 2);
}

// The user is told when the report never comes, rather than left with "Writing
// Recipe" on the status line.
TEST_F(CoffeeWrite, NoReportAfterTheAcknowledgementTimesOutAndSaysSo) {
  device->outcomes = {""};
  writeNew();
  drv.expectBox(kTimedOut, kTitle);
  drv.advance(25);
  EXPECT_FALSE(ed().Timer1.Enabled());
  EXPECT_FALSE(files().isOpen(2));
  EXPECT_EQ(m().WriteState, 0) << "the write is over";
  EXPECT_EQ(drv.tag(kEd), "");
  EXPECT_EQ(status(), "");
  EXPECT_EQ(bar(), 0);
  EXPECT_FALSE(ed().MSComm1.PortOpen());
  EXPECT_EQ(device->frames.size(), 1u);
}

TEST_F(CoffeeWrite, APortThatDoesNotOpenEndsTheWrite) {
  m().CommPortNumber = 3;  // nothing there
  writeNewQuestions();
  drv.expectBox(kNoPort, kTitle);
  write();
  EXPECT_EQ(status(), "");
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
  EXPECT_FALSE(ed().MSComm1.PortOpen());
  EXPECT_FALSE(files().isOpen(2));
  // Nothing is pending: no later save or activation sends it unasked.
  EXPECT_EQ(m().WriteState, 0);
  m().WriteState = 2;  // even if another window's save claims it
  drv.run([&] { ed().setTag("Tryin"); });
  reactivate();
  EXPECT_EQ(device->opens, 0);
}

// A file of the window's number and name that the window neither opened nor saved
// (here one with a bypass of 7) is not the recipe it shows: the unchanged write
// sends the window.
TEST_F(CoffeeWrite, AnUnchangedRecipeNeverSendsAFileFoundByItsNumberAndName) {
  writeNew();
  drv.advance(1);
  std::vector<std::string> lines = readLines(temp());
  ASSERT_EQ(lines.size(), 88u);
  setValue(lines, 25, "7");
  writeLines(program() / "Kestrum" / "012 CAFE.txt", lines);
  drv.run([&] { ed().setTag(""); });
  markSaved();

  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 2u);
  EXPECT_EQ(device->frames[1], cafeFrame());
}

// The file the Save wrote under a name beyond ASCII is the file the window holds
// once it is opened again: the unchanged write sends it, the name bytes as the file
// keeps them (typed with blanks at its start, shown trimmed), in Windows-1252.
TEST_F(CoffeeWrite, AnUnchangedRecipeNamedBeyondAsciiGoesOutAsSaved) {
  drv.fill(kEd, "txtName", "  CAF\xC9");
  drv.run([&] { ed().cmdSave.setEnabled(true); });
  drv.click(kEd, "cmdSave");
  drv.click("frmFile", "cmdSave");
  ASSERT_TRUE(fs::exists(program() / "Kestrum" / fs::path(u8"012 CAF\u00C9.txt")));
  drv.click(kEd, "cmdRetreive");
  drv.dblClickItem("frmFile", "List1", 0);
  ASSERT_EQ(drv.text(kEd, "txtName"), "CAF\xC9");

  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0].substr(4, 16), "       CAF\xC9     ");
}

TEST_F(CoffeeWrite, AnUnchangedRecipeWithoutASavedFileGoesOutFromItsBoxes) {
  markSaved();
  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], cafeFrame());
  EXPECT_TRUE(fs::exists(temp()));
}

// The saved file the window holds, changed since so that the tag could not take it:
// it no longer holds what the window shows, and the window goes out.
TEST_F(CoffeeWrite, ASavedFileChangedSoTheTagCannotTakeItGoesOutAsTheWindowShows) {
  drv.run([&] { ed().cmdSave.setEnabled(true); });
  drv.click(kEd, "cmdSave");
  drv.click("frmFile", "cmdSave");
  const fs::path saved = program() / "Kestrum" / "012 CAFE.txt";
  const std::vector<std::string> good = readLines(saved);
  struct Case {
    const char* what;
    void (*spoil)(std::vector<std::string>&);
  } cases[] = {
      {"layout", [](std::vector<std::string>& l) { l[59] = "Large Gate Time" + l[59].substr(15); }},
      {"short", [](std::vector<std::string>& l) { l.resize(40); }},
      {"bypass beyond a byte", [](std::vector<std::string>& l) { setValue(l, 25, "300"); }},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = good;
    c.spoil(lines);
    writeLines(saved, lines);
    drv.run([&] { ed().setTag(""); });  // a first write, as after a time-out
    ASSERT_FALSE(drv.changed(kEd)) << c.what;
    const auto before = device->frames.size();
    expectLock();
    write();
    ASSERT_EQ(device->frames.size(), before + 1) << c.what;
    EXPECT_EQ(device->frames.back(), cafeFrame()) << c.what;
    drv.advance(1);
  }
}

TEST_F(CoffeeWrite, ANoNameRecipeSkipsTheNumberAndGoesOutFromItsBoxes) {
  expectSave(vbNo);  // the typed recipe is discarded
  drv.click("frmCoffeeOnlySelector", "cmdNoNameLeft");
  expectLock();
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  const std::string& frame = device->frames[0];
  EXPECT_EQ(frame.substr(2, 2), std::string(2, '\0'));
  EXPECT_EQ(frame.substr(4, 16), "  NO-NAME LEFT  ");
  EXPECT_TRUE(fs::exists(temp()));
}

TEST_F(CoffeeWrite, ADedicatedFunnelTagCarriesItsBatchAndTheLock) {
  m().BatchSize = Variant(-1);  // dedicated mode entered, nothing chosen yet
  expectSave(vbNo);
  drv.click("frmCoffeeOnlySelector", "cmdDed");
  fillCafe();
  m().Units = kUnitsMetric;  // left by another window: dedicated mode does not touch it
  markSaved();

  drv.expectBox("Please Select A Batch Before Writing", kTitle);
  write();
  EXPECT_EQ(drv.focused(), "frmNewRecipe.optNoBatch");
  EXPECT_EQ(device->opens, 0);

  drv.click(kEd, "optLarge");
  drv.expectBox(kWithLock, kTitle, MsgButtons::YesNo, vbYes);
  expectSave(vbNo);
  write();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(device->frames[0][1]), 196);
  EXPECT_EQ(static_cast<unsigned char>(device->frames[0][83]), 76);
  EXPECT_EQ(m().Units, kUnitsMetric);
  EXPECT_EQ(m().TagCommand, kTagCommandDedicatedFunnel);
}

TEST_F(CoffeeWrite, ARecipeLeftWithNoBatchChosenIsSentAsARecipe) {
  m().BatchSize = Variant(-1);  // a dedicated mode entered elsewhere, nothing chosen
  writeNew();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], cafeFrame(1));
  EXPECT_EQ(readLines(temp())[82].substr(58), " ");  // a recipe's batch is never chosen: nothing follows " = "
}

TEST_F(CoffeeWrite, EachCheckStopsWithItsMessageAndFocus) {
  struct Case {
    const char* what;
    void (*spoil)(FrmNewRecipe&);
    const char* message;
    const char* focus;   // "": the focus stays on the button
    bool afterQuestions;
  } cases[] = {
      {"backslash", [](FrmNewRecipe& f) { f.txtName.setText("CA\\FE"); },
       "The Backslash Character (\\) Is Not Allowed In The Name Field", "frmNewRecipe.txtName", false},
      {"colon", [](FrmNewRecipe& f) { f.txtName.setText("CA:FE"); },
       "The Colon Character (:) Is Not Allowed In The Name Field", "frmNewRecipe.txtName", false},
      {"no number", [](FrmNewRecipe& f) { f.txtNum.setText(""); }, kNumber, "frmNewRecipe.txtNum", false},
      {"pre-infusion half set",
       [](FrmNewRecipe& f) {
         f.MediumBatch.control(R::PreOnDisplay)->setVisible(false);
         f.MediumBatch.box(R::PreOnMin).setText("1");
       },
       "Both PreInfusion Times Must Be Set or Cleared\rPlease Correct Medium PreInfusion", "", false},
      {"pulse brew partly set", [](FrmNewRecipe& f) { f.LargeBatch.control(R::PulseOffDisplay)->setVisible(false); },
       "All Pulse Brew Times Must Be Set or Cleared\rPlease Correct Large Pulse Brew Times", "", false},
      {"empty name", [](FrmNewRecipe& f) { f.txtName.setText(""); },
       "Please Enter a Name Using 16 Characters or Less", "frmNewRecipe.txtName", true},
      {"name of blanks", [](FrmNewRecipe& f) { f.txtName.setText("   "); },
       "Please Enter a Name Using 16 Characters or Less", "frmNewRecipe.txtName", true},
      {"number 0", [](FrmNewRecipe& f) { f.txtNum.setText("0"); }, kNumber, "frmNewRecipe.txtNum", true},
  };
  for (const Case& c : cases) {
    m().WriteState = 0;
    drv.run([&] {
      ed().txtName.setText("CAFE");
      ed().txtNum.setText("12");
      ed().MediumBatch.control(R::PreOnDisplay)->setVisible(true);
      ed().MediumBatch.box(R::PreOnMin).setText("0");
      ed().LargeBatch.control(R::PulseOffDisplay)->setVisible(true);
      c.spoil(ed());
    });
    drv.focus(kEd, "cmdWrite");
    if (c.afterQuestions) writeNewQuestions();
    drv.expectBox(c.message, kTitle);
    write();
    EXPECT_EQ(device->opens, 0) << c.what;
    EXPECT_EQ(drv.focused(), c.focus[0] ? std::string(c.focus) : "frmNewRecipe.cmdWrite") << c.what;
    EXPECT_EQ(m().WriteState, 0) << c.what << ": nothing left pending";
  }
}

// ---- the write resumed after a save

TEST_F(CoffeeWrite, YesToSaveThenTheFileWindowsSaveResumesTheWriteWithoutAsking) {
  expectLock();
  expectSave(vbYes);
  write();
  EXPECT_EQ(m().WriteState, 1);
  EXPECT_EQ(device->opens, 0);
  reactivate();  // the save has not happened yet
  EXPECT_EQ(device->opens, 0);

  drv.click("frmFile", "cmdSave");  // no question: the LOCK was confirmed here
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], cafeFrame());
  EXPECT_EQ(drv.tag(kEd), "Written");
  drv.advance(1);
  EXPECT_EQ(status(), "Write Successful");
  EXPECT_EQ(m().WriteState, 0);
  reactivate();
  EXPECT_EQ(device->frames.size(), 1u);
}

TEST_F(CoffeeWrite, NoToTheLockQuestionLeavesNothingPending) {
  expectLock(vbNo);
  write();
  EXPECT_EQ(m().WriteState, 0);  // the file window's save then marks nothing resumed
  reactivate();
  EXPECT_EQ(device->opens, 0);
}

TEST_F(CoffeeWrite, OnlyTheWindowThatStartedAWriteResumesIt) {
  // A save elsewhere, or an ad card waiting for either position, is no write of this window.
  for (std::int16_t state : {2, 3, 4}) {
    m().WriteState = state;
    reactivate();
    EXPECT_EQ(device->opens, 0) << state;
  }
}

// The editor visited while the file window waits: ticking LOCK there is asked about
// when the save resumes the write.
TEST_F(CoffeeWrite, ALockChangedSinceItWasConfirmedIsAskedAgain) {
  expectLock();
  expectSave(vbYes);
  write();
  drv.activate(kEd);
  drv.click(kEd, "Check1");  // LOCK ticked after the answer
  EXPECT_EQ(m().WriteState, 1);
  drv.activate("frmFile");
  drv.expectBox(kWithLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.click("frmFile", "cmdSave");
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], cafeFrame(1, 76));
}

// ---- the receive buffer

TEST_F(CoffeeWrite, AWriteThatTimedOutLeavesNothingInTheWayOfTheNext) {
  device->silent = true;
  writeNewQuestions();
  drv.expectBox(kTimedOut, kTitle);
  write();
  EXPECT_FALSE(ed().MSComm1.PortOpen());

  device->silent = false;
  writeNewQuestions();
  write();
  drv.advance(1);
  EXPECT_EQ(status(), "Write Successful");
  EXPECT_EQ(bar(), 110);
}

TEST_F(CoffeeWrite, TextThatIsNoReportStaysInFrontUntilTheTimerGivesUp) {
  device->outcomes = {"Writen It"};  // no reply the program knows
  writeNew();
  drv.serialArrive(2, "Written It", 1);
  drv.expectBox(kTimedOut, kTitle);
  drv.advance(25);
  EXPECT_EQ(ed().writer.received(), "Writen ItWritten It");
  EXPECT_EQ(status(), "");
  EXPECT_FALSE(ed().Timer1.Enabled());
}

}  // namespace
}  // namespace qv
