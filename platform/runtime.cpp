/*
 * Drives the windows of the program: it owns the loaded forms, keeps track of the active one and
 * of the focus, and turns user input, timer ticks and posted work into handler calls. Handlers run
 * inside dispatch, which reports their errors in a message box and then lets settle run the
 * activations and keystrokes they asked for; pump adds posted events and due timers. depth_ counts
 * nested dispatches, and an unloaded form stays in graveyard_ until it is back at 0. Handlers can
 * destroy controls, so life tokens are tested after such calls. start comes first, since host()
 * throws without a host.
 */
#include "platform/runtime.h"

#include <algorithm>

#include "platform/error.h"

namespace qv {

namespace {

const char* const kErrorTitle = "ZELK Quorvane System";

struct DepthGuard {
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
  int& depth;
};

}  // namespace

Runtime& Runtime::get() {
  static Runtime instance;
  return instance;
}

Runtime::~Runtime() {
  // The host may be gone already; nothing is told about the windows' end.
  host_ = nullptr;
  forms_.clear();
  graveyard_.clear();
}

void Runtime::start(Host& host) {
  stop();
  // Registrations are cleared here and not in stop, so registerForm has to be called after start.
  classes_.clear();
  host_ = &host;
  files_.setCurrentDirectory(host.currentDirectory());
}

void Runtime::stop() {
  // Drop every window without its events: this is the end of the program.
  for (auto& [type, f] : forms_) {
    f->unloaded_ = true;
    f->visible_ = false;
    if (host_) host_->formUnloaded(*f);
    graveyard_.push_back(std::move(f));
  }
  forms_.clear();
  // The bare pointers into the windows are dropped before graveyard_ frees them; host_ goes last
  // because formUnloaded above still needs it.
  focus_ = nullptr;
  active_ = nullptr;
  pendingActivate_ = nullptr;
  windowFocus_ = nullptr;
  recent_.clear();
  graveyard_.clear();
  posted_.clear();
  keys_.clear();
  files_.closeAll(false);
  depth_ = 0;
  modal_ = 0;
  lostFocusDepth_ = 0;
  redirect_ = nullptr;
  redirected_ = false;
  host_ = nullptr;
}

Host& Runtime::host() {
  if (!host_) throw Error(kErrInvalidPropertyValue, "The program has no host");
  return *host_;
}

// ------------------------------------------------------------------ windows

Form& Runtime::formFor(std::type_index type, const FormFactory& factory) {
  auto it = forms_.find(type);
  if (it != forms_.end() && it->second && !it->second->unloaded_) return *it->second;
  std::unique_ptr<Form> created = factory();
  Form& f = *created;
  // timerChanged arms nothing while designing_ is set, so it is called for the form's timers once
  // the flag is off.
  f.designing_ = false;
  // Stored before Form_Load runs: code in there that asks for this form type finds this instance
  // instead of building a second one.
  forms_[type] = std::move(created);
  for (Control* c : f.controls())
    if (c->kind() == ControlKind::Timer) timerChanged(static_cast<Timer&>(*c));
  if (host_) host_->formLoaded(f);
  f.Form_Load();
  return f;
}

void Runtime::registerForm(std::type_index type, std::string name, FormFactory factory) {
  classes_[type] = FormClass{std::move(name), std::move(factory)};
}

Form* Runtime::findForm(std::string_view name) {
  for (auto& [type, f] : forms_)
    if (f && !f->unloaded_ && f->name() == name) return f.get();
  // A form that is registered but not loaded gets loaded here, Form_Load included, so a lookup by
  // name can run program code.
  for (auto& [type, cls] : classes_)
    if (cls.name == name) return &formFor(type, cls.factory);
  return nullptr;
}

std::vector<Form*> Runtime::loadedForms() const {
  std::vector<Form*> out;
  for (auto& [type, f] : forms_)
    if (f && !f->unloaded_) out.push_back(f.get());
  std::sort(out.begin(), out.end(), [](Form* a, Form* b) { return a->name() < b->name(); });
  return out;
}

void Runtime::requestActivate(Form& f) {
  if (active_ == &f && !pendingActivate_) return;
  pendingActivate_ = &f;
  // settle runs a request once the depth drops below the one recorded. A request from outside any
  // handler has depth 0 and is lifted to 1, or settle at level 0 would never take it.
  pendingActivateDepth_ = std::max(depth_, 1);
  if (host_) host_->requestWake(host_->nowUs());
}

void Runtime::forgetFocusOf(Form& f) {
  if (windowFocus_ == &f) windowFocus_ = nullptr;
  if (focus_ && &focus_->form() == &f) {
    focus_ = nullptr;
    if (host_) host_->focusChanged(nullptr);
  }
  if (pendingActivate_ == &f) pendingActivate_ = nullptr;
}

void Runtime::formHidden(Form& f) {
  forgetFocusOf(f);
  if (active_ == &f) {
    active_ = nullptr;
    pickNextActive();
  }
}

void Runtime::pickNextActive() {
  // A window shown just before the active one went away takes over, not the previous one.
  if (pendingActivate_ && pendingActivate_->visible_ && !pendingActivate_->unloaded_) return;
  // The most recently activated window is at the back. Hidden ones stay listed and are passed
  // over.
  for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) {
    Form* f = *it;
    if (f->visible_ && !f->unloaded_) {
      requestActivate(*f);
      return;
    }
  }
}

