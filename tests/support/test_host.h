#pragma once
// The headless host: a virtual clock, strictly scripted message boxes, recorded
// printing, simulated serial devices and fresh temporary folders.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "support/sim_serial.h"

namespace qv::test {

struct RecordedBox {
  std::string text;
  std::string title;
  MsgButtons buttons;
  MsgResult defaultButton;
  MsgResult answer;
  bool systemModal = false;
};

struct ExpectedBox {
  std::string text;
  std::string title;
  MsgButtons buttons = MsgButtons::OK;
  MsgResult answer = vbOK;
  // Runs while the box is open (for instance, advancing the clock).
  std::function<void()> whileOpen;
};

class TestHost : public Host {
 public:
  TestHost();
  ~TestHost() override;

  // ---- message boxes
  void expectBox(ExpectedBox box) { script_.push_back(std::move(box)); }
  // Answers every box through `responder` instead of the strict script (which then
  // stays unused), still recording each box with its answer. Gives back the one
  // it replaces, for a stretch answered otherwise.
  using Responder = std::function<MsgResult(const MessageBoxRequest&)>;
  Responder respondWith(Responder responder) { return std::exchange(responder_, std::move(responder)); }
  const std::vector<RecordedBox>& boxes() const { return boxes_; }
  size_t unansweredBoxes() const { return script_.size(); }
  MsgResult messageBox(const MessageBoxRequest& request) override;

  // ---- clock
  std::int64_t nowUs() override { return now_; }
  void requestWake(std::int64_t) override {}
  // Moves the clock forward, running every timer tick and arrival on the way.
  void advance(std::int64_t us);
  void yieldFor(std::int64_t us) override { advance(us); }
  void doEvents() override;
  void pauseFor(std::int64_t us) override { spend(us); }
  // Moves the clock without running anything (wire time of a send).
  void spend(std::int64_t us) { now_ += us; }
  void schedule(std::int64_t atUs, std::function<void()> action);

  // ---- serial
  // What a device sends while no port is open: kept in the line for the next opening
  // (a pseudo-terminal), or lost (a real serial port).
  enum class LineMode { KeepsWhileClosed, LosesWhileClosed };
  void setLineMode(LineMode mode) { lineMode_ = mode; }
  LineMode lineMode() const { return lineMode_; }
  // Port numbers without a device are missing.
  void attach(int port, std::shared_ptr<SimDevice> device);
  void makeBusy(int port) { busy_.insert_or_assign(port, true); }
  // Bytes a device sends on its own, now or after a delay; lost when the port is not open then.
  void arrive(int port, const std::string& bytes, std::int64_t delayUs = 0);
  // Bytes the device sent while no port was open, waiting in the line for the next
  // opening (a line that keeps them).
  void leaveInLine(int port, const std::string& bytes) { stillSends_[port].emplace(now_, bytes); }
  // What the device still had to send when the port closed goes out at its time on
  // the port opened next, if one is open then.
  void linkClosed(int port, SimLink* link, std::multimap<std::int64_t, std::string> deviceStillSends);
  std::unique_ptr<SerialLink> openSerial(int port, const std::string& settings) override;
  std::string lastSettings(int port) const;

  // ---- painting
  // "window.control" and what it showed, for each control painted at once.
  void repaintNow(Control& control) override;
  const std::vector<std::string>& repainted() const { return repainted_; }

  // ---- printing and the rest
  void printForm(Form& form) override;
  void clearForm(Form& form) override;
  const std::vector<std::string>& printed() const { return printed_; }
  std::filesystem::path programFolder() override { return programFolder_; }
  std::filesystem::path currentDirectory() override { return currentDirectory_; }
  void setCurrentDirectory(std::filesystem::path dir);
  [[noreturn]] void endProgram() override;
  bool ended() const { return ended_; }

 private:
  std::filesystem::path root_, programFolder_, currentDirectory_;
  std::deque<ExpectedBox> script_;
  Responder responder_;
  std::vector<RecordedBox> boxes_;
  std::vector<std::string> printed_;
  std::vector<std::string> repainted_;
  std::int64_t now_ = 1'000'000;
  std::multimap<std::int64_t, std::function<void()>> scheduled_;
  std::map<int, std::shared_ptr<SimDevice>> devices_;
  std::map<int, SimLink*> links_;
  std::map<int, std::multimap<std::int64_t, std::string>> stillSends_;
  std::map<int, bool> busy_;
  std::map<int, std::string> settings_;
  bool ended_ = false;
  LineMode lineMode_ = LineMode::KeepsWhileClosed;
};

}  // namespace qv::test
