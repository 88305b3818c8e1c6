/*
 * Keeps a window's state and hands whatever reaches beyond it to the Runtime singleton or its
 * host. Setters that notify store the new value first and then call changed(), so the runtime is
 * told when the form is already up to date. Controls are held as raw pointers in stacking order,
 * which both lookup and paint order walk.
 */
#include "platform/form.h"

#include <algorithm>

#include "platform/runtime.h"

namespace qv {

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() {
  // Dynamic controls go first, while the window they belong to still exists.
  owned_.clear();
}

void Form::changed() { Runtime::get().notifyForm(*this); }

void Form::setCaption(std::string_view v) {
  caption_ = std::string(v);
  changed();
}
void Form::setLeft(int v) {
  left_ = v;
  changed();
}
void Form::setTop(int v) {
  top_ = v;
  changed();
}
void Form::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  changed();
}
void Form::setTag(std::string v) { tag_ = std::move(v); }

void Form::setVisible(bool v) {
  if (v)
    Show();
  else
    Hide();
}

void Form::Show() {
  if (unloaded_) return;
  if (!visible_) {
    visible_ = true;
    changed();
  }
  // Reached even when the window was already visible: a second Show still asks for activation but
  // reports no change.
  Runtime::get().requestActivate(*this);
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  changed();
  Runtime::get().formHidden(*this);
}

bool Form::Unload() { return Runtime::get().unloadForm(*this, vbFormCode); }

void Form::PrintForm() { Runtime::get().host().printForm(*this); }

void Form::Cls() { Runtime::get().host().clearForm(*this); }

Control* Form::control(std::string_view controlName) const {
  for (Control* c : controls_)
    if (c->name() == controlName) return c;
  return nullptr;
}

std::vector<Control*> Form::paintOrder() const {
  std::vector<Control*> out;
  auto visit = [&](auto&& self, const Control* container) -> void {
    for (int pass = 0; pass < 2; ++pass) {
      for (Control* c : controls_) {
        // Pass 0 keeps windowless controls, pass 1 windowed ones: siblings listed as windowed A,
        // windowless B come out as B, A.
        if (c->container() != container || c->windowless() != (pass == 0)) continue;
        out.push_back(c);
        self(self, c);
      }
    }
  };
  visit(visit, nullptr);
  return out;
}

void Form::addControl(Control* c) { controls_.push_back(c); }

void Form::removeControl(Control* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  // Cleared so that ActiveControl() never returns a control that has left the list.
  if (activeControl_ == c) activeControl_ = nullptr;
}

}  // namespace qv