bool Runtime::unloadForm(Form& f, int mode) {
  // An unload called again from one of the handlers below returns at once as done, which stops the
  // recursion.
  if (f.unloaded_ || f.unloading_) return true;
  struct Unloading {
    Form& f;
    ~Unloading() { f.unloading_ = false; }
  } unloading{f};
  f.unloading_ = true;
  // Both handlers get the same variable, and a nonzero value from either leaves the window loaded.
  int cancel = 0;
  f.Form_QueryUnload(cancel, mode);
  if (cancel) return false;
  f.Form_Unload(cancel);
  if (cancel) return false;

  f.visible_ = false;
  f.unloaded_ = true;
  forgetFocusOf(f);
  recent_.erase(std::remove(recent_.begin(), recent_.end(), &f), recent_.end());
  const bool wasActive = active_ == &f;
  if (wasActive) active_ = nullptr;
  // The timers outlive this call along with the form, so they must be disarmed or pump would still
  // fire them.
  for (Timer* t : timers_)
    if (&t->form() == &f) t->dueUs_ = -1;
  if (host_) host_->formUnloaded(f);
  // The instance lives on until the current event ends: a handler may unload
  // its own window and go on running.
  for (auto it = forms_.begin(); it != forms_.end(); ++it) {
    if (it->second.get() == &f) {
      graveyard_.push_back(std::move(it->second));
      forms_.erase(it);
      break;
    }
  }
  // forms_ no longer holds the form here, so Form_Terminate can load the same type and gets a new
  // instance.
  f.Form_Terminate();
  if (wasActive) pickNextActive();
  return true;
}

// ------------------------------------------------------------------ focus

std::vector<Control*> Runtime::tabOrder(Form& f) const {
  std::vector<Control*> order;
  for (Control* c : f.controls())
    if (c->focusable() && c->TabStop() && c->usable()) order.push_back(c);
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  // An option group is one stop: its selected option, or its first one when none is.
  auto groupOf = [](const Control* c) {
    const auto* o = static_cast<const OptionButton*>(c);
    // Options with a group name belong together in whatever container they sit; without one, the
    // container forms the group.
    return std::make_pair(o->group(), o->group().empty() ? o->container() : nullptr);
  };
  std::vector<Control*> stops;
  for (Control* c : order) {
    if (c->kind() != ControlKind::OptionButton) {
      stops.push_back(c);
      continue;
    }
    const auto key = groupOf(c);
    Control* chosen = nullptr;
    for (Control* o : order)
      if (o->kind() == ControlKind::OptionButton && groupOf(o) == key && static_cast<OptionButton*>(o)->Value())
        chosen = o;
    if (!chosen)
      for (Control* o : order)
        if (o->kind() == ControlKind::OptionButton && groupOf(o) == key) {
          chosen = o;
          break;
        }
    // The group takes the place of its chosen option: with tab indexes 3, 4 and 5 and 4 selected,
    // 3 and 5 are skipped and 4 is the stop.
    if (chosen == c) stops.push_back(c);
  }
  return stops;
}

