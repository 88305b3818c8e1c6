#pragma once
// The program-wide runtime: the window instances, focus and activation, the
// event dispatcher with its error guard, timers, queued keystrokes and the
// numbered files. Everything runs on the window thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/controls.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/host.h"

namespace qv {

class Runtime {
 public:
  static Runtime& get();

  // Starts a fresh program on a host: no windows, no files, no queued work.
  void start(Host& host);
  // Drops every window without running its events and closes every file.
  void stop();
  bool started() const { return host_ != nullptr; }
  Host& host();
  FileTable& files() { return files_; }

  // ---- windows
  using FormFactory = std::function<std::unique_ptr<Form>()>;
  // The shared instance of a window class, created and loaded on first access.
  Form& formFor(std::type_index type, const FormFactory& factory);
  // Makes a window class known by name, so the driver and the front end can reach it.
  // A program start forgets every class: the program makes its classes known at its
  // start, so that a lookup by name never depends on which windows ran before.
  void registerForm(std::type_index type, std::string name, FormFactory factory);
  bool knows(std::type_index type) const { return classes_.count(type) != 0; }
  // A loaded window, or a known class loaded now; nullptr when unknown.
  Form* findForm(std::string_view name);
  std::vector<Form*> loadedForms() const;
  Form* activeForm() const { return active_; }
  Control* focusedControl() const { return focus_; }

  // ---- what the user does (front end and test driver)
  // Each runs as one window event and returns whether the input landed.
  bool userClick(Control& c);
  // A whole double click: the first click, then DblClick.
  bool userDblClick(Control& c);
  // Only the DblClick, for a front end whose first click has already landed.
  bool userDblClickEvent(Control& c);
  bool userListClick(Control& list, int index);
  bool userListDblClick(Control& list, int index);
  bool userFocus(Control& c);
  void userKey(int keyAscii);  // to the focused control, through KeyPress
  void userTab(bool backwards);
  void userActivate(Form& f);
  void userClose(Form& f);
  // The front end edited a text box's text in place (delete, cut, ...).
  void userEditText(TextBox& box, std::string_view text, int selStart);
  // A paste into the box at its selection: the box keeps what fits on one line.
  void userPaste(TextBox& box, std::string_view text);
  void userSelect(TextBox& box, int selStart, int selLength);
  bool inputBlocked() const { return modal_ > 0; }
  // Whether a click at the control's centre reaches it.
  bool reachable(const Control& c) const;

  // ---- what the program's code does
  void requestActivate(Form& f);
  void setFocusFromCode(Control& c);
  // Queues a keystroke (vbKeyTab, vbKeyReturn, ...) for the focused window.
  void sendKey(int keyAscii);
  MsgResult msgBox(const MessageBoxRequest& request);
  void wait(std::int64_t us);
  void doEvents();
  [[noreturn]] void end();

  // ---- event loop
  // Runs queued receive events, due timer ticks and deferred work.
  void pump();
  // When the next timer falls due, or -1.
  std::int64_t nextDueUs() const;
  // Queues a window event for a control (serial arrivals).
  void post(Control& target, std::function<void()> event);
  // Runs one window event under the error guard.
  void dispatch(const std::function<void()>& event);
  int depth() const { return depth_; }

  // ---- used by forms and controls
  void formHidden(Form& f);
  bool unloadForm(Form& f, int mode);
  void timerChanged(Timer& t);
  void timerGone(Timer& t);
  void controlGone(Control& c);
  void notifyControl(Control& c);
  void repaintNow(Control& c);
  // Port numbers that a serial control of the program holds open. The runtime keeps
  // the list so that it outlives every window, however the process ends.
  std::set<int>& heldPorts() { return heldPorts_; }
  void notifyForm(Form& f);

 private:
  // Asks the host for a wake at the next timer tick.
  void keepTimersRunning();
  Runtime() = default;
  // A program may end without stop(): the windows go first, while the lists their
  // controls unregister from (timers, focus) still exist.
  ~Runtime();
  bool moveFocus(Control* target);
  // Puts the focus on c and runs its GotFocus; the move has been decided already.
  void giveFocus(Control& c);
  // A window hidden or unloaded holds no focus and waits for no activation.
  void forgetFocusOf(Form& f);
  void fireTimer(Timer& t);
  void settle();
  void activateNow(Form& f);
  void pickNextActive();
  void typeKey(Control& c, int key);
  void tabFrom(Form& f, Control* from, bool backwards);
  Control* nextStop(Form& f, Control* from, bool backwards) const;
  std::vector<Control*> tabOrder(Form& f) const;
  void reportError(int number, const std::string& description);
  void collectGarbage();

  struct FormClass {
    std::string name;
    FormFactory factory;
  };
  struct Posted {
    Control* target;
    std::weak_ptr<int> life;
    std::function<void()> event;
  };

  Host* host_ = nullptr;
  std::set<int> heldPorts_;
  FileTable files_;
  std::unordered_map<std::type_index, FormClass> classes_;
  std::unordered_map<std::type_index, std::unique_ptr<Form>> forms_;
  std::vector<std::unique_ptr<Form>> graveyard_;
  std::vector<Timer*> timers_;
  std::deque<Posted> posted_;
  struct QueuedKey {
    int key;
    int depth;  // the handler level that queued it
  };
  std::deque<QueuedKey> keys_;
  std::vector<Form*> recent_;  // most recently active last
  Form* active_ = nullptr;
  Form* pendingActivate_ = nullptr;
  int pendingActivateDepth_ = 0;
  Control* focus_ = nullptr;
  Form* windowFocus_ = nullptr;  // a window that holds the focus itself (no control can)
  int depth_ = 0;
  int modal_ = 0;
  int lostFocusDepth_ = 0;
  Control* redirect_ = nullptr;
  bool redirected_ = false;
  bool lastMoveRedirected_ = false;
};

// Makes window class F known to the runtime by its name.
template <class F>
void registerFormClass() {
  Runtime::get().registerForm(typeid(F), F::kName, [] { return std::make_unique<F>(); });
}

// The shared instance of window class F, loaded on first access.
template <class F>
F& form() {
  Runtime& rt = Runtime::get();
  if (!rt.knows(typeid(F))) registerFormClass<F>();
  return static_cast<F&>(rt.formFor(typeid(F), [] { return std::make_unique<F>(); }));
}

// ---- the classic procedures on the program-wide runtime
inline FileTable& files() { return Runtime::get().files(); }

enum MsgStyle : int {
  vbOKOnly = 0,
  vbYesNo = 4,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbSystemModal = 4096,
};
MsgResult MsgBox(const std::string& text, int style, const std::string& title);

// The program folder, native.
std::string AppPath();
// A file or folder under the program folder written the classic way ("\Kestrum\001 Cafe.txt").
std::string AppFile(std::string_view classicRelative);
// A file in the current directory.
std::string CurrentDirFile(std::string_view name);

void SendKeys(int keyAscii);
void DoEvents();
// Waits while handling window events.
void YieldWait(double seconds);
[[noreturn]] void End();

}  // namespace qv
