#pragma once
// A window's own mark of edits not yet written to its file. Each editor keeps its
// own, so that what one window does (a load, a save, a preset, a write) never
// makes another window's edit look saved: that window still asks on closing.
#include "platform/form.h"

namespace qv {

class ChangeMark {
 public:
  bool isSet() const { return set_; }
  void set() {
    set_ = true;
    ++edits_;
  }
  void clear() { set_ = false; }
  // Counts every edit, so that a step can tell whether the window was edited since
  // a moment it remembers (a tag's acknowledgement), whatever was saved meanwhile.
  unsigned edits() const { return edits_; }

 private:
  bool set_ = false;
  unsigned edits_ = 0;
};

// What a window's own steps do to its controls (a layout taken, its lock held, its
// batch selected again) is no edit: while one lives, the mark is kept, and it ends
// as it was found.
class ChangeMarkKept {
 public:
  explicit ChangeMarkKept(ChangeMark& mark) : mark_(mark), kept_(mark) {}
  ~ChangeMarkKept() { mark_ = kept_; }
  ChangeMarkKept(const ChangeMarkKept&) = delete;
  ChangeMarkKept& operator=(const ChangeMarkKept&) = delete;

 private:
  ChangeMark& mark_;
  ChangeMark kept_;
};

// A window whose edits are written to a file: the recipe editors, the ad editors
// and the settings window.
class KeepsChangeMark {
 public:
  ChangeMark changeMark;
  virtual ~KeepsChangeMark() = default;
};

// The window's mark; nullptr for a window that keeps none.
inline ChangeMark* changeMarkOf(Form& window) {
  auto* keeper = dynamic_cast<KeepsChangeMark*>(&window);
  return keeper ? &keeper->changeMark : nullptr;
}

// Whether the window holds edits not yet written to its file.
inline bool holdsUnsavedEdit(Form& window) {
  const ChangeMark* mark = changeMarkOf(window);
  return mark && mark->isSet();
}

// The window's own closing question, asked as closing it would ask it, the window
// left open: true when the answer lets its edit go (it held none, or No), false when
// the answer keeps it (Yes hands it to the window's save, Cancel keeps everything).
inline bool closingQuestionLetsGo(Form& window) {
  int cancel = 0;
  window.Form_QueryUnload(cancel, vbFormCode);
  return cancel == 0;
}

}  // namespace qv