// True means target was given the focus or had it already; false means the LostFocus handler
// redirected it, or target could no longer take it. In the last case the old control keeps the
// focus although its LostFocus has run.
bool Runtime::moveFocus(Control* target) {
  lastMoveRedirected_ = false;
  if (target && windowFocus_) {
    Form* w = windowFocus_;
    windowFocus_ = nullptr;
    w->Form_LostFocus();
  }
  if (focus_ == target) return true;
  std::weak_ptr<int> targetLife = target ? target->lifeToken() : std::weak_ptr<int>();
  if (Control* old = focus_) {
    // While this is above 0, setFocusFromCode records its target in redirect_ and leaves focus_
    // alone.
    ++lostFocusDepth_;
    redirected_ = false;
    redirect_ = nullptr;
    try {
      if (old->onLostFocus && !old->designing() && !old->form().unloaded()) old->onLostFocus();
    } catch (...) {
      --lostFocusDepth_;
      redirected_ = false;
      throw;
    }
    --lostFocusDepth_;
    if (redirected_) {
      // The handler took the focus somewhere (usually back): the pending move is dropped.
      redirected_ = false;
      lastMoveRedirected_ = true;
      Control* r = redirect_;
      redirect_ = nullptr;
      if (r && r->usable()) {
        if (&r->form() != active_) requestActivate(r->form());
        // giveFocus and not moveFocus: the old control's LostFocus has just run and must not run
        // again. If r is that same control, it gets a GotFocus.
        giveFocus(*r);
      }
      return false;
    }
  }
  if (target && (targetLife.expired() || !target->usable())) return false;
  if (target) {
    giveFocus(*target);
  } else {
    focus_ = nullptr;
    if (host_) host_->focusChanged(nullptr);
  }
  return true;
}

void Runtime::giveFocus(Control& c) {
  focus_ = &c;
  // Remembered per form, so activateNow can put the focus back on this control later.
  c.form_->activeControl_ = &c;
  if (host_) host_->focusChanged(&c);
  if (c.onGotFocus) c.onGotFocus();
}

void Runtime::setFocusFromCode(Control& c) {
  if (!c.focusable() || !c.usable()) return;
  if (lostFocusDepth_ > 0) {
    redirect_ = &c;
    redirected_ = true;
    return;
  }
  // The activation is deferred to settle but the focus moves now; when activateNow runs it finds
  // the focus inside the form and leaves it there.
  if (&c.form() != active_) requestActivate(c.form());
  moveFocus(&c);
}

Control* Runtime::nextStop(Form& f, Control* from, bool backwards) const {
  std::vector<Control*> order = tabOrder(f);
  if (order.empty()) return nullptr;
  if (!from) return backwards ? order.back() : order.front();
  auto it = std::find(order.begin(), order.end(), from);
  const auto n = static_cast<long>(order.size());
  long i;
  if (it != order.end()) {
    i = it - order.begin();
    // Adding n keeps the remainder from going negative: of 3 stops, backwards from 0 gives (0 + 3
    // - 1) % 3 = 2.
    i = backwards ? (i + n - 1) % n : (i + 1) % n;
  } else {
    // From a control that is no stop (a clicked option, a box with TabStop off):
    // on by tab index from where it stands.
    const int at = from->TabIndex();
    // The fallback wraps round. With stops at tab indexes 1, 4 and 7, a control at 5 goes on to 7
    // or back to 4; one at 9 finds nothing ahead and goes to 1.
    i = backwards ? n - 1 : 0;
    for (long k = 0; k < n; ++k) {
      const long j = backwards ? n - 1 - k : k;
      const int ti = order[static_cast<size_t>(j)]->TabIndex();
      if (backwards ? ti < at : ti > at) {
        i = j;
        break;
      }
    }
  }
  return order[static_cast<size_t>(i)];
}

