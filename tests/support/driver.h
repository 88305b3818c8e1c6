#pragma once
// The test driver: do what a user does, by window and control name, and read
// back what the program shows, in milliseconds and without a display.
//
//   TEST(DriverExample, ProbeFindsTheWriter) {
//     qv::test::Driver drv;                       // fresh program, clock, folders, staging record
//     drv.attachPellicor(2);                      // port 1 stays missing
//     drv.start<qv::FrmSwitchboard>();            // loads and shows the start-up window
//     drv.advance(0.4);                           // two ticks: port 1 fails, port 2 answers
//     EXPECT_EQ(drv.text("frmSwitchboard", "lblPort"), "ZELK Quorvane Pellicor Detected on Comm 2");
//     EXPECT_EQ(drv.staging().CommPortNumber, 2);
//     drv.click("frmSwitchboard", "btnCoffeeThreeBatch");
//     EXPECT_TRUE(drv.formVisible("frmCoffeeOnlySelector"));
//     EXPECT_EQ(drv.activeForm(), "frmCoffeeOnlySelector");
//   }
//
// (tests/shell/driver_example_test.cpp runs this example.)
// Every message box must be scripted with expectBox() before the action that
// shows it; a box left unanswered at the end fails the test.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/comm.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"
#include "support/sim_serial.h"
#include "support/test_host.h"

namespace qv::test {

class Driver {
 public:
  Driver();
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  TestHost& host() { return *host_; }
  Runtime& runtime() { return Runtime::get(); }

  // ---- starting windows and running code as a window event
  // Loads window class F and shows it, as the program's start does.
  template <class F>
  F& start() {
    F* f = nullptr;
    run([&] {
      f = &qv::form<F>();
      f->Show();
    });
    return *f;
  }
  // Runs code as one window event (errors guarded, activation and queued keys after it).
  void run(const std::function<void()>& code);

  // ---- what a user does
  // Each returns false (and fails the test unless the try* form is used) when the
  // input cannot land: the control is hidden, disabled or covered.
  bool click(std::string_view form, std::string_view control);
  bool tryClick(std::string_view form, std::string_view control);
  bool dblClick(std::string_view form, std::string_view control);
  bool tryDblClick(std::string_view form, std::string_view control);
  bool focus(std::string_view form, std::string_view control);
  // Clicks into a text box, selects its whole text and types `text` key by key.
  void fill(std::string_view form, std::string_view control, std::string_view text);
  // Types keys into the focused control (MaxLength and Locked apply).
  void typeKeys(std::string_view text);
  // Pastes text into the focused text box at its selection, as Ctrl+V does.
  void paste(std::string_view text);
  void key(int keyAscii);
  void enter() { key(vbKeyReturn); }
  void tab();
  void shiftTab();
  // Types `text` into a text box as fill() does; false, without failing the test,
  // when the box cannot take the focus.
  bool tryFill(std::string_view form, std::string_view control, std::string_view text);
  void selectItem(std::string_view form, std::string_view list, int index);
  bool tryDblClickItem(std::string_view form, std::string_view list, int index);
  void dblClickItem(std::string_view form, std::string_view list, int index);
  void close(std::string_view form);
  void activate(std::string_view form);

  // ---- reading
  Form& form(std::string_view name);
  Control& control(std::string_view form, std::string_view name);
  template <class T>
  T& get(std::string_view formName, std::string_view name) {
    return dynamic_cast<T&>(control(formName, name));
  }
  // A text box's Text, a label's, button's, option's, check box's or frame's Caption, a list's Text.
  std::string text(std::string_view form, std::string_view control);
  bool visible(std::string_view form, std::string_view control);
  bool enabled(std::string_view form, std::string_view control);
  // An option's (0/1), check box's or progress bar's value.
  int value(std::string_view form, std::string_view control);
  std::string tag(std::string_view form);
  // Colours and font of a control (unset colour: nullopt).
  const Styled& style(std::string_view formName, std::string_view name) { return control(formName, name); }
  // The program-wide staging record (reset for every Driver).
  PellicorModule& staging() { return modPellicor(); }
  // The window's change mark: edits not yet written to its file (false for a closed window).
  bool changed(std::string_view form);
  // Sets or clears the mark, as an edit or a save would (loads the window).
  void setChanged(std::string_view form, bool changed);
  bool formVisible(std::string_view form);
  bool loaded(std::string_view form);
  std::string activeForm();
  // "form.control" of the focused control, or "".
  std::string focused();

  // ---- message boxes
  void expectBox(std::string text, std::string title, MsgButtons buttons = MsgButtons::OK, MsgResult answer = vbOK,
                 std::function<void()> whileOpen = {});
  const std::vector<RecordedBox>& boxes() { return host_->boxes(); }

  // ---- clock and devices
  void advance(double seconds);
  void advanceMs(std::int64_t ms) { host_->advance(ms * 1000); }
  std::shared_ptr<PellicorDevice> attachPellicor(int port);
  std::shared_ptr<ResponderDevice> attachResponder(int port, std::string identifyReply, std::string modemReply = "");
  std::shared_ptr<SilentDevice> attachSilent(int port);
  // Bytes arriving on an open port on their own (lost when it is closed).
  void serialArrive(int port, const std::string& bytes, double afterSeconds = 0) {
    host_->arrive(port, bytes, static_cast<std::int64_t>(afterSeconds * 1e6));
  }
  bool ended() const { return host_->ended(); }

 private:
  bool landed(bool ok, bool mustLand, std::string_view what, std::string_view form, std::string_view control);
  template <class Action>
  void guarded(Action&& action);

  std::unique_ptr<TestHost> host_;
};

}  // namespace qv::test
