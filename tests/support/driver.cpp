/*
 * Turns window and control names into user input on the running program and reads back what its
 * windows show. Input goes by way of form() and control() to the Runtime inside guarded(), which
 * absorbs the program's own end at the outermost level. Strict methods report input that did not
 * land as a test failure, while their try forms only return false; an unknown name throws from
 * both. The Runtime and the staging record are shared by the whole process, so two Drivers must
 * not be alive at once.
 */
#include "support/driver.h"

#include <gtest/gtest.h>

#include "shell/window_classes.h"
#include "staging/change_mark.h"
#include "staging/pellicor.h"

namespace qv::test {

// The host must exist before start(), which receives a reference to it. The staging record is
// reset before the runtime starts, so values from an earlier test are not carried into this one.
Driver::Driver() : host_(std::make_unique<TestHost>()) {
  resetPellicorModule();
  Runtime::get().start(*host_);
  registerWindowClasses();
}

Driver::~Driver() {
  // ADD_FAILURE does not throw, so it can be used in a destructor and stop() below still runs. The
  // runtime is stopped while host_ is alive, because members are destroyed only after this body.
  if (host_->unansweredBoxes() > 0) ADD_FAILURE() << host_->unansweredBoxes() << " scripted message box(es) never shown";
  Runtime::get().stop();
}

// Exceptions other than ProgramEnded pass through to the test. When the end of the program is
// absorbed, a variable the action was about to set keeps its starting value.
template <class Action>
void Driver::guarded(Action&& action) {
  try {
    action();
  } catch (const ProgramEnded&) {
    // Called from inside a running handler (a scheduled action, a box's whileOpen):
    // the end must go on unwinding that handler too.
    if (Runtime::get().depth() > 0) throw;
  }
}

void Driver::run(const std::function<void()>& code) {
  guarded([&] {
    // The event and the pump after it share one guard, so a program that ends in the event is not
    // pumped any further.
    Runtime::get().dispatch(code);
    Runtime::get().pump();
  });
}

// Hands ok back unchanged after reporting. The failure is not fatal, so a caller that depends on
// the input must test the result.
bool Driver::landed(bool ok, bool mustLand, std::string_view what, std::string_view formName,
                    std::string_view controlName) {
  if (!ok && mustLand) ADD_FAILURE() << what << " did not land on " << formName << "." << controlName;
  return ok;
}

bool Driver::click(std::string_view f, std::string_view c) {
  bool ok = false;
  guarded([&] { ok = Runtime::get().userClick(control(f, c)); });
  return landed(ok, true, "click", f, c);
}

// Only input that cannot land is quiet here. A misspelled window or control still throws from the
// lookup.
bool Driver::tryClick(std::string_view f, std::string_view c) {
  bool ok = false;
  guarded([&] { ok = Runtime::get().userClick(control(f, c)); });
  return ok;
}

bool Driver::dblClick(std::string_view f, std::string_view c) {
  bool ok = false;
  guarded([&] { ok = Runtime::get().userDblClick(control(f, c)); });
  return landed(ok, true, "double click", f, c);
}

bool Driver::tryDblClick(std::string_view f, std::string_view c) {
  bool ok = false;
  guarded([&] { ok = Runtime::get().userDblClick(control(f, c)); });
  return ok;
}

bool Driver::focus(std::string_view f, std::string_view c) {
  bool ok = false;
  guarded([&] { ok = Runtime::get().userFocus(control(f, c)); });
  return landed(ok, true, "focus", f, c);
}

// Clicks only when the box lacks the focus, so a focused box gets no second click event. The first
// key then replaces the selected text; an empty text sends no key and leaves the old contents in
// place.
void Driver::fill(std::string_view f, std::string_view c, std::string_view text) {
  Control& ctl = control(f, c);
  if (Runtime::get().focusedControl() != &ctl && !click(f, c)) return;
  // A click can land and its handler still move the focus elsewhere. Without this second check the
  // keys would go into another control.
  if (Runtime::get().focusedControl() != &ctl) {
    ADD_FAILURE() << "focus did not reach " << f << "." << c;
    return;
  }
  // The reference cast throws std::bad_cast for a control that is not a text box, where tryFill()
  // returns false.
  auto& box = dynamic_cast<TextBox&>(ctl);
  Runtime::get().userSelect(box, 0, static_cast<int>(box.Text().size()));
  typeKeys(text);
}

bool Driver::tryFill(std::string_view f, std::string_view c, std::string_view text) {
  auto* box = dynamic_cast<TextBox*>(&control(f, c));
  if (!box) return false;
  if (Runtime::get().focusedControl() != box && !tryClick(f, c)) return false;
  if (Runtime::get().focusedControl() != box) return false;
  Runtime::get().userSelect(*box, 0, static_cast<int>(box->Text().size()));
  typeKeys(text);
  return true;
}

void Driver::typeKeys(std::string_view text) {
  // The cast keeps characters above 127 positive, so byte 0xE9 arrives as 233 and not as a
  // negative code. Each key is a separate input and goes to whatever has the focus by then.
  for (char ch : text) key(static_cast<unsigned char>(ch));
}

void Driver::paste(std::string_view text) {
  auto* box = dynamic_cast<TextBox*>(Runtime::get().focusedControl());
  if (!box) {
    ADD_FAILURE() << "no text box has the focus to paste into";
    return;
  }
  guarded([&] { Runtime::get().userPaste(*box, text); });
}

void Driver::key(int keyAscii) {
  guarded([&] { Runtime::get().userKey(keyAscii); });
}

void Driver::tab() {
  guarded([&] { Runtime::get().userTab(false); });
}

void Driver::shiftTab() {
  guarded([&] { Runtime::get().userTab(true); });
}

void Driver::selectItem(std::string_view f, std::string_view list, int index) {
  bool ok = false;
  guarded([&] { ok = Runtime::get().userListClick(control(f, list), index); });
  landed(ok, true, "list click", f, list);
}

void Driver::dblClickItem(std::string_view f, std::string_view list, int index) {
  bool ok = false;
  guarded([&] { ok = Runtime::get().userListDblClick(control(f, list), index); });
  landed(ok, true, "list double click", f, list);
}

bool Driver::tryDblClickItem(std::string_view f, std::string_view list, int index) {
  bool ok = false;
  guarded([&] { ok = Runtime::get().userListDblClick(control(f, list), index); });
  return ok;
}

void Driver::close(std::string_view f) {
  guarded([&] { Runtime::get().userClose(form(f)); });
}

void Driver::activate(std::string_view f) {
  guarded([&] { Runtime::get().userActivate(form(f)); });
}

// The lookup can load the window and so run its code, which is why it is guarded. Readers that
// must not load a window go through loadedForms() instead.
Form& Driver::form(std::string_view name) {
  Form* f = nullptr;
  guarded([&] { f = Runtime::get().findForm(name); });
  if (!f) throw std::runtime_error("no window named " + std::string(name));
  return *f;
}

Control& Driver::control(std::string_view formName, std::string_view name) {
  Control* c = form(formName).control(name);
  if (!c) throw std::runtime_error("no control " + std::string(formName) + "." + std::string(name));
  return *c;
}

// The static casts rely on kind() naming the real class. A kind without text gives an empty
// string, whereas value() throws for a kind without a value.
std::string Driver::text(std::string_view f, std::string_view c) {
  Control& ctl = control(f, c);
  switch (ctl.kind()) {
    case ControlKind::TextBox: return static_cast<TextBox&>(ctl).Text();
    case ControlKind::Label: return static_cast<Label&>(ctl).Caption();
    case ControlKind::CommandButton: return static_cast<CommandButton&>(ctl).Caption();
    case ControlKind::OptionButton: return static_cast<OptionButton&>(ctl).Caption();
    case ControlKind::CheckBox: return static_cast<CheckBox&>(ctl).Caption();
    case ControlKind::Frame: return static_cast<Frame&>(ctl).Caption();
    case ControlKind::ListBox: return static_cast<ListBox&>(ctl).Text();
    default: return {};
  }
}

bool Driver::visible(std::string_view f, std::string_view c) { return control(f, c).Visible(); }

bool Driver::enabled(std::string_view f, std::string_view c) { return control(f, c).Enabled(); }

int Driver::value(std::string_view f, std::string_view c) {
  Control& ctl = control(f, c);
  switch (ctl.kind()) {
    case ControlKind::OptionButton: return static_cast<OptionButton&>(ctl).Value() ? 1 : 0;
    case ControlKind::CheckBox: return static_cast<CheckBox&>(ctl).Value();
    case ControlKind::ProgressBar: return static_cast<ProgressBar&>(ctl).Value();
    // For a list the value is the index of its selected entry.
    case ControlKind::ListBox: return static_cast<ListBox&>(ctl).ListIndex();
    default: throw std::runtime_error("control has no value: " + std::string(c));
  }
}

std::string Driver::tag(std::string_view f) { return form(f).Tag(); }

bool Driver::formVisible(std::string_view f) { return form(f).Visible(); }

namespace {
// Throws for a window that keeps no mark, so that a test cannot take a missing mark for an
// unchanged window.
ChangeMark& markOf(Form& window) {
  ChangeMark* mark = changeMarkOf(window);
  if (!mark) throw std::runtime_error("window " + window.name() + " keeps no change mark");
  return *mark;
}
}  // namespace

// A closed window holds no edit; reading its mark does not open it.
bool Driver::changed(std::string_view f) {
  for (Form* x : Runtime::get().loadedForms())
    if (x->name() == f) return markOf(*x).isSet();
  return false;
}

void Driver::setChanged(std::string_view f, bool changed) {
  ChangeMark& mark = markOf(form(f));
  if (changed) {
    mark.set();
  } else {
    mark.clear();
  }
}

bool Driver::loaded(std::string_view f) {
  for (Form* x : Runtime::get().loadedForms())
    if (x->name() == f) return true;
  return false;
}

std::string Driver::activeForm() {
  Form* f = Runtime::get().activeForm();
  return f ? f->name() : std::string();
}

std::string Driver::focused() {
  Control* c = Runtime::get().focusedControl();
  return c ? c->form().name() + "." + c->name() : std::string();
}

void Driver::expectBox(std::string text, std::string title, MsgButtons buttons, MsgResult answer,
                       std::function<void()> whileOpen) {
  host_->expectBox(ExpectedBox{std::move(text), std::move(title), buttons, answer, std::move(whileOpen)});
}

void Driver::advance(double seconds) {
  // Adding 0.5 rounds to the nearest microsecond: a product of 399999.9999 becomes 400000 where
  // plain truncation gives 399999. The guard is needed because timed actions run in here and may
  // end the program.
  guarded([&] { host_->advance(static_cast<std::int64_t>(seconds * 1e6 + 0.5)); });
}

// The host and the test share ownership of the device, so the test can go on inspecting it through
// the returned pointer.
std::shared_ptr<PellicorDevice> Driver::attachPellicor(int port) {
  auto d = std::make_shared<PellicorDevice>();
  host_->attach(port, d);
  return d;
}

std::shared_ptr<ResponderDevice> Driver::attachResponder(int port, std::string identifyReply, std::string modemReply) {
  auto d = std::make_shared<ResponderDevice>();
  // The replies are set before the device is attached, so the program cannot meet it without them.
  d->identifyReply = std::move(identifyReply);
  d->modemReply = std::move(modemReply);
  host_->attach(port, d);
  return d;
}

std::shared_ptr<SilentDevice> Driver::attachSilent(int port) {
  auto d = std::make_shared<SilentDevice>();
  host_->attach(port, d);
  return d;
}

}  // namespace qv::test