void Runtime::tabFrom(Form& f, Control* from, bool backwards) {
  Control* next = nextStop(f, from, backwards);
  if (!next || moveFocus(next) || lastMoveRedirected_) return;
  // The box being left ran its check, which hid the next stop without taking the
  // focus anywhere: the focus goes on to the next stop that is still there.
  if (focus_ != from || !from) return;
  // Worked out anew, because the stop hidden by the handler is no longer in the tab order;
  // giveFocus avoids a second LostFocus.
  Control* again = nextStop(f, from, backwards);
  if (again && again != from) giveFocus(*again);
}

void Runtime::activateNow(Form& f) {
  if (f.unloaded_ || !f.visible_ || active_ == &f) return;
  active_ = &f;
  recent_.erase(std::remove(recent_.begin(), recent_.end(), &f), recent_.end());
  recent_.push_back(&f);
  if (host_) host_->formChanged(f);
  f.Form_Activate();
  if (f.unloaded_ || !f.visible_ || active_ != &f) return;
  if (focus_ && &focus_->form() == &f) return;
  Control* target = f.activeControl_;
  if (!target || !target->usable() || !target->focusable()) {
    std::vector<Control*> order = tabOrder(f);
    target = order.empty() ? nullptr : order.front();
  }
  if (target) {
    moveFocus(target);
  } else {
    // Nothing in the window can hold the focus: the window holds it itself.
    if (focus_) moveFocus(nullptr);
    if (!focus_ && windowFocus_ != &f) {
      if (Form* w = windowFocus_) {
        windowFocus_ = nullptr;
        w->Form_LostFocus();
      }
      windowFocus_ = &f;
      f.Form_GotFocus();
    }
  }
  // When a LostFocus check in the old window kept the focus there, that window has to become
  // active again.
  if (focus_ && &focus_->form() != &f) requestActivate(focus_->form());
}

// ------------------------------------------------------------------ user input

bool Runtime::reachable(const Control& c) const {
  if (!c.usable()) return false;
  const Rect r = c.absoluteRect();
  if (r.width <= 0 || r.height <= 0) return true;
  const int x = r.left + r.width / 2;
  const int y = r.top + r.height / 2;
  const std::vector<Control*> order = c.form().paintOrder();
  // Whatever follows the control in paint order lies above it, and only the centre point is
  // tested: left 20 and width 100 give x = 70.
  auto self = std::find(order.begin(), order.end(), &c);
  for (auto it = self + 1; it < order.end(); ++it) {
    const Control* above = *it;
    // Decoration (shapes, lines) never takes a click: it lets it through to what lies beneath.
    const ControlKind k = above->kind();
    if (!above->shown() || k == ControlKind::Timer || k == ControlKind::Comm || k == ControlKind::Shape ||
        k == ControlKind::Line)
      continue;
    // A container holding the control may cover its centre too, but does not block it.
    bool ancestor = false;
    for (const Control* p = c.container(); p; p = p->container())
      if (p == above) ancestor = true;
    if (!ancestor && above->absoluteRect().contains(x, y)) return false;
  }
  return true;
}

bool Runtime::userClick(Control& c) {
  if (!host_ || modal_ > 0 || !reachable(c)) return false;
  // Any event below may unload the window and, at the outermost level, free it.
  std::weak_ptr<int> life = c.lifeToken();
  bool landed = false;
  Form& f = c.form();
  if (active_ != &f) {
    dispatch([&] {
      if (c.focusable()) {
        // activateNow gives the focus to the form's activeControl_, so setting it first brings the
        // focus straight to the clicked control instead of the one last used.
        f.activeControl_ = &c;
      }
      activateNow(f);
    });
    if (life.expired() || !c.usable()) return false;
    // The old window's LostFocus check kept the focus: the click does not land.
    if (c.focusable() && focus_ != &c) return false;
  }
  dispatch([&] {
    if (c.focusable() && !moveFocus(&c)) return;
    if (life.expired() || !c.usable()) return;
    landed = true;
    switch (c.kind()) {
      case ControlKind::OptionButton:
        static_cast<OptionButton&>(c).setValue(true);
        break;
      case ControlKind::CheckBox: {
        auto& box = static_cast<CheckBox&>(c);
        box.setValue(box.Value() == 1 ? 0 : 1);
        break;
      }
      default:
        if (c.onClick) c.onClick();
        break;
    }
  });
  pump();
  return landed;
}

