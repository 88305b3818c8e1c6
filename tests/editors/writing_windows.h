#pragma once
// The writing windows as the Write tests reach them: a program started with the tag
// writer found, one row per writing window (the five recipe editors, the settings
// card and both ad editors) with its questions and file window, and the steps of a
// write that waits for its save.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "platform/runtime.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/write_questions.h"

namespace qv::presstest {

using test::Driver;
using test::kRecipeLockOff;
using test::kRecipeLockOn;
using test::kFunnelOrCardLockOff;
using test::kFunnelOrCardLockOn;
using test::kCardLockOff;
using test::kCardLockOn;
using test::kWriterStillWriting;
using test::kCardStartsAgain;
using test::kPutCardBack;
using test::kPlaceCardAtPosition1;
using test::PellicorDevice;

inline constexpr const char* kTitle = "ZELK Quorvane System";
inline constexpr const char* kAdTitle = "ZELK   Quorvane System";
inline constexpr const char* kFileTitle = "ZELK   Quorvane System";
inline constexpr const char* kRecipeChanged = "Recipe Has Changed, Would You Like To Save Changes?";
inline constexpr const char* kSameRecipe = "This Recipe Already Exists. Would you like to overwrite this recipe?";
inline constexpr const char* kReposition = "Reposition Ad Card and Click WRITE AD";

// A program started as the user starts it, the tag writer found on port 2.
struct Program {
  Driver drv;
  std::shared_ptr<PellicorDevice> device = drv.attachPellicor(2);
  Program() {
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);
  }
  PellicorModule& m() { return drv.staging(); }
  std::size_t sent() const { return device->frames.size(); }
  // A frame's byte n, counted from 1 as the frame table counts.
  int byte(std::size_t frame, int n) {
    return static_cast<unsigned char>(device->frames.at(frame).at(static_cast<std::size_t>(n - 1)));
  }
  int command(std::size_t frame) { return byte(frame, 2); }
  int number(std::size_t frame) { return byte(frame, 3) * 256 + byte(frame, 4); }
  int lock(std::size_t frame) { return byte(frame, 84); }
};

// ---------------------------------------------------------------- the writers

// One writing window as a user reaches it and saves its recipe.
struct Writer {
  const char* what;
  const char* window;
  // The window shown holding an unsaved change, nothing ticked in LOCK.
  void (*open)(Program&);
  const char* lockQuestion;   // the question of an unticked LOCK box
  const char* saveQuestion;
  const char* title;
  const char* fileWindow;     // nullptr: the window saves itself
  const char* fileSave;       // the file window's button that writes the file
  const char* status;         // the status line "Write Successful" or the card's shows in
  // A number box holding no number: the message and its title.
  const char* numberMessage = nullptr;
  const char* numberTitle = kTitle;
};

