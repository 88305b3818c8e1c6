#pragma once
// What the Write tests of the editors and the settings window share: the questions
// and stops a Write shows, the closing bytes of a frame as the device must receive
// it, and a test with the simulated tag writer attached on port 2.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/host.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/write_questions.h"

namespace qv::test {

// The body padded to 83 bytes, the lock byte, the checksum that brings the sum of
// the frame with its CR to a multiple of 256, and the CR.
inline std::string sealFrame(std::vector<int> bytes, std::uint8_t lock) {
  bytes.resize(83, 0);
  bytes.push_back(lock);
  int sum = 13;
  for (int b : bytes) sum += b;
  bytes.push_back((256 - sum % 256) % 256);
  bytes.push_back(13);
  std::string frame;
  for (int b : bytes) frame.push_back(static_cast<char>(b));
  return frame;
}

// A CR LF file's lines without their line ends, and back.
inline std::vector<std::string> crLfLines(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}
inline void writeCrLfLines(const std::filesystem::path& p, const std::vector<std::string>& lines) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

// Another window to switch to and back.
class FrmElsewhere : public Form {
 public:
  static constexpr const char* kName = "frmElsewhere";
  TextBox txtAny{*this, "txtAny"};
  FrmElsewhere() : Form(kName) {}
};

// One window's Write, the tag writer attached on port 2 from the start.
class WriteTest : public ::testing::Test {
 protected:
  static constexpr const char* kTitle = "ZELK Quorvane System";
  static constexpr const char* kNoLock = kRecipeLockOff;
  static constexpr const char* kWithLock = kRecipeLockOn;
  static constexpr const char* kRecipeChanged = "Recipe Has Changed, Would You Like To Save Changes?";
  static constexpr const char* kTimedOut =
      "Write Has Timed Out\rPlease Make Sure Funnel or Card Is In Place and Is Not Locked";
  static constexpr const char* kNoPort = "Pellicor Not Detected !\rUnable To Write";
  static constexpr const char* kUnreadable = "The Recipe File Could Not Be Read\rUnable To Write";
  static constexpr const char* kUnsendable = "A Recipe Value Does Not Fit The Tag\rUnable To Write";

  WriteTest(const char* window, const char* saveQuestion)
      : device(drv.attachPellicor(2)), window_(window), saveQuestion_(saveQuestion) {}

  PellicorModule& m() { return drv.staging(); }
  void expectLock(MsgResult answer = vbYes, const char* question = kNoLock) {
    drv.expectBox(question, kTitle, MsgButtons::YesNo, answer);
  }
  void expectSave(MsgResult answer) { drv.expectBox(saveQuestion_, kTitle, MsgButtons::YesNo, answer); }
  void write() { drv.click(window_, "cmdWrite"); }
  // The window loses activation and gets it back.
  void reactivate() {
    drv.start<FrmElsewhere>();
    drv.activate(window_);
  }
  int bar() { return drv.value(window_, "progBar"); }
  std::string status() { return drv.text(window_, "lblPrompt2"); }
  std::filesystem::path program() { return drv.host().programFolder(); }
  std::filesystem::path temp() { return program() / "TempRecipe.txt"; }

  static std::vector<std::string> readLines(const std::filesystem::path& p) { return crLfLines(p); }
  static void writeLines(const std::filesystem::path& p, const std::vector<std::string>& lines) {
    writeCrLfLines(p, lines);
  }

  Driver drv;
  std::shared_ptr<PellicorDevice> device;

 private:
  const char* window_;
  const char* saveQuestion_;
};

}  // namespace qv::test