bool Runtime::userDblClick(Control& c) {
  std::weak_ptr<int> life = c.lifeToken();
  if (c.kind() == ControlKind::CommandButton) {
    // Two clicks; the first may have closed the window.
    const bool first = userClick(c);
    return first && !life.expired() && userClick(c);
  }
  if (!userClick(c) || life.expired()) return false;
  return userDblClickEvent(c);
}

bool Runtime::userDblClickEvent(Control& c) {
  if (!host_ || modal_ > 0 || !reachable(c)) return false;
  // The click before this one gave the control the focus; if a handler has moved it since, the
  // double click is dropped.
  if (c.focusable() && focus_ != &c) return false;
  std::weak_ptr<int> life = c.lifeToken();
  dispatch([&] {
    if (!life.expired() && c.onDblClick) c.onDblClick();
  });
  pump();
  return true;
}

bool Runtime::userListClick(Control& list, int index) {
  if (!host_ || modal_ > 0 || !reachable(list)) return false;
  std::weak_ptr<int> life = list.lifeToken();
  if (!userFocus(list) || life.expired()) return false;
  bool landed = false;
  dispatch([&] {
    landed = true;
    // The click's own activation may have listed the window anew: a row that is no
    // longer there selects nothing, rather than whatever now stands in its place.
    const auto select = [index](auto& box) { box.setListIndex(index < box.ListCount() ? index : -1); };
    if (list.kind() == ControlKind::ListBox)
      select(static_cast<ListBox&>(list));
    else if (list.kind() == ControlKind::FileListBox)
      select(static_cast<FileListBox&>(list));
  });
  pump();
  return landed;
}

bool Runtime::userListDblClick(Control& list, int index) {
  std::weak_ptr<int> life = list.lifeToken();
  if (!userListClick(list, index) || life.expired()) return false;
  dispatch([&] {
    if (!life.expired() && list.onDblClick) list.onDblClick();
  });
  pump();
  return true;
}

bool Runtime::userFocus(Control& c) {
  if (!host_ || modal_ > 0 || !c.focusable() || !c.usable()) return false;
  std::weak_ptr<int> life = c.lifeToken();
  Form& f = c.form();
  if (active_ != &f) {
    dispatch([&] {
      f.activeControl_ = &c;
      activateNow(f);
    });
    if (life.expired() || focus_ != &c) return false;
  }
  bool landed = false;
  dispatch([&] { landed = moveFocus(&c); });
  pump();
  // pump may have run handlers that moved the focus on, so focus_ is compared once more.
  return landed && focus_ == &c;
}

namespace {

template <class List>
void selectTyped(List& list, char typed, std::int64_t nowUs) {
  list.setListIndex(list.typeAhead().find(list.items(), list.ListIndex(), typed, nowUs));
}

}  // namespace

void Runtime::typeKey(Control& c, int key) {
  if (key == vbKeyTab) {
    tabFrom(c.form(), &c, false);
    return;
  }
  std::weak_ptr<int> life = c.lifeToken();
  Form& f = c.form();
  // Handlers get the key by reference: the form sees it first, then the control, and either may
  // change it for what follows or set it to 0 to swallow it.
  if (f.keyPreview_) {
    f.Form_KeyPress(key);
    if (key == 0 || life.expired() || f.unloaded_) return;
  }
  if (c.onKeyPress) {
    c.onKeyPress(key);
    if (key == 0 || life.expired() || f.unloaded_) return;
  }
  switch (c.kind()) {
    case ControlKind::TextBox: {
      auto& box = static_cast<TextBox&>(c);
      if (box.Locked()) return;
      if (key == vbKeyBack) {
        // With nothing selected, Backspace first selects the character before the caret: from 3 it
        // selects the one at 2, and the empty text replaces it.
        if (box.SelLength() == 0) {
          if (box.SelStart() == 0) return;
          const int at = box.SelStart() - 1;
          box.setSelStart(at);
          box.setSelLength(1);
        }
        box.setSelText("");
        return;
      }
      if (key < 32 || key > 255 || key == 127) return;
      const int len = static_cast<int>(box.Text().size());
      // The selection is about to be replaced, so it does not count: MaxLength 5, 5 characters and
      // 2 selected leaves 3, and the key is taken.
      if (box.MaxLength() > 0 && len - box.SelLength() >= box.MaxLength()) return;
      box.setSelText(std::string(1, static_cast<char>(key)));
      return;
    }
    case ControlKind::CommandButton:
      if ((key == vbKeyReturn || key == vbKeySpace) && c.onClick) c.onClick();
      return;
    case ControlKind::CheckBox:
      if (key == vbKeySpace) {
        auto& box = static_cast<CheckBox&>(c);
        box.setValue(box.Value() == 1 ? 0 : 1);
      }
      return;
    case ControlKind::OptionButton:
      if (key == vbKeySpace) static_cast<OptionButton&>(c).setValue(true);
      return;
    case ControlKind::ListBox:
    case ControlKind::FileListBox: {
      if (key < 32 || key > 255 || key == 127) return;
      const std::int64_t now = host_ ? host_->nowUs() : 0;
      if (c.kind() == ControlKind::ListBox)
        selectTyped(static_cast<ListBox&>(c), static_cast<char>(key), now);
      else
        selectTyped(static_cast<FileListBox&>(c), static_cast<char>(key), now);
      return;
    }
    default:
      return;
  }
}