inline void openCoffee(Program& p) {
  p.drv.click("frmSwitchboard", "btnCoffeeThreeBatch");
  p.drv.click("frmCoffeeOnlySelector", "cmdNew");
  p.drv.fill("frmNewRecipe", "txtName", "CAFE");
  p.drv.fill("frmNewRecipe", "txtNum", "12");
  p.drv.focus("frmNewRecipe", "txtName");
}
inline void openTwoBatch(Program& p) {
  p.drv.click("frmSwitchboard", "btnCoffeeTwoBatch");
  p.drv.click("frmCoffeeTwoBatchSelector", "cmdNew");
  p.drv.fill("frmTwoBatchRecipe", "txtName", "CAFE");
  p.drv.fill("frmTwoBatchRecipe", "txtNum", "12");
  p.drv.focus("frmTwoBatchRecipe", "txtName");
}
// The fixed-identity presets keep their name and number: LOCK ticked and cleared
// again is the change.
inline void openHotTea(Program& p) {
  p.drv.click("frmSwitchboard", "btnHotTea");
  p.drv.click("frmHotTeaRecipe", "Check1");
  p.drv.click("frmHotTeaRecipe", "Check1");
}
inline void openIcedTea(Program& p) {
  p.drv.click("frmSwitchboard", "btnIcedTea");
  p.drv.click("frmIcedTeaSelector", "btnTea1");
  p.drv.click("frmTeaRecipe", "Check1");
  p.drv.click("frmTeaRecipe", "Check1");
}
inline void openIcedCoffee(Program& p) {
  p.drv.click("frmSwitchboard", "btnIcedCoffee");
  p.drv.click("frmIcedCoffeeRecipe", "Check1");
  p.drv.click("frmIcedCoffeeRecipe", "Check1");
}
inline void openSettings(Program& p) {
  p.drv.click("frmSwitchboard", "btnCoffeeTwoBatch");
  p.drv.click("frmCoffeeTwoBatchSelector", "cmdAdditional");
  p.drv.fill("frmAdditionalSettings", "txtTemp", "190");
  p.drv.tab();
}
inline void openAdScreens(Program& p) {
  p.drv.click("frmSwitchboard", "btnCoffeeThreeBatch");
  p.drv.click("frmCoffeeOnlySelector", "cmdAds");
  const char* boxes[] = {"txtAd01", "txtAd02", "txtAd03", "txtAd04", "txtAd05",
                         "txtAd06", "txtAd07", "txtAd08", "txtAd09", "txtAd10"};
  const char* lines[] = {"HOT COFFEE", "FRESH DAILY", "TRY OUR", "NEW BLEND", "ASK", "INSIDE", "OPEN", "24 HOURS",
                         "THANK", "YOU"};
  for (int i = 0; i < 10; ++i) p.drv.fill("frmAd1", boxes[i], lines[i]);
  p.drv.fill("frmAd1", "txtAdName", "MORNING");
}
inline void openTwoBatchAd(Program& p) {
  p.drv.click("frmSwitchboard", "btnIcedTea");
  p.drv.click("frmIcedTeaSelector", "cmdAds");
  p.drv.fill("frmTwoBatchAd", "txtAdName", "TEA AD");
  p.drv.fill("frmTwoBatchAd", "txtAd01", "HELLO");
  p.drv.fill("frmTwoBatchAd", "txtAd02", "WORLD");
  p.drv.fill("frmTwoBatchAd", "txtSvcNumber1", "800");
  p.drv.fill("frmTwoBatchAd", "txtSvcNumber2", "555");
  p.drv.fill("frmTwoBatchAd", "txtSvcNumber3", "1212");
}

inline constexpr const char* kNumber998 = "Please Enter a Coffee Number From 1 To 998";
inline constexpr const char* kNumber999 = "Please Enter a Coffee Number From 1 To 999";

inline const Writer kCoffee{"coffee",  "frmNewRecipe", openCoffee,   kRecipeLockOff,   kRecipeChanged, kTitle,
                     "frmFile", "cmdSave",      "lblPrompt2", kNumber998};
inline const Writer kTwoBatch{"two-batch",       "frmTwoBatchRecipe", openTwoBatch, kRecipeLockOff,   kRecipeChanged, kTitle,
                       "frmTwoBatchFile", "cmdSave",           "lblPrompt2", kNumber998};
inline const Writer kHotTea{"hot tea",       "frmHotTeaRecipe", openHotTea,   kRecipeLockOff,   kRecipeChanged, kTitle,
                     "frmHotTeaFile", "cmdSave",         "lblPrompt2", kNumber999};
inline const Writer kIcedTea{"iced tea",
                      "frmTeaRecipe",
                      openIcedTea,
                      kRecipeLockOff,
                      kRecipeChanged,
                      kTitle,
                      "frmIcedTeaFile",
                      "cmdSave",
                      "lblPrompt2",
                      "Please Enter a Number From 1001 To 1999",
                      "Zelk Quorvane System"};
inline const Writer kIcedCoffee{"iced coffee",       "frmIcedCoffeeRecipe", openIcedCoffee, kRecipeLockOff,   kRecipeChanged, kTitle,
                         "frmIcedCoffeeFile", "cmdSave",             "lblPrompt2",   kNumber999};
