// Frames go out only when a window's Write asked for them: each way a write can
// stop, wait for its save or end, run through every writing window it applies to
// (the five recipe editors, the settings card and both ad editors), against the
// simulated tag writer. A table of writers per path; each row is a fresh program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/writing_windows.h"

namespace qv {
namespace {

using namespace presstest;

// ---------------------------------------------------------------- the ordinary road

// Yes to "save first?", the save written, and the write goes on at once, asking
// nothing more, to "Write Successful" (or the card's report).
TEST(PendingWriteRoads, SaveFirstThenTheSaveThenTheResumedWrite) {
  for (const Writer* w : kAllWriters) {
    SCOPED_TRACE(w->what);
    Program p;
    w->open(p);
    writeSavingFirst(p, *w);
    if (w->fileWindow) {
      EXPECT_EQ(p.sent(), 0u) << "the file window waits";
    }
    completeSave(p, *w);
    comeBack(p, *w);
    ASSERT_EQ(p.sent(), 1u);
    p.drv.advance(1);
    const std::string status = p.drv.text(w->window, w->status);
    if (w == &kAdScreens) {
      EXPECT_EQ(status, kReposition);
    } else if (w == &kTwoBatchAd) {
      EXPECT_EQ(status, "Writing Ad Card Successful");
    } else {
      EXPECT_EQ(status, "Write Successful");
    }
    EXPECT_EQ(p.m().WriteState, 0);
    comeBack(p, *w);
    EXPECT_EQ(p.sent(), 1u);
  }
}

// ---------------------------------------------------------------- a write stopped at a check

void setBox(Program& p, const Writer& w, const char* box, const std::string& text) {
  p.drv.run([&] { p.drv.get<TextBox>(w.window, box).setText(text); });
}

// Every stop ends the write: the box fixed, the recipe saved through the file
// window, nothing goes out, even with LOCK confirmed before the stop.
TEST(PendingWriteStops, AStoppedWriteLeavesNothingForASaveToResume) {
  struct Stop {
    const char* what;
    const char* box;
    const char* spoiled;
    bool afterQuestions;  // the LOCK question and the save question come first
    std::vector<const Writer*> writers;
  };
  const Stop stops[] = {
      {"empty name", "txtName", "", true, {&kCoffee, &kTwoBatch, &kHotTea, &kIcedTea, &kIcedCoffee}},
      {"number box holding no number", "txtNum", "", false,
       {&kCoffee, &kTwoBatch, &kHotTea, &kIcedTea, &kIcedCoffee}},
      // A fixed-identity preset's number box is locked, and so never below 1.
      {"number below 1", "txtNum", "0", true, {&kCoffee, &kTwoBatch}},
  };
  for (const Stop& s : stops) {
    for (const Writer* w : s.writers) {
      SCOPED_TRACE(std::string(w->what) + ", " + s.what);
      Program p;
      w->open(p);
      p.drv.click(w->window, "Check1");  // LOCK ticked
      const std::string kept = p.drv.text(w->window, s.box);
      setBox(p, *w, s.box, s.spoiled);
      if (s.afterQuestions) {
        p.drv.expectBox(kRecipeLockOn, kTitle, MsgButtons::YesNo, vbYes);
        expectSave(p, *w, vbNo);
      }
      if (std::string(s.box) == "txtName") {
        p.drv.expectBox("Please Enter a Name Using 16 Characters or Less", kTitle);
      } else if (s.afterQuestions) {
        p.drv.expectBox(w->numberMessage, kTitle);
      } else {
        p.drv.expectBox(w->numberMessage, w->numberTitle);
      }
      pressWrite(p, *w);
      EXPECT_EQ(p.m().WriteState, 0);
      setBox(p, *w, s.box, kept);
      ordinarySave(p, *w);
      p.drv.activate(w->window);
      comeBack(p, *w);
      EXPECT_EQ(p.sent(), 0u);
    }
  }
}

// ---------------------------------------------------------------- the save that does not happen

// Yes to "save first?", then the file window does not save this recipe: the write
// is over, and a later ordinary save sends nothing.
TEST(PendingWriteHandOff, AFileWindowThatDoesNotSaveEndsTheWrite) {
  struct Miss {
    const char* what;
    void (*before)(Program&, const Writer&);  // before the write
    void (*miss)(Program&, const Writer&);
  };
  const Miss misses[] = {
      {"closed without saving", nullptr, [](Program& p, const Writer& w) { p.drv.close(w.fileWindow); }},
      {"No to its overwrite question",
       [](Program& p, const Writer& w) {
         ordinarySave(p, w);
         p.drv.click(w.window, "Check1");  // changed again
         p.drv.click(w.window, "Check1");
       },
       [](Program& p, const Writer& w) {
         p.drv.expectBox(kSameRecipe, kFileTitle, MsgButtons::YesNo, vbNo);
         completeSave(p, w);
       }},
      {"another file double-clicked",
       [](Program& p, const Writer& w) {
         ordinarySave(p, w);
         p.drv.click(w.window, "Check1");
         p.drv.click(w.window, "Check1");
       },
       [](Program& p, const Writer& w) {
         expectSave(p, w, vbNo);  // the window's closing question: the file opens in its place
         p.drv.dblClickItem(w.fileWindow, "List1", 0);
       }},
  };
  for (const Miss& miss : misses) {
    for (const Writer* w : kRecipeEditors) {
      SCOPED_TRACE(std::string(w->what) + ", " + miss.what);
      Program p;
      w->open(p);
      if (miss.before) miss.before(p, *w);
      writeSavingFirst(p, *w);
      miss.miss(p, *w);
      comeBack(p, *w);
      EXPECT_EQ(p.m().WriteState, 0);
      if (std::string(miss.what) == "No to its overwrite question") {
        p.drv.expectBox(kSameRecipe, kFileTitle, MsgButtons::YesNo, vbYes);
        completeSave(p, *w);
      } else {
        if (miss.before) p.drv.expectBox(kSameRecipe, kFileTitle, MsgButtons::YesNo, vbYes);
        ordinarySave(p, *w);
      }
      p.drv.activate(w->window);
      comeBack(p, *w);
      EXPECT_EQ(p.sent(), 0u);
    }
  }
}

// The settings save themselves: No to replacing the file ends the write. The ad
// editors' file window closed without Save Ad ends theirs.
TEST(PendingWriteHandOff, TheSettingsAndTheAdsEndTheirWriteWhenNotSaved) {
  {
    SCOPED_TRACE("settings, No to replacing the file");
    Program p;
    openSettings(p);
    p.drv.click(kSettings.window, "cmdSave");
    p.drv.fill(kSettings.window, "txtTemp", "195");
    p.drv.tab();
    expectLock(p, kSettings);
    expectSave(p, kSettings, vbYes);
    p.drv.expectBox(kSameRecipe, kFileTitle, MsgButtons::YesNo, vbNo);
    pressWrite(p, kSettings);
    EXPECT_EQ(p.m().WriteState, 0);
    comeBack(p, kSettings);
    p.drv.expectBox(kSameRecipe, kFileTitle, MsgButtons::YesNo, vbYes);
    ordinarySave(p, kSettings);
    comeBack(p, kSettings);
    EXPECT_EQ(p.sent(), 0u);
  }
  for (const Writer* w : {&kAdScreens, &kTwoBatchAd}) {
    SCOPED_TRACE(std::string(w->what) + ", file window closed without saving");
    Program p;
    w->open(p);
    writeSavingFirst(p, *w);
    p.drv.close(w->fileWindow);
    p.drv.activate(w->window);
    EXPECT_EQ(p.m().WriteState, 0);
    ordinarySave(p, *w);
    p.drv.activate(w->window);
    comeBack(p, *w);
    EXPECT_EQ(p.sent(), 0u);
  }
}

// The writing window closed while its file window waits: the file window, there only
// to save what it showed, closes with it, and the window opened again sends nothing.
TEST(PendingWriteHandOff, AWriteEndsWithItsWindow) {
  for (const Writer* w : {&kCoffee, &kTwoBatch, &kHotTea, &kIcedTea, &kIcedCoffee, &kAdScreens, &kTwoBatchAd}) {
    SCOPED_TRACE(w->what);
    Program p;
    w->open(p);
    writeSavingFirst(p, *w);
    // Nothing is written yet: the edit is still unsaved.
    p.drv.expectBox(w->saveQuestion, w->title, MsgButtons::YesNo, vbNo);
    p.drv.close(w->window);
    ASSERT_FALSE(p.drv.formVisible(w->window));
    EXPECT_EQ(p.m().WriteState, 0);
    EXPECT_FALSE(p.drv.formVisible(w->fileWindow));
    p.drv.run([&] { p.drv.form(w->window).Show(); });
    comeBack(p, *w);
    EXPECT_EQ(p.sent(), 0u);
  }
}

// ---------------------------------------------------------------- given up after the acknowledgement

// The device acknowledges and falls silent until the write gives up: the write is
// over (and says it timed out), and a later save sends nothing and shows nothing
// more.
TEST(PendingWriteEnds, AWriteGivenUpIsOverForEveryLaterSave) {
  for (const Writer* w : kAllWriters) {
    SCOPED_TRACE(w->what);
    Program p;
    p.device->outcomes.assign(5, "");
    w->open(p);
    expectLock(p, *w);
    expectSave(p, *w, vbNo);
    pressWrite(p, *w);
    ASSERT_EQ(p.sent(), 1u);
    const bool card = w == &kAdScreens || w == &kTwoBatchAd;
    p.drv.expectBox(card ? "Write Has Timed Out\rPlease Make Sure Card Is In Place and Is Not Locked"
                         : "Write Has Timed Out\rPlease Make Sure Funnel or Card Is In Place and Is Not Locked",
                    w->title);
    p.drv.advance(45);
    EXPECT_EQ(p.m().WriteState, 0);
    const std::size_t boxes = p.drv.boxes().size();
    ordinarySave(p, *w);
    p.drv.activate(w->window);
    comeBack(p, *w);
    EXPECT_EQ(p.sent(), 1u);
    EXPECT_EQ(p.drv.boxes().size(), boxes) << "no time-out nobody asked for";
  }
}

// ---------------------------------------------------------------- resumed, then acknowledged

// A write resumed after its save and acknowledged is not resumed again by leaving
// the window and coming back before the device reports (or when it never does).
TEST(PendingWriteEnds, AnAcknowledgedResumedWriteIsNotSentAgain) {
  for (const Writer* w : kAllWriters) {
    SCOPED_TRACE(w->what);
    Program p;
    p.device->outcomeDelayUs = 5'000'000;
    w->open(p);
    writeSavingFirst(p, *w);
    completeSave(p, *w);
    comeBack(p, *w);
    ASSERT_EQ(p.sent(), 1u);
    comeBack(p, *w);
    comeBack(p, *w);
    EXPECT_EQ(p.sent(), 1u);
    p.drv.advance(6);
    EXPECT_EQ(p.sent(), 1u);
    EXPECT_EQ(p.m().WriteState, 0);
  }
}

// ---------------------------------------------------------------- another editor's file window

// A write waits for its save; a recipe saved through another editor's file window
// (or the same file window's other Save) does not resume it.
TEST(PendingWriteHandOff, OnlyTheSaveOfItsOwnRecipeResumesAWrite) {
  struct Pair {
    const Writer* waiting;
    const Writer* saving;
  };
  const Pair pairs[] = {{&kCoffee, &kTwoBatch}, {&kTwoBatch, &kIcedTea}, {&kIcedCoffee, &kHotTea},
                        {&kAdScreens, &kCoffee}, {&kTwoBatchAd, &kTwoBatch}};
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(std::string(pair.waiting->what) + " waits, " + pair.saving->what + " saves");
    Program p;
    pair.waiting->open(p);
    writeSavingFirst(p, *pair.waiting);
    pair.saving->open(p);
    ordinarySave(p, *pair.saving);
    p.drv.activate(pair.waiting->window);
    comeBack(p, *pair.waiting);
    EXPECT_EQ(p.sent(), 0u);
  }
}

// ---------------------------------------------------------------- a dedicated-funnel tag

// Each editor switched to a dedicated-funnel tag.
struct DedicatedRow {
  const Writer* writer;
  void (*dedicated)(Program&);
};
const DedicatedRow kDedicated[] = {
    {&kCoffee,
     [](Program& p) {
       p.drv.click("frmSwitchboard", "btnCoffeeThreeBatch");
       p.drv.click("frmCoffeeOnlySelector", "cmdDed");
       p.drv.fill("frmNewRecipe", "txtName", "CAFE");
       p.drv.fill("frmNewRecipe", "txtNum", "12");
       p.drv.focus("frmNewRecipe", "txtName");
     }},
    {&kTwoBatch,
     [](Program& p) {
       p.drv.click("frmSwitchboard", "btnCoffeeTwoBatch");
       p.drv.click("frmCoffeeTwoBatchSelector", "cmdDed");
       p.drv.fill("frmTwoBatchRecipe", "txtName", "CAFE");
       p.drv.fill("frmTwoBatchRecipe", "txtNum", "12");
       p.drv.focus("frmTwoBatchRecipe", "txtName");
     }},
    {&kHotTea,
     [](Program& p) {
       p.drv.click("frmSwitchboard", "btnHotTea");
       p.drv.click("frmHotTeaRecipe", "cmdDedicated");
     }},
    {&kIcedTea,
     [](Program& p) {
       p.drv.click("frmSwitchboard", "btnIcedTea");
       p.drv.click("frmIcedTeaSelector", "btnTea1");
       p.drv.click("frmTeaRecipe", "cmdDedicated");
     }},
    {&kIcedCoffee,
     [](Program& p) {
       p.drv.click("frmSwitchboard", "btnIcedCoffee");
       // The focus leaves the ounce box, which writes the liters box: an edit, asked about.
       expectSave(p, kIcedCoffee, vbNo);
       p.drv.click("frmIcedCoffeeRecipe", "cmdDedicated");
     }},
};

// A dedicated-funnel write stopped for want of a batch: the batch chosen and the
// tag saved, nothing goes out.
TEST(PendingWriteStops, NoBatchChosenLeavesNothingForASaveToResume) {
  for (const DedicatedRow& r : kDedicated) {
    SCOPED_TRACE(r.writer->what);
    Program p;
    r.dedicated(p);
    p.drv.run([&] {
      for (const char* option : {"optNoBatch", "optSmall", "optMedium"})
        p.drv.get<OptionButton>(r.writer->window, option).setValue(false);
    });
    p.drv.expectBox("Please Select A Batch Before Writing", kTitle);
    pressWrite(p, *r.writer);
    EXPECT_EQ(p.m().WriteState, 0);
    p.drv.click(r.writer->window, "optSmall");
    ordinarySave(p, *r.writer);
    comeBack(p, *r.writer);
    EXPECT_EQ(p.sent(), 0u);
  }
}

// The activation selects the unit option, which shares a group with the batch
// options: the resumed write still goes out with the batch the user chose.
TEST(PendingWriteHandOff, ADedicatedFunnelTagResumesWithItsBatch) {
  for (const DedicatedRow& r : kDedicated) {
    SCOPED_TRACE(r.writer->what);
    Program p;
    r.dedicated(p);
    p.drv.click(r.writer->window, "optSmall");
    ASSERT_TRUE(p.drv.changed(r.writer->window));
    p.drv.expectBox(kRecipeLockOn, kTitle, MsgButtons::YesNo, vbYes);
    expectSave(p, *r.writer, vbYes);
    pressWrite(p, *r.writer);
    completeSave(p, *r.writer);
    comeBack(p, *r.writer);
    ASSERT_EQ(p.sent(), 1u);
    EXPECT_EQ(p.byte(0, 2), 64 + 4) << "the Small (Half) batch of a dedicated-funnel tag";
    EXPECT_EQ(p.byte(0, 84), 76);
    EXPECT_EQ(p.drv.value(r.writer->window, "optSmall"), 1);
    p.drv.advance(1);
    EXPECT_EQ(p.drv.text(r.writer->window, "lblPrompt2"), "Write Successful");
  }
}

// ---------------------------------------------------------------- the card's second position

// Position 2 carries the lock confirmed for position 1; a LOCK box changed since is
// asked about again, and a No sends nothing.
TEST(PendingWriteCard, Position2AsksAgainWhenTheLockChangedSincePosition1) {
  struct Row {
    const char* what;
    bool lockAtPosition1;
    bool lockAtPosition2;
    const char* question;  // nullptr: none
    MsgResult answer;
    int lockByte;  // -1: nothing sent
  };
  const Row rows[] = {
      {"unchanged, unlocked", false, false, nullptr, vbYes, 0},
      {"unchanged, locked", true, true, nullptr, vbYes, 76},
      {"LOCK ticked since", false, true, kCardLockOn, vbYes, 76},
      {"LOCK cleared since", true, false, kCardLockOff, vbYes, 0},
      {"LOCK ticked since, and No", false, true, kCardLockOn, vbNo, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Program p;
    openAdScreens(p);
    if (r.lockAtPosition1) p.drv.click("frmAd1", "Check1");
    p.drv.expectBox(r.lockAtPosition1 ? "Writing To A Funnel or Card With LOCK Selected \rWill Prevent Any Further "
                                        "Writes\rDo You Want To Continue With The Write Operation?"
                                      : kFunnelOrCardLockOff,
                    kAdTitle, MsgButtons::YesNo, vbYes);
    expectSave(p, kAdScreens, vbNo);
    pressWrite(p, kAdScreens);
    p.drv.advance(1);
    ASSERT_EQ(p.drv.text("frmAd1", "lblPrompt"), kReposition);
    if (r.lockAtPosition1 != r.lockAtPosition2) p.drv.click("frmAd1", "Check1");
    if (r.question) p.drv.expectBox(r.question, kAdTitle, MsgButtons::YesNo, r.answer);
    pressWrite(p, kAdScreens);
    if (r.lockByte < 0) {
      EXPECT_EQ(p.sent(), 1u);
      EXPECT_EQ(p.m().WriteState, 0);
      comeBack(p, kAdScreens);
      EXPECT_EQ(p.sent(), 1u);
      continue;
    }
    ASSERT_EQ(p.sent(), 2u);
    EXPECT_EQ(p.byte(1, 2), 6);
    EXPECT_EQ(p.byte(1, 84), r.lockByte);
  }
}

// ---------------------------------------------------------------- the Ads buttons

// Each Ads button, and the ad editor it brings forward.
struct AdsButton {
  const char* what;
  const Writer* editor;
  void (*ads)(Program&);
};
const AdsButton kAdsButtons[] = {
    {"three-batch selector", &kAdScreens, [](Program& p) { p.drv.click("frmCoffeeOnlySelector", "cmdAds"); }},
    {"iced-tea selector", &kTwoBatchAd, [](Program& p) { p.drv.click("frmIcedTeaSelector", "cmdAds"); }},
    {"two-batch selector", &kTwoBatchAd,
     [](Program& p) {
       p.drv.click("frmSwitchboard", "btnCoffeeTwoBatch");
       p.drv.click("frmCoffeeTwoBatchSelector", "cmdAds");
     }},
    {"settings window", &kTwoBatchAd,
     [](Program& p) {
       p.drv.click("frmSwitchboard", "btnCoffeeTwoBatch");
       p.drv.click("frmCoffeeTwoBatchSelector", "cmdAdditional");
       p.drv.click("frmAdditionalSettings", "cmdAds");
     }},
    {"hot tea", &kTwoBatchAd,
     [](Program& p) {
       p.drv.click("frmSwitchboard", "btnHotTea");
       p.drv.click("frmHotTeaRecipe", "cmdAds");
     }},
    {"iced coffee", &kTwoBatchAd,
     [](Program& p) {
       p.drv.click("frmSwitchboard", "btnIcedCoffee");
       p.drv.click("frmIcedCoffeeRecipe", "cmdAds");
     }},
};

// An Ads button pressed while the editor's card waits for its report only brings the
// editor forward: the report is heard and shown, and the next Write goes on with the
// card where that report left it.
TEST(PendingWriteCard, AnAdsButtonOnlyShowsAnEditorWhoseCardWaitsForItsReport) {
  for (const AdsButton& r : kAdsButtons) {
    SCOPED_TRACE(r.what);
    const Writer& w = *r.editor;
    Program p;
    p.device->outcomeDelayUs = 3'000'000;
    w.open(p);
    expectLock(p, w);
    expectSave(p, w, vbNo);
    pressWrite(p, w);
    ASSERT_EQ(p.sent(), 1u);
    r.ads(p);
    EXPECT_TRUE(p.drv.get<MSComm>(w.window, "MSComm1").PortOpen()) << "the wait ended";
    p.drv.advance(3.5);
    p.drv.activate(w.window);
    EXPECT_EQ(p.drv.text(w.window, w.status), &w == &kAdScreens ? kReposition : "Writing Ad Card Successful");
    p.device->outcomeDelayUs = 500'000;
    if (&w != &kAdScreens) {  // one position: a new card, asked about again
      expectLock(p, w);
      expectSave(p, w, vbNo);
    }
    pressWrite(p, w);  // refused for some 40 s, were the report lost
    ASSERT_EQ(p.sent(), 2u);
    EXPECT_EQ(p.command(1), &w == &kAdScreens ? 6 : 5);
  }
}

// The ad screens' card, told to move on to its second position, stands there when
// its editor closes: the editor opened again (by its Ads button, then perhaps an ad
// opened into it) says the card starts again, and its first press tells the user to
// put the card back before position 1 goes out, with its LOCK question, and then
// position 2.
TEST(PendingWriteCard, TheCardStaysAtPosition2WhenItsEditorClosesAndOpensAgain) {
  struct Row {
    const char* what;
    bool adOpened;
  };
  for (const Row& r : {Row{"the Ads button", false}, Row{"an ad opened into it", true}}) {
    SCOPED_TRACE(r.what);
    const Writer& w = kAdScreens;
    Program p;
    w.open(p);
    ordinarySave(p, w);  // nothing to ask on closing, and an ad to open
    expectLock(p, w);
    pressWrite(p, w);
    p.drv.advance(1);
    ASSERT_EQ(p.drv.text(w.window, w.status), kReposition);
    p.drv.close(w.window);
    ASSERT_FALSE(p.drv.loaded(w.window));
    p.drv.click("frmCoffeeOnlySelector", "cmdAds");
    if (r.adOpened) {
      p.drv.click(w.window, "cmdRetreive");
      p.drv.dblClickItem(w.fileWindow, "List1", 0);
      p.drv.activate(w.window);
      ASSERT_EQ(p.drv.text(w.window, "txtAdName"), "MORNING");
    }
    expectCardWrittenAgainFromPosition1(p, w);
    p.drv.advance(1);
    pressWrite(p, w);
    ASSERT_EQ(p.sent(), 3u);
    EXPECT_EQ(p.command(2), 6);
  }
}

// Opening the ad editor through an Ads button once its write is over starts the card
// again at position 1 with its LOCK question. The ad screens' card, sent on to its
// second position, stands there: the window says the card starts again, and its next
// press tells the user to put it back before anything goes out.
TEST(PendingWriteCard, AnAdsButtonStartsTheCardAgainAtPosition1) {
  for (const AdsButton& r : kAdsButtons) {
    SCOPED_TRACE(r.what);
    Program p;
    r.editor->open(p);
    expectLock(p, *r.editor);
    expectSave(p, *r.editor, vbNo);
    pressWrite(p, *r.editor);
    p.drv.advance(1);
    r.ads(p);
    p.drv.activate(r.editor->window);
    if (r.editor == &kAdScreens) {
      EXPECT_EQ(p.drv.text(r.editor->window, r.editor->status), kCardStartsAgain);
      expectCardSentBack(p, *r.editor);
    }
    p.drv.fill(r.editor->window, "txtAdName", "NEXT");  // whatever the way back left unsaved
    expectLock(p, *r.editor);
    expectSave(p, *r.editor, vbNo);
    pressWrite(p, *r.editor);
    ASSERT_EQ(p.sent(), 2u);
    EXPECT_EQ(p.byte(1, 2), 5);
  }
}

}  // namespace
}  // namespace qv