void Runtime::userKey(int keyAscii) {
  if (!host_ || modal_ > 0) return;
  dispatch([&] {
    if (focus_) {
      typeKey(*focus_, keyAscii);
    } else if (active_) {
      if (keyAscii == vbKeyTab) {
        tabFrom(*active_, nullptr, false);
      } else if (active_->keyPreview_) {
        int key = keyAscii;
        active_->Form_KeyPress(key);
      }
    }
  });
  pump();
}

void Runtime::userTab(bool backwards) {
  if (!host_ || modal_ > 0) return;
  dispatch([&] {
    // The window with the focus goes before the active one; the two can differ while an activation
    // is pending.
    Form* f = focus_ ? &focus_->form() : active_;
    if (f) tabFrom(*f, focus_, backwards);
  });
  pump();
}

void Runtime::userActivate(Form& f) {
  if (!host_ || modal_ > 0) return;
  dispatch([&] { activateNow(f); });
  pump();
}

void Runtime::userClose(Form& f) {
  if (!host_ || modal_ > 0) return;
  dispatch([&] { unloadForm(f, vbFormControlMenu); });
  pump();
}

void Runtime::userEditText(TextBox& box, std::string_view text, int selStart) {
  if (!host_ || modal_ > 0) return;
  dispatch([&] {
    if (box.Locked()) {
      // The text stays as it was, and the host is told so it can show that text again in place of
      // what was typed.
      notifyControl(box);
      return;
    }
    box.setText(text);
    box.setSelStart(selStart);
  });
  pump();
}

void Runtime::userPaste(TextBox& box, std::string_view text) {
  if (!host_ || modal_ > 0) return;
  dispatch([&] {
    if (box.Locked()) {
      notifyControl(box);
      return;
    }
    box.paste(text);
  });
  pump();
}

void Runtime::userSelect(TextBox& box, int selStart, int selLength) {
  box.setSelStart(selStart);
  box.setSelLength(selLength);
}

void Runtime::sendKey(int keyAscii) {
  keys_.push_back({keyAscii, std::max(depth_, 1)});
  if (host_) host_->requestWake(host_->nowUs());
}

// ------------------------------------------------------------------ services

MsgResult Runtime::msgBox(const MessageBoxRequest& request) {
  struct Modal {
    int& m;
    ~Modal() { --m; }
  } modal{modal_};
  // While this is above 0, the input methods that test it turn user input away; timers and posted
  // events go on.
  ++modal_;
  keepTimersRunning();
  return host().messageBox(request);
}

void Runtime::wait(std::int64_t us) {
  keepTimersRunning();
  host().yieldFor(us);
}

// A box or a wait opened inside a handler runs the host's loop before the pump that
// dispatched the handler has asked for its next wake: without one, no timer would
// tick until the box closes (a write's budget would stand still behind its question).
void Runtime::keepTimersRunning() {
  const std::int64_t next = nextDueUs();
  if (next >= 0) host().requestWake(next);
}

