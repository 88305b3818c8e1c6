// A frame goes out only for the press that asked for it: the ways a pending write
// used to outlive its press (a selector's reset or preset, another window staging
// its record, a late reply, a second press, a card started again, another file
// window closed, a device that never writes) each run through the windows they
// apply to, and nothing goes out, or exactly the frame the press allows. Then the
// file window's Save writing what its editor shows at that moment.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editors/writing_windows.h"
#include "support/editor_routes.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace presstest;

constexpr const char* kNameMessage = "Please Enter a Name Using 16 Characters or Less";
constexpr const char* kTimedOut = "Write Has Timed Out\rPlease Make Sure Funnel or Card Is In Place and Is Not Locked";
constexpr int kRecipe = 1;
constexpr int kPosition1 = 5;
constexpr int kLocked = 76;

// LOCK ticked, Write, Yes to the locked write, Yes to "save first?": the file
// window waits.
void lockedWriteWaiting(Program& p, const Writer& w) {
  p.drv.click(w.window, "Check1");
  p.drv.expectBox(kRecipeLockOn, w.title, MsgButtons::YesNo, vbYes);
  expectSave(p, w, vbYes);
  pressWrite(p, w);
  ASSERT_TRUE(p.drv.formVisible(w.fileWindow)) << w.what;
}

// Write with LOCK as shown, Yes, no save first: the frame goes out at once.
void writeNow(Program& p, const Writer& w) {
  expectLock(p, w);
  expectSave(p, w, vbNo);
  pressWrite(p, w);
}