inline const Writer kSettings{"settings card",
                       "frmAdditionalSettings",
                       openSettings,
                       kRecipeLockOff,
                       "Constants Have Changed, Would You Like To Save Changes?",
                       kTitle,
                       nullptr,
                       nullptr,
                       "lblPrompt2"};
inline const Writer kAdScreens{"ad screens", "frmAd1", openAdScreens, kFunnelOrCardLockOff, "Ad Has Changed, Would You Like To Save Changes?",
                        kAdTitle,     "frmFile", "cmdSaveAd",  "lblPrompt"};
inline const Writer kTwoBatchAd{"two-batch ad",
                         "frmTwoBatchAd",
                         openTwoBatchAd,
                         kFunnelOrCardLockOff,
                         "Ad Has Changed, Would You Like To Save Changes?",
                         kAdTitle,
                         "frmTwoBatchFile",
                         "cmdSaveAd",
                         "lblPrompt"};

inline const Writer* const kRecipeEditors[] = {&kCoffee, &kTwoBatch, &kHotTea, &kIcedTea, &kIcedCoffee};
inline const Writer* const kAllWriters[] = {&kCoffee,     &kTwoBatch, &kHotTea,   &kIcedTea,
                                     &kIcedCoffee, &kSettings, &kAdScreens, &kTwoBatchAd};

inline void expectLock(Program& p, const Writer& w, MsgResult answer = vbYes) {
  p.drv.expectBox(w.lockQuestion, w.title, MsgButtons::YesNo, answer);
}
inline void expectSave(Program& p, const Writer& w, MsgResult answer) {
  p.drv.expectBox(w.saveQuestion, w.title, MsgButtons::YesNo, answer);
}
inline void pressWrite(Program& p, const Writer& w) { p.drv.click(w.window, "cmdWrite"); }
// A Write while the writer holds a frame: refused before it asks anything.
inline void expectRefused(Program& p, const Writer& w) { p.drv.expectBox(kWriterStillWriting, w.title); }
// Write with its save first: the file window waits, or the settings are saved at once.
inline void writeSavingFirst(Program& p, const Writer& w) {
  expectLock(p, w);
  expectSave(p, w, vbYes);
  pressWrite(p, w);
}
// The file window writes the recipe or ad handed to it.
inline void completeSave(Program& p, const Writer& w) {
  if (w.fileWindow) p.drv.click(w.fileWindow, w.fileSave);
}
// The window's own Save, and its file window's.
inline void ordinarySave(Program& p, const Writer& w) {
  p.drv.click(w.window, "cmdSave");
  completeSave(p, w);
}
// A Write of a card started again once it was sent on to its second position: the
// user is told to put the card back at position 1, and nothing goes out.
inline void expectCardSentBack(Program& p, const Writer& w) {
  const std::size_t before = p.sent();
  p.drv.expectBox(kPutCardBack, w.title);
  pressWrite(p, w);
  EXPECT_EQ(p.sent(), before) << "a frame onto the card's second position";
  EXPECT_EQ(p.drv.text(w.window, w.status), kPlaceCardAtPosition1);
}

// A card started again after it was sent on to its second position, its ad saved as
// shown: the window says the card starts again, its next Write tells the user to put
// the card back and sends nothing, and the Write after it asks its LOCK question and
// sends position 1.
inline void expectCardWrittenAgainFromPosition1(Program& p, const Writer& w) {
  EXPECT_EQ(p.drv.text(w.window, w.status), kCardStartsAgain);
  expectCardSentBack(p, w);
  const std::size_t before = p.sent();
  expectLock(p, w);
  pressWrite(p, w);
  ASSERT_EQ(p.sent(), before + 1);
  EXPECT_EQ(p.command(before), 5);
}

// The window loses activation and gets it back.
inline void comeBack(Program& p, const Writer& w) {
  p.drv.activate("frmSwitchboard");
  p.drv.activate(w.window);
}

}  // namespace qv::presstest