void Runtime::doEvents() { host().doEvents(); }

// Never returns normally: dispatch and reportError rethrow ProgramEnded, so it unwinds the running
// handlers and is not reported as an error.
void Runtime::end() {
  try {
    files_.closeAll(true);
  } catch (const Error&) {
    // The program ends anyway; a save that cannot be committed keeps the old file.
  }
  host().endProgram();
  throw ProgramEnded{};  // a host that returns is broken; never go on running
}

// ------------------------------------------------------------------ event loop

void Runtime::reportError(int number, const std::string& description) {
  // A failed handler must not leave a file number open, nor half a file behind.
  files_.closeAll(false);
  std::string text = number ? "Error " + std::to_string(number) + "\r" + description : description;
  MessageBoxRequest box{text, kErrorTitle, MsgButtons::OK, vbOK};
  try {
    msgBox(box);
  } catch (const ProgramEnded&) {
    throw;
  } catch (...) {
  }
}

void Runtime::dispatch(const std::function<void()>& event) {
  {
    // The guard's block ends before settle, so settle sees the outer depth and may run what this
    // event requested.
    DepthGuard guard(depth_);
    try {
      event();
    } catch (const ProgramEnded&) {
      throw;
    } catch (const Error& e) {
      reportError(e.number(), e.description());
    } catch (const std::exception& e) {
      reportError(0, e.what());
    }
  }
  settle();
}

void Runtime::settle() {
  // Activations and queued keystrokes run after the handler that asked for them
  // has returned, never inside it.
  const int level = depth_;
  for (;;) {
    if (pendingActivate_ && pendingActivateDepth_ > level) {
      Form* f = pendingActivate_;
      // Cleared first, so the activation can ask for another one, which the loop then picks up.
      pendingActivate_ = nullptr;
      dispatch([&] { activateNow(*f); });
      continue;
    }
    // Looks only at the front, so keys keep their order and a waiting one holds back those behind
    // it.
    if (!keys_.empty() && keys_.front().depth > level) {
      const int key = keys_.front().key;
      keys_.pop_front();
      dispatch([&] {
        if (focus_)
          typeKey(*focus_, key);
        else if (active_ && key == vbKeyTab)
          tabFrom(*active_, nullptr, false);
      });
      continue;
    }
    break;
  }
  // At any deeper level a handler of an unloaded form may still be running.
  if (depth_ == 0) collectGarbage();
}

void Runtime::collectGarbage() { graveyard_.clear(); }

void Runtime::post(Control& target, std::function<void()> event) {
  posted_.push_back(Posted{&target, target.lifeToken(), std::move(event)});
  if (host_) host_->requestWake(host_->nowUs());
}

void Runtime::pump() {
  if (!host_) return;
  // The cap returns control to the host when handlers keep posting; the wake requested at the end
  // brings in what is left.
  for (int rounds = 0; rounds < 1000; ++rounds) {
    bool ran = false;
    while (!posted_.empty()) {
      Posted p = std::move(posted_.front());
      posted_.pop_front();
      if (p.life.expired() || p.target->form().unloaded()) continue;
      dispatch(p.event);
      ran = true;
    }
    const std::int64_t now = host_->nowUs();
    // A copy, since handlers can add and remove timers. Each is looked up again before use,
    // because an earlier one may have destroyed or stopped it.
    std::vector<Timer*> due;
    for (Timer* t : timers_)
      if (t->dueUs_ >= 0 && t->dueUs_ <= now) due.push_back(t);
    for (Timer* t : due) {
      if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;
      if (t->dueUs_ < 0 || t->dueUs_ > now) continue;
      fireTimer(*t);
      ran = true;
    }
    // Takes the activations and keys requested outside any handler, which had no dispatch to
    // settle them.
    if (depth_ == 0) settle();
    if (!ran && posted_.empty()) break;
  }
  const std::int64_t next = nextDueUs();
  if (next >= 0) host_->requestWake(next);
}

std::int64_t Runtime::nextDueUs() const {
  std::int64_t next = -1;
  for (Timer* t : timers_)
    if (t->dueUs_ >= 0 && (next < 0 || t->dueUs_ < next)) next = t->dueUs_;
  // A posted event is due at once, whatever the timers say.
  if (!posted_.empty() && host_) next = host_->nowUs();
  return next;
}

