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

enum class Behind { OwnResend, OthersResend, OthersTimeOut };

struct Row {
  const Writer* saving;
  Behind behind;
};

std::string nameOf(const Row& r) {
  const char* behind[] = {"its own No Write resend", "another window's resend", "another window's time-out"};
  return std::string(r.saving->what) + ", behind the question: " + behind[static_cast<int>(r.behind)];
}

// The window that writes behind the question when it is not the saving one.
const Writer& otherThan(const Writer& w) { return &w == &kHotTea ? kIcedCoffee : kHotTea; }

TEST(SaveBehindQuestion, TheFileIsWhatTheSameSaveWritesWithNothingBehindIt) {
  for (const Writer* saving : kAllWriters) {
    for (Behind behind : {Behind::OwnResend, Behind::OthersResend, Behind::OthersTimeOut}) {
      const Row r{saving, behind};
      SCOPED_TRACE(nameOf(r));
      const Writer& w = *r.saving;
      Program p;
      w.open(p);
      ordinarySave(p, w);
      ASSERT_FALSE(p.drv.changed(w.window));
      const Folder expected = programFiles(p);

      const Writer& writer = r.behind == Behind::OwnResend ? w : otherThan(w);
      // The writer takes the frame; its report comes behind the question: "No Write",
      // or none at all before the write's time-out.
      p.device->outcomes = {r.behind == Behind::OthersTimeOut ? "" : kNoWrite};
      p.device->outcomeDelayUs = static_cast<std::int64_t>(kReportAfter * 1e6);
      if (&writer != &w) {
        writer.open(p);
        expectLock(p, writer);
        expectSave(p, writer, vbNo);
        pressWrite(p, writer);
      } else {
        writeUnchanged(p, w);
      }
      ASSERT_EQ(p.sent(), 1u);

      p.drv.activate(w.window);
      if (w.fileWindow) p.drv.click(w.window, "cmdSave");
      p.drv.expectBox(overwriteQuestion(w), kFileTitle, MsgButtons::YesNo, vbYes,
                      [&] { p.drv.advance(r.behind == Behind::OthersTimeOut ? 25.0 : kReportAfter + 0.5); });
      if (r.behind == Behind::OthersTimeOut) p.drv.expectBox(kTimedOut, writer.title);
      p.drv.click(w.fileWindow ? w.fileWindow : w.window, w.fileWindow ? w.fileSave : "cmdSave");
      EXPECT_GE(p.sent(), r.behind == Behind::OthersTimeOut ? 1u : 2u) << "nothing ran behind the question";

      const Folder saved = programFiles(p);
      ASSERT_EQ(saved.size(), expected.size());
      for (const auto& [file, bytes] : expected) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(saved.count(file));
        EXPECT_EQ(saved.at(file), bytes);
      }
      EXPECT_FALSE(p.drv.changed(w.window));
      p.drv.advance(5);
    }
  }
}

}  // namespace
}  // namespace qv