// The recipe folder an editor saves into, and the files in it.
const char* recipeFolder(const Writer& w) {
  for (const test::EditorRoute& e : test::kEditorRoutes)
    if (std::string_view(e.window) == w.window) return e.numberedFolder;
  return w.window == std::string_view(kAdScreens.window) ? "KestrumAds" : "TwoBatchAds";
}
std::vector<std::string> filesIn(Program& p, const char* folder) {
  std::vector<std::string> names;
  const fs::path dir = p.drv.host().programFolder() / folder;
  if (fs::is_directory(dir))
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

// A box's text as the value it shows: a loaded "64" is the "64.0" typed.
double valueOf(const std::string& text) { return std::stod(text); }

// The name bytes of a frame, as the tag shows them.
std::string nameOf(Program& p, std::size_t frame) { return p.device->frames.at(frame).substr(4, 16); }

// ---------------------------------------------------------------- a selector's reset

// The coffee and two-batch selectors' Existing Recipes while the editor's locked
// write waits for the file window. No to the closing question closes the editor: the
// press is over, and the selector's New Recipe after it sends nothing. Yes keeps the
// editor for its save and Existing Recipes stops there: that save lets the write go
// on, once.
TEST(PressPaths, ASelectorsResetEndsTheWaitingPress) {
  struct Row {
    const Writer* writer;
    const char* selector;
  };
  const Row rows[] = {{&kCoffee, "frmCoffeeOnlySelector"}, {&kTwoBatch, "frmCoffeeTwoBatchSelector"}};
  for (const Row& r : rows) {
    for (bool kept : {false, true}) {
      const Writer& w = *r.writer;
      SCOPED_TRACE(std::string(w.what) + (kept ? ", kept for its save" : ", let go"));
      Program p;
      w.open(p);
      lockedWriteWaiting(p, w);
      expectSave(p, w, kept ? vbYes : vbNo);  // the closing question of Existing Recipes
      if (!kept) p.drv.expectBox("There Are No Files Available At This Time", kFileTitle);
      p.drv.click(r.selector, "cmdExist");
      ASSERT_EQ(p.drv.formVisible(w.window), kept);
      if (kept) {
        completeSave(p, w);
      } else {
        p.drv.click(r.selector, "cmdNew");
      }
      comeBack(p, w);
      EXPECT_EQ(p.sent(), kept ? 1u : 0u);
      p.drv.advance(1);
    }
  }
}

// ---------------------------------------------------------------- a preset

// A preset gives the window another recipe while its locked write waits: the file
// window's Save then saves what the window shows and sends nothing.
TEST(PressPaths, APresetEndsTheWaitingPress) {
  struct Row {
    const char* what;
    const Writer* writer;
    const char* opening;  // the preset shown first (iced tea's selector), or nullptr
    void (*preset)(Program&);
    // No to the closing question closes the editor, and the file window it handed
    // its save to closes with it.
    bool saveWithdrawn = false;
  };
  const Row rows[] = {
      {"iced tea Tea 2, then Tea 1", &kIcedTea, "btnTea2",
       [](Program& p) {
         p.drv.expectBox(kRecipeChanged, kTitle, MsgButtons::YesNo, vbNo);
         p.drv.click("frmIcedTeaSelector", "btnTea1");
       }},
      {"iced tea Tea 1, then Tea 3", &kIcedTea, "btnTea1",
       [](Program& p) {
         p.drv.expectBox(kRecipeChanged, kTitle, MsgButtons::YesNo, vbNo);
         p.drv.click("frmIcedTeaSelector", "btnTea3");
       }},
      {"hot tea, the start-up window's Hot Tea again", &kHotTea, nullptr,
       [](Program& p) {
         p.drv.expectBox(kRecipeChanged, kTitle, MsgButtons::YesNo, vbNo);
         p.drv.click("frmSwitchboard", "btnHotTea");
       }},
      {"iced coffee, the start-up window's Iced Coffee again", &kIcedCoffee, nullptr,
       [](Program& p) {
         p.drv.expectBox(kRecipeChanged, kTitle, MsgButtons::YesNo, vbNo);
         p.drv.click("frmSwitchboard", "btnIcedCoffee");
       }},
      {"coffee, the selector's No-Name", &kCoffee, nullptr,
       [](Program& p) {
         p.drv.expectBox(kRecipeChanged, kTitle, MsgButtons::YesNo, vbNo);
         p.drv.click("frmCoffeeOnlySelector", "cmdNoNameLeft");
       },
       true},
      {"two-batch, the selector's No-Name", &kTwoBatch, nullptr,
       [](Program& p) {
         p.drv.expectBox(kRecipeChanged, kTitle, MsgButtons::YesNo, vbNo);
         p.drv.click("frmCoffeeTwoBatchSelector", "cmdNoName");
       },
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Writer& w = *r.writer;
    Program p;
    w.open(p);
    if (r.opening) {
      p.drv.expectBox(kRecipeChanged, kTitle, MsgButtons::YesNo, vbNo);  // the opening edit let go
      p.drv.click("frmIcedTeaSelector", r.opening);
    }
    lockedWriteWaiting(p, w);
    r.preset(p);
    ASSERT_EQ(p.drv.formVisible(w.fileWindow), !r.saveWithdrawn);
    if (!r.saveWithdrawn) completeSave(p, w);
    comeBack(p, w);
    EXPECT_EQ(p.sent(), 0u);
  }
}

// ---------------------------------------------------------------- another window stages its record

// A write waits for its save; another window stages its own record meanwhile. The
// waiting window's file window saves its own recipe, in its own folder, and the
// continuation sends that recipe.
TEST(PressPaths, AnotherWindowsRecordIsNeitherSavedNorSent) {
  struct Row {
    const char* what;
    const Writer* waiting;
    void (*before)(Program&);  // before the waiting window opens
    void (*stage)(Program&);
  };
  const Row rows[] = {
      {"coffee waits, the settings saved", &kCoffee, nullptr,
       [](Program& p) {
         openSettings(p);
         p.drv.click(kSettings.window, "cmdSave");
       }},
      {"coffee waits, the two-batch Save Recipe", &kCoffee, nullptr,
       [](Program& p) {
         openTwoBatch(p);
         p.drv.fill(kTwoBatch.window, "txtNum", "34");
         p.drv.fill(kTwoBatch.window, "txtName", "LATTE");
         p.drv.click(kTwoBatch.window, "cmdSave");
       }},
      {"coffee waits, a two-batch recipe loaded",  &kCoffee,
       [](Program& p) {
         openTwoBatch(p);
         p.drv.fill(kTwoBatch.window, "txtNum", "34");
         p.drv.fill(kTwoBatch.window, "txtName", "LATTE");
         ordinarySave(p, kTwoBatch);
         p.drv.close(kTwoBatch.window);
       },
       [](Program& p) {
         p.drv.click("frmSwitchboard", "btnCoffeeTwoBatch");
         p.drv.click("frmCoffeeTwoBatchSelector", "cmdExist");
         p.drv.dblClickItem(kTwoBatch.fileWindow, "List1", 0);
       }},
      {"two-batch waits, the coffee Save Recipe", &kTwoBatch, nullptr,
       [](Program& p) {
         openCoffee(p);
         p.drv.fill(kCoffee.window, "txtNum", "34");
         p.drv.fill(kCoffee.window, "txtName", "LATTE");
         p.drv.click(kCoffee.window, "cmdSave");
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Writer& w = *r.waiting;
    Program p;
    if (r.before) r.before(p);
    w.open(p);
    expectLock(p, w);
    expectSave(p, w, vbYes);
    pressWrite(p, w);
    r.stage(p);
    completeSave(p, w);
    EXPECT_EQ(filesIn(p, recipeFolder(w)), std::vector<std::string>{"012 CAFE.txt"});
    EXPECT_FALSE(p.drv.changed(w.window));
    comeBack(p, w);
    ASSERT_EQ(p.sent(), 1u);
    EXPECT_EQ(p.command(0), kRecipe);
    EXPECT_EQ(p.number(0), 12);
    EXPECT_EQ(p.lock(0), 0);
    EXPECT_EQ(nameOf(p, 0).find("CAFE") != std::string::npos, true) << nameOf(p, 0);
    p.drv.advance(1);
  }
}

// ---------------------------------------------------------------- a Write while the writer holds a frame

// The first press's frame is acknowledged, its report 3 s late. A second Write of
// the same window is refused before it asks anything and ends nothing: the first
// press goes on to its own report ("No Write" sends it again, then "Written It"),
// and a Write after that, saving first, sends once.
TEST(PressPaths, AWriteWhileTheWriterHoldsAFrameIsRefusedAndEndsNothing) {
  const Writer* writers[] = {&kCoffee, &kTwoBatch, &kHotTea, &kIcedTea, &kIcedCoffee, &kAdScreens, &kTwoBatchAd};
  for (const char* late : {"No Write", "Written It"}) {
    for (const Writer* w : writers) {
      SCOPED_TRACE(std::string(w->what) + ", a late " + late);
      Program p;
      p.device->outcomes = {late};
      p.device->outcomeDelayUs = 3'000'000;
      w->open(p);
      writeNow(p, *w);
      ASSERT_EQ(p.sent(), 1u);
      const std::string waiting = p.drv.text(w->window, w->status);
      expectRefused(p, *w);
      pressWrite(p, *w);
      EXPECT_EQ(p.sent(), 1u);
      EXPECT_EQ(p.drv.text(w->window, w->status), waiting) << "the first press still shown";
      p.drv.advance(std::string_view(late) == "No Write" ? 7 : 4);
      EXPECT_EQ(p.sent(), std::string_view(late) == "No Write" ? 2u : 1u);
      const std::string own = w == &kAdScreens ? kReposition
                              : w == &kTwoBatchAd ? "Writing Ad Card Successful"
                                                  : "Write Successful";
      EXPECT_EQ(p.drv.text(w->window, w->status), own);
      const std::size_t sent = p.sent();
      if (w != &kAdScreens) {  // the ad screens' next press is position 2, which asks nothing
        p.drv.click(w->window, "Check1");  // an edit to save first
        p.drv.click(w->window, "Check1");
        writeSavingFirst(p, *w);
        completeSave(p, *w);
        comeBack(p, *w);
        ASSERT_EQ(p.sent(), sent + 1) << "once after the save";
        p.drv.advance(4);
        comeBack(p, *w);
        EXPECT_EQ(p.sent(), sent + 1);
        EXPECT_EQ(p.m().WriteState, 0);
      }
    }
  }
}

// ---------------------------------------------------------------- a second press while the save waits

// An ad editor's Write pressed again while Save Ad waits takes the first press's
// place: Save Ad sends position 1 once.
TEST(PressPaths, ASecondPressTakesTheWaitingPressesPlace) {
  for (const Writer* w : {&kAdScreens, &kTwoBatchAd}) {
    SCOPED_TRACE(w->what);
    Program p;
    w->open(p);
    writeSavingFirst(p, *w);
    writeSavingFirst(p, *w);
    completeSave(p, *w);
    comeBack(p, *w);
    ASSERT_EQ(p.sent(), 1u);
    EXPECT_EQ(p.command(0), kPosition1);
    p.drv.advance(1);
    comeBack(p, *w);
    EXPECT_EQ(p.sent(), 1u);
  }
}

// ---------------------------------------------------------------- a card started again
// (The ad screens' card: the two-batch ad card has one position.)

// Position 1 acknowledged, its report late; the card started again by the saved ad
// opened into the editor again. The writer still holds that frame, and its report
// comes on no open port: a Write is refused until the press's budget has run out.
// The late "Written It" moves nothing: the Write after it asks its LOCK question and
// sends position 1.
TEST(PressPaths, ALateReportMovesNoRestartedCard) {
  const Writer& w = kAdScreens;
  Program p;
  p.device->outcomeDelayUs = 3'000'000;
  w.open(p);
  ordinarySave(p, w);  // a saved ad, so that Existing Ads has a list
  expectLock(p, w);
  pressWrite(p, w);
  ASSERT_EQ(p.sent(), 1u);
  p.drv.click(w.window, "cmdRetreive");
  p.drv.dblClickItem(w.fileWindow, "List1", 0);
  p.drv.advance(4);
  p.drv.activate(w.window);
  EXPECT_NE(p.drv.text(w.window, w.status), kReposition);
  p.drv.fill(w.window, "txtAdName", "NEXT");
  expectRefused(p, w);
  pressWrite(p, w);
  EXPECT_EQ(p.sent(), 1u);
  p.drv.advance(199 * 0.2);
  writeNow(p, w);
  ASSERT_EQ(p.sent(), 2u);
  EXPECT_EQ(p.command(1), kPosition1);
}

// Position 1 of one ad written; another ad opened by a double click in the list its
// Save shows. The card, sent on to its second position, must go back: the window
// says the card starts again, the next Write tells the user to put it back and sends
// nothing, and the Write after it asks its LOCK question and sends the other ad's
// position 1.
TEST(PressPaths, AnotherAdOpenedStartsItsCardAtPosition1) {
  const Writer& w = kAdScreens;
  Program p;
  w.open(p);
  p.drv.fill(w.window, "txtAdName", "OTHER");
  ordinarySave(p, w);
  p.drv.fill(w.window, "txtAdName", "MORNING");
  writeNow(p, w);
  p.drv.advance(1);
  ASSERT_EQ(p.sent(), 1u);
  p.drv.click(w.window, "cmdSave");
  expectSave(p, w, vbNo);  // MORNING is let go for the file picked
  p.drv.dblClickItem(w.fileWindow, "List1", 0);
  p.drv.activate(w.window);
  ASSERT_EQ(p.drv.text(w.window, "txtAdName"), "OTHER");
  expectCardWrittenAgainFromPosition1(p, w);
}

// ---------------------------------------------------------------- a file window that never saves ads

// The two-batch ad's write waits for Save Ad; the file window of an editor that
// never saves ads, opened and closed meanwhile, ends nothing of it: Save Ad writes
// the ad and sends position 1.
TEST(PressPaths, ClosingAnotherFileWindowLeavesTheAdsSave) {
  const Writer& ad = kTwoBatchAd;
  for (const Writer* other : {&kHotTea, &kIcedTea, &kIcedCoffee}) {
    SCOPED_TRACE(std::string(other->what) + "'s file window closed");
    Program p;
    ad.open(p);
    writeSavingFirst(p, ad);
    other->open(p);
    p.drv.click(other->window, "cmdSave");
    p.drv.close(other->fileWindow);
    completeSave(p, ad);
    EXPECT_EQ(filesIn(p, recipeFolder(ad)).size(), 1u);
    comeBack(p, ad);
    ASSERT_EQ(p.sent(), 1u);
    EXPECT_EQ(p.command(0), kPosition1);
  }
}

// ---------------------------------------------------------------- a device that never writes

// Every frame answered "No Write": the recipe and constants writes resend until the
// budget runs out, then say the write timed out, and nothing more goes out.
TEST(PressPaths, ADeviceThatNeverWritesEndsInATimeOut) {
  for (const Writer* w : {&kCoffee, &kTwoBatch, &kHotTea, &kIcedTea, &kIcedCoffee, &kSettings}) {
    SCOPED_TRACE(w->what);
    Program p;
    p.device->outcomes.assign(500, "No Write");
    w->open(p);
    writeNow(p, *w);
    p.drv.expectBox(kTimedOut, w->title);
    p.drv.advance(60);
    EXPECT_GT(p.sent(), 1u) << "resent after each No Write";
    EXPECT_EQ(p.m().WriteState, 0);
    EXPECT_EQ(p.drv.text(w->window, w->status), "");
    const std::size_t sent = p.sent();
    p.drv.advance(30);
    comeBack(p, *w);
    EXPECT_EQ(p.sent(), sent);
  }
}

// ---------------------------------------------------------------- what the continuation sends

// Typed in the editor after Yes to "save first?" and before the file window's
// Save: the file and the tag are one record. The saved file opened again and
// written unchanged sends the continuation's frame byte for byte.
TEST(PressPaths, TheContinuationSendsWhatWasSaved) {
  struct Row {
    const char* what;
    const Writer* writer;
    void (*type)(Program&, const Writer&);
    int number;
  };
  const Row rows[] = {
      {"two-batch number 998", &kTwoBatch,
       [](Program& p, const Writer& w) { p.drv.fill(w.window, "txtNum", "998"); }, 998},
      {"coffee number 998", &kCoffee, [](Program& p, const Writer& w) { p.drv.fill(w.window, "txtNum", "998"); },
       998},
      {"two-batch drip 1:45", &kTwoBatch,
       [](Program& p, const Writer& w) {
         p.drv.fill(w.window, "txtSmallDripMin", "1");
         p.drv.fill(w.window, "txtSmallDripSec", "45");
       },
       12},
      {"coffee drip 1:45", &kCoffee,
       [](Program& p, const Writer& w) {
         p.drv.fill(w.window, "txtSmallDripMin", "1");
         p.drv.fill(w.window, "txtSmallDripSec", "45");
       },
       12},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Writer& w = *r.writer;
    Program p;
    w.open(p);
    writeSavingFirst(p, w);
    r.type(p, w);
    p.drv.focus(w.window, "txtName");
    completeSave(p, w);
    comeBack(p, w);
    ASSERT_EQ(p.sent(), 1u);
    EXPECT_EQ(p.number(0), r.number);
    p.drv.advance(1);
    ASSERT_EQ(filesIn(p, recipeFolder(w)).size(), 1u);
    EXPECT_EQ(filesIn(p, recipeFolder(w))[0].substr(0, 3), std::to_string(r.number).insert(0, 3 - std::to_string(r.number).size(), '0'));
    p.drv.click(w.window, "cmdRetreive");
    p.drv.dblClickItem(w.fileWindow, "List1", 0);
    p.drv.activate(w.window);
    expectLock(p, w);
    pressWrite(p, w);
    ASSERT_EQ(p.sent(), 2u);
    EXPECT_EQ(p.device->frames[1], p.device->frames[0]);
    p.drv.advance(1);
  }
}

// The program's units set to the other units between the save and the activation
// that resumes the write: to ounces by the two-batch selector's settings button, to
// liters by another editor's Metric option. The window shows its recipe again in the
// units its press and its save were for, and the tag carries them, byte for byte as
// the saved file opened again and written.
TEST(PressPaths, TheContinuationGoesOutInTheUnitsItsPressAndSaveWereFor) {
  struct Row {
    const char* what;
    bool metric;  // the units of the press and its save
    // Another window in front as the file window writes the recipe and goes, and
    // then the program's units set to the other ones.
    void (*otherInFront)(Program&, const Writer&);
    void (*otherUnits)(Program&, const Writer&);
  };
  const Row rows[] = {
      {"liters, then ounces", true,
       [](Program& p, const Writer&) { p.drv.click("frmSwitchboard", "btnCoffeeTwoBatch"); },
       [](Program& p, const Writer&) { p.drv.click("frmCoffeeTwoBatchSelector", "cmdAdditional"); }},
      {"ounces, then liters", false, [](Program& p, const Writer& w) { (&w == &kHotTea ? kCoffee : kHotTea).open(p); },
       [](Program& p, const Writer& w) { p.drv.click((&w == &kHotTea ? kCoffee : kHotTea).window, "optMetric"); }},
  };
  for (const Row& r : rows) {
    for (const Writer* w : kRecipeEditors) {
      SCOPED_TRACE(std::string(r.what) + ", " + w->what);
      Program p;
      w->open(p);
      if (r.metric) p.drv.click(w->window, "optMetric");
      writeSavingFirst(p, *w);
      r.otherInFront(p, *w);
      completeSave(p, *w);
      ASSERT_EQ(p.sent(), 0u);
      r.otherUnits(p, *w);
      ASSERT_EQ(p.m().Units, r.metric ? kUnitsEnglish : kUnitsMetric);
      p.drv.activate(w->window);
      ASSERT_EQ(p.sent(), 1u);
      EXPECT_EQ(p.byte(0, 21) & 0x80, r.metric ? 0x80 : 0) << "the tag in the other units";
      EXPECT_EQ(p.drv.value(w->window, "optMetric"), r.metric ? 1 : 0);
      p.drv.advance(1);
      p.drv.click(w->window, "cmdRetreive");
      p.drv.dblClickItem(w->fileWindow, "List1", 0);
      p.drv.activate(w->window);
      expectLock(p, *w);
      pressWrite(p, *w);
      ASSERT_EQ(p.sent(), 2u);
      EXPECT_EQ(p.device->frames[1], p.device->frames[0]);
    }
  }
}

// ---------------------------------------------------------------- the file window's Save

struct Typed {
  const char* what;
  const Writer* writer;
  const char* box;
  const char* typed;
  const char* shownBox;  // what the window shows of it, read after the file is opened again
  const char* shown;
};
const Typed kTyped[] = {
    {"coffee volume", &kCoffee, "txtSmallVol", "50", "txtSmallVol", "50"},
    {"iced tea volume", &kIcedTea, "txtSmallVol", "50", "txtSmallVol", "50"},
    {"hot tea bypass", &kHotTea, "txtMedByp", "33", "txtMedByp", "33"},
    {"ad screens line", &kAdScreens, "txtAd01", "GOODBYE", "txtAd01", "GOODBYE"},
    {"two-batch ad line", &kTwoBatchAd, "txtAd01", "GOODBYE", "txtAd01", "GOODBYE"},
};

// Typed in the editor after its Save showed the file window: that window's Save
// writes what the editor shows, and the editor's mark clears. Opened again, the
// file shows it.
TEST(FileWindowSave, WritesWhatTheEditorShowsAtThatMoment) {
  for (const Typed& t : kTyped) {
    SCOPED_TRACE(t.what);
    const Writer& w = *t.writer;
    Program p;
    w.open(p);
    p.drv.click(w.window, "cmdSave");
    p.drv.fill(w.window, t.box, t.typed);
    p.drv.tab();
    const std::string shown = p.drv.text(w.window, t.shownBox);
    ASSERT_EQ(shown, t.shown);
    completeSave(p, w);
    EXPECT_FALSE(p.drv.changed(w.window));
    p.drv.run([&] { p.drv.get<TextBox>(w.window, t.shownBox).setText("1"); });
    p.drv.setChanged(w.window, false);
    p.drv.click(w.window, "cmdRetreive");
    p.drv.dblClickItem(w.fileWindow, "List1", 0);
    p.drv.activate(w.window);
    if (t.writer == &kAdScreens || t.writer == &kTwoBatchAd) {
      std::string line = p.drv.text(w.window, t.shownBox);  // an ad line opens centred
      line.erase(0, line.find_first_not_of(' '));
      line.erase(line.find_last_not_of(' ') + 1);
      EXPECT_EQ(line, t.shown);
    } else {
      EXPECT_EQ(valueOf(p.drv.text(w.window, t.shownBox)), valueOf(t.shown));
    }
  }
}

// The editor's check stops the file window's Save: nothing is written, the check's
// message is shown, and the edit stays unsaved.
TEST(FileWindowSave, AStoppingCheckWritesNothingAndKeepsTheMark) {
  for (const Writer* w : kRecipeEditors) {
    SCOPED_TRACE(w->what);
    Program p;
    w->open(p);
    p.drv.click(w->window, "cmdSave");
    p.drv.run([&] { p.drv.get<TextBox>(w->window, "txtName").setText(""); });
    p.drv.expectBox(kNameMessage, kTitle);
    completeSave(p, *w);
    EXPECT_TRUE(filesIn(p, recipeFolder(*w)).empty());
    EXPECT_TRUE(p.drv.changed(w->window));
  }
}

// A Write between Save Recipe and the file window's Save leaves the file in the
// window's units: opened again, the window shows what it showed, and its unchanged
// Write sends the first write's frame.
TEST(FileWindowSave, AWriteBeforeItLeavesTheFileInTheWindowsUnits) {
  for (const Writer* w : kRecipeEditors) {
    SCOPED_TRACE(w->what);
    Program p;
    w->open(p);
    const std::string volume = p.drv.text(w->window, "txtSmallVol");
    p.drv.click(w->window, "cmdSave");
    writeNow(p, *w);
    p.drv.advance(1);
    ASSERT_EQ(p.sent(), 1u);
    completeSave(p, *w);
    p.drv.click(w->window, "cmdRetreive");
    p.drv.dblClickItem(w->fileWindow, "List1", 0);
    p.drv.activate(w->window);
    EXPECT_EQ(valueOf(p.drv.text(w->window, "txtSmallVol")), valueOf(volume));
    expectLock(p, *w);
    pressWrite(p, *w);
    ASSERT_EQ(p.sent(), 2u);
    EXPECT_EQ(p.device->frames[1], p.device->frames[0]);
  }
}

// Edit, Save Recipe, the Ads button, then the file window's Save: the recipe is
// written, under the editor's own kind.
TEST(FileWindowSave, AfterAdsWritesTheRecipe) {
  struct Row {
    const Writer* writer;
    void (*ads)(Program&);
  };
  const Row rows[] = {
      {&kCoffee, [](Program& p) { p.drv.click("frmCoffeeOnlySelector", "cmdAds"); }},
      {&kTwoBatch, [](Program& p) { p.drv.click("frmCoffeeTwoBatchSelector", "cmdAds"); }},
      {&kHotTea, [](Program& p) { p.drv.click("frmHotTeaRecipe", "cmdAds"); }},
      {&kIcedTea, [](Program& p) { p.drv.click("frmIcedTeaSelector", "cmdAds"); }},
      {&kIcedCoffee, [](Program& p) { p.drv.click("frmIcedCoffeeRecipe", "cmdAds"); }},
  };
  for (const Row& r : rows) {
    const Writer& w = *r.writer;
    SCOPED_TRACE(w.what);
    Program p;
    w.open(p);
    p.drv.click(w.window, "cmdSave");
    r.ads(p);
    completeSave(p, w);
    EXPECT_EQ(filesIn(p, recipeFolder(w)).size(), 1u);
    EXPECT_FALSE(p.drv.changed(w.window));
    EXPECT_FALSE(p.drv.formVisible(w.fileWindow));
  }
}

// A "No Write" resend asks to save first when the window was edited after the device
// took its frame; the edit the press itself left unsaved is not asked about again.
TEST(PressPaths, ANoWriteResendAsksToSaveOnlyAfterAnEditSinceTheAcknowledgement) {
  const Writer* writers[] = {&kCoffee, &kTwoBatch, &kHotTea, &kIcedTea, &kIcedCoffee, &kSettings};
  for (bool edited : {true, false}) {
    for (const Writer* w : writers) {
      SCOPED_TRACE(std::string(w->what) + (edited ? ", edited" : ", not edited"));
      Program p;
      p.device->outcomes = {"No Write"};
      p.device->outcomeDelayUs = 1'000'000;
      w->open(p);
      writeNow(p, *w);
      ASSERT_EQ(p.sent(), 1u);
      if (edited) {
        p.drv.setChanged(w->window, true);
        expectSave(p, *w, vbNo);
      }
      p.drv.advance(3);
      EXPECT_EQ(p.sent(), 2u) << "the resend";
      EXPECT_EQ(p.drv.text(w->window, w->status), "Write Successful");
    }
  }
}


// A "No Write" resend that waits for the save its question asked for, until the
// budget runs out: the press is over, and nothing of it stays on screen.
TEST(PressPaths, AResendWaitingForItsSaveGivesUpWithoutATrace) {
  Program p;
  p.drv.click("frmSwitchboard", "btnHotTea");
  p.device->outcomes = {"No Write"};
  p.device->outcomeDelayUs = 3'000'000;
  expectLock(p, kHotTea);
  pressWrite(p, kHotTea);
  p.drv.fill("frmHotTeaRecipe", "txtSmallVol", "50.0");
  p.drv.tab();
  expectSave(p, kHotTea, vbYes);
  p.drv.advance(4);
  ASSERT_TRUE(p.drv.formVisible("frmHotTeaFile")) << "the resend waits for its save";
  p.drv.advance(25);
  EXPECT_EQ(p.m().WriteState, 0);
  EXPECT_EQ(p.drv.text("frmHotTeaRecipe", "lblPrompt2"), "");
  EXPECT_EQ(p.drv.value("frmHotTeaRecipe", "progBar"), 0);
  EXPECT_FALSE(p.drv.get<Timer>("frmHotTeaRecipe", "Timer1").Enabled());
  EXPECT_EQ(p.sent(), 1u);
}

}  // namespace
}  // namespace qv