void Runtime::fireTimer(Timer& t) {
  // This can happen when the handler opens a box or waits and the host pumps meanwhile.
  if (t.running_) {
    // No handler is re-entered by its own event: the tick waits, and ticks that
    // pile up meanwhile count as one.
    t.held_ = true;
    t.dueUs_ = -1;
    return;
  }
  // Armed before the handler runs, so the interval is counted from the start of the tick and not
  // its end. interval_ is in milliseconds: 250 becomes 250000, widened before multiplying so it
  // cannot overflow int.
  t.dueUs_ = host_->nowUs() + static_cast<std::int64_t>(t.interval_) * 1000;
  t.running_ = true;
  std::weak_ptr<int> life = t.lifeToken();
  dispatch([&] {
    if (t.onTimer) t.onTimer();
  });
  if (life.expired()) return;
  t.running_ = false;
  if (t.held_) {
    t.held_ = false;
    // Holding the tick left dueUs_ at -1; it becomes due at once, unless the handler has stopped
    // the timer.
    if (t.Enabled() && t.interval_ > 0 && !t.form().unloaded()) t.dueUs_ = host_->nowUs();
  }
}

void Runtime::timerChanged(Timer& t) {
  if (std::find(timers_.begin(), timers_.end(), &t) == timers_.end()) timers_.push_back(&t);
  if (t.form().designing() || t.form().unloaded() || !host_) {
    t.dueUs_ = -1;
    return;
  }
  if (t.Enabled() && t.interval_ > 0) {
    t.dueUs_ = host_->nowUs() + static_cast<std::int64_t>(t.interval_) * 1000;
    host_->requestWake(t.dueUs_);
  } else {
    t.dueUs_ = -1;
    // Stopping the timer also drops a tick held back by its running handler.
    t.held_ = false;
  }
}

void Runtime::timerGone(Timer& t) { timers_.erase(std::remove(timers_.begin(), timers_.end(), &t), timers_.end()); }

void Runtime::controlGone(Control& c) {
  if (focus_ == &c) {
    focus_ = nullptr;
    if (host_) host_->focusChanged(nullptr);
  }
  // redirected_ stays set, so moveFocus still drops the pending move even though the redirect's
  // target is gone.
  if (redirect_ == &c) redirect_ = nullptr;
}

void Runtime::notifyControl(Control& c) {
  if (host_ && !c.form().designing()) host_->controlChanged(c);
}

void Runtime::repaintNow(Control& c) {
  if (host_ && !c.form().designing()) host_->repaintNow(c);
}

void Runtime::notifyForm(Form& f) {
  if (host_ && !f.designing()) host_->formChanged(f);
}

// ------------------------------------------------------------------ classic procedures

MsgResult MsgBox(const std::string& text, int style, const std::string& title) {
  MessageBoxRequest request;
  request.text = text;
  request.title = title;
  request.buttons = (style & vbYesNo) == vbYesNo ? MsgButtons::YesNo : MsgButtons::OK;
  request.systemModal = (style & vbSystemModal) != 0;
  if (request.buttons == MsgButtons::YesNo)
    request.defaultButton = (style & vbDefaultButton2) ? vbNo : vbYes;
  return Runtime::get().msgBox(request);
}

std::string AppPath() { return Runtime::get().host().programFolder().string(); }

std::string AppFile(std::string_view classicRelative) {
  return ProgramPath(Runtime::get().host().programFolder(), classicRelative).string();
}

std::string CurrentDirFile(std::string_view name) {
  return (Runtime::get().host().currentDirectory() / std::string(name)).string();
}

void SendKeys(int keyAscii) { Runtime::get().sendKey(keyAscii); }

void DoEvents() { Runtime::get().doEvents(); }

// Seconds to microseconds: 0.5 gives 500000, and a part below one microsecond is cut off.
void YieldWait(double seconds) { Runtime::get().wait(static_cast<std::int64_t>(seconds * 1e6)); }

void End() { Runtime::get().end(); }

}  // namespace qv
