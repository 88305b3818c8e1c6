// A Save over an existing file asks before it writes, and the question lets other
// events run: the window's own write sent again after "No Write", another window's,
// another window's time-out. Each of them stages its own record. The file written
// after the answer is byte for byte the one the same Save writes with nothing
// behind its question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "editors/writing_windows.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace presstest;

constexpr const char* kTimedOut = "Write Has Timed Out\rPlease Make Sure Funnel or Card Is In Place and Is Not Locked";
constexpr const char* kNoWrite = "No Write";
constexpr double kReportAfter = 3.0;

// Every file the program keeps beside itself, by its path there, but the scratch file
// of a write.
using Folder = std::map<std::string, std::string>;
Folder programFiles(Program& p) {
  Folder files;
  const fs::path root = p.drv.host().programFolder();
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().filename() == "TempRecipe.txt") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), root).string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

// The question a second Save of the same window asks before it writes.
std::string overwriteQuestion(const Writer& w) {
  if (w.fileSave && w.fileSave == std::string_view("cmdSaveAd")) {
    const std::string name = &w == &kAdScreens ? "MORNING" : "TEA AD";
    return "The Ad File Name Requested is in use by " + name + ".txt . Would you like to overwrite this Ad?";
  }
  return kSameRecipe;
}

// A write whose frame the writer takes, its report kReportAfter seconds later.
void writeUnchanged(Program& p, const Writer& w) {
  expectLock(p, w);
  pressWrite(p, w);
}

// OthersResendInOtherUnits: the other window shows liters when it writes, and the
// program's units are English again when the Save is pressed.
enum class Behind { OwnResend, OthersResend, OthersTimeOut, OthersResendInOtherUnits };

struct Row {
  const Writer* saving;
  Behind behind;
};

std::string nameOf(const Row& r) {
  const char* behind[] = {"its own No Write resend", "another window's resend", "another window's time-out",
                          "another window's resend in liters"};
  return std::string(r.saving->what) + ", behind the question: " + behind[static_cast<int>(r.behind)];
}

// The window that writes behind the question when it is not the saving one.
const Writer& otherThan(const Writer& w) { return &w == &kHotTea ? kIcedCoffee : kHotTea; }

bool isRecipeEditor(const Writer& w) {
  for (const Writer* e : kRecipeEditors)
    if (e == &w) return true;
  return false;
}

// The program's units English again, and the saving window activated, without the
// writer's window: a recipe window, which showed liters at its activation, by its own
// English option; any other by the coffee selector's New Recipe, with a batch chosen
// in its Dedicated Funnel besides (a recipe's resend stages none).
void englishAgain(Program& p, const Writer& saving) {
  if (!isRecipeEditor(saving)) {
    p.drv.click("frmSwitchboard", "btnCoffeeThreeBatch");
    p.drv.click("frmCoffeeOnlySelector", "cmdNew");
    p.drv.click("frmCoffeeOnlySelector", "cmdDed");
    p.drv.click("frmNewRecipe", "optMedium");
    EXPECT_EQ(p.m().BatchSize.text(), "2");
  }
  p.drv.activate(saving.window);
  if (isRecipeEditor(saving)) {
    EXPECT_TRUE(p.drv.value(saving.window, "optMetric"));
    p.drv.click(saving.window, "optEnglish");
  }
  EXPECT_TRUE(p.m().unitsEnglish());
}

// The files after the window's second Save, whose question is answered with the
// write's report or time-out behind it, or at once with it coming only afterwards.
Folder filesAfterSecondSave(const Row& r, bool behindTheQuestion) {
  const Writer& w = *r.saving;
  Program p;
  w.open(p);
  // An ad's first screen whose codes sum to 0: a card write fixes it for the brewer's
  // display in the staged lines, which the file must not take.
  if (&w == &kAdScreens) p.drv.fill(w.window, "txtAd02", "FRESH ABYY");
  if (&w == &kTwoBatchAd) p.drv.fill(w.window, "txtAd02", "L");
  ordinarySave(p, w);
  EXPECT_FALSE(p.drv.changed(w.window));

  const Writer& writer = r.behind == Behind::OwnResend ? w : otherThan(w);
  // The writer takes the frame; its report comes kReportAfter seconds later: "No
  // Write", or none at all before the write's time-out.
  p.device->outcomes = {r.behind == Behind::OthersTimeOut ? "" : kNoWrite};
  p.device->outcomeDelayUs = static_cast<std::int64_t>(kReportAfter * 1e6);
  if (&writer != &w) {
    writer.open(p);
    if (r.behind == Behind::OthersResendInOtherUnits) p.drv.click(writer.window, "optMetric");
    expectLock(p, writer);
    expectSave(p, writer, vbNo);
    pressWrite(p, writer);
  } else {
    writeUnchanged(p, w);
  }
  EXPECT_EQ(p.sent(), 1u);

  const double wait = r.behind == Behind::OthersTimeOut ? 25.0 : kReportAfter + 0.5;
  if (r.behind == Behind::OthersResendInOtherUnits)
    englishAgain(p, w);
  else
    p.drv.activate(w.window);
  if (w.fileWindow) p.drv.click(w.window, "cmdSave");
  p.drv.expectBox(overwriteQuestion(w), kFileTitle, MsgButtons::YesNo, vbYes, [&] {
    if (behindTheQuestion) p.drv.advance(wait);
  });
  if (r.behind == Behind::OthersTimeOut && behindTheQuestion) p.drv.expectBox(kTimedOut, writer.title);
  p.drv.click(w.fileWindow ? w.fileWindow : w.window, w.fileWindow ? w.fileSave : "cmdSave");
  EXPECT_FALSE(p.drv.changed(w.window));
  if (isRecipeEditor(w)) {
    EXPECT_EQ(p.drv.value(w.window, "optEnglish"), 1) << "the window shows what it saved";
  }
  const Folder saved = programFiles(p);
  if (!behindTheQuestion) {
    if (r.behind == Behind::OthersTimeOut) p.drv.expectBox(kTimedOut, writer.title);
    p.drv.advance(wait);
  }
  EXPECT_EQ(p.sent(), r.behind == Behind::OthersTimeOut ? 1u : 2u) << "the report came";
  p.drv.advance(5);
  return saved;
}

TEST(SaveBehindQuestion, TheFileIsWhatTheSameSaveWritesWithNothingBehindIt) {
  for (const Writer* saving : kAllWriters) {
    for (Behind behind :
         {Behind::OwnResend, Behind::OthersResend, Behind::OthersTimeOut, Behind::OthersResendInOtherUnits}) {
      const Row r{saving, behind};
      SCOPED_TRACE(nameOf(r));
      const Folder expected = filesAfterSecondSave(r, false);
      const Folder saved = filesAfterSecondSave(r, true);
      ASSERT_EQ(saved.size(), expected.size());
      for (const auto& [file, bytes] : expected) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(saved.count(file));
        EXPECT_EQ(saved.at(file), bytes);
      }
    }
  }
}

}  // namespace
}  // namespace qv
