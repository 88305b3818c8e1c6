#pragma once
// Shows the runtime's windows as Qt widgets and turns what the user does to
// them into the runtime's user-input calls. The model is the source of truth:
// widgets only mirror it, and Qt never changes a value or the focus by itself.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/controls.h"
#include "platform/form.h"

class QLineEdit;
class QMouseEvent;
class QKeyEvent;

namespace qv::gui {

class Binder;
class FocusMark;

// The top-level window of one model window.
class FormWidget : public QWidget {
  Q_OBJECT
 public:
  FormWidget(Binder& binder, Form& form);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Binder& binder_;
  Form* form_;
};

class Binder : public QObject {
  Q_OBJECT
 public:
  // The classic outer size includes the caption and borders; Qt sizes the inside.
  static constexpr int kFrameWidth = 8;
  static constexpr int kFrameHeight = 31;

  Binder();
  ~Binder() override;

  void formLoaded(Form& form);
  void formUnloaded(Form& form);
  void formChanged(Form& form);
  void controlChanged(Control& control);
  void focusChanged(Control* control);

  // Drops every widget without touching the model (the runtime is stopping).
  void clear();

  QWidget* widget(const Form& form) const;
  QWidget* widget(const Control& control) const;
  // The window a message box belongs over: the model's active window, if shown.
  QWidget* dialogParent() const;
  // Brings the model's active window back to the front (after a message box).
  void reassertActive();
  // Runs `draw` while the window shows no keyboard focus, then shows it again: a
  // printed page is the window as it is, not where the keyboard happens to be.
  void withoutFocus(const Form& form, const std::function<void()>& draw);

  // The user closed the window with its close box or the window manager.
  void userClosed(Form& form);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct ControlView {
    Control* control = nullptr;
    std::weak_ptr<int> life;
    QPointer<QWidget> widget;  // null for controls without a face (timers, serial)
  };
  struct FormView {
    Form* form = nullptr;
    QPointer<FormWidget> widget;
    std::map<Control*, ControlView> controls;
    std::optional<QPoint> placed;  // where the program last put the window
    QPointer<FocusMark> mark;      // the focus drawn over a covered focused control
  };
  struct Located {
    FormView* view = nullptr;
    Control* control = nullptr;
    QWidget* controlWidget = nullptr;
  };

  FormView* viewOf(const Form* form);
  ControlView* viewOf(const Control* control);
  bool alive(const Control* control);
  ControlView& ensure(FormView& fv, Control& c);
  QWidget* makeWidget(Control& c, QWidget* parent);
  QWidget* parentFor(FormView& fv, Control& c);
  void apply(FormView& fv, ControlView& cv);
  void applyFont(ControlView& cv);
  void applyForm(FormView& fv);
  void applySelection(QLineEdit* edit, const TextBox& box);
  void restack(FormView& fv);
  void syncFocus();
  void placeFocusMark();
  void activateIfNeeded(FormView& fv);
  void destroy(FormView& fv, bool now);

  Located locate(QWidget* w);
  bool mouse(QWidget* receiver, QMouseEvent* e, const Located& at);
  bool key(QKeyEvent* e, const Located& at);
  // Up, Down, Page Up, Page Down, Home and End in a focused list: a click on the
  // entry they reach, as the user's click on it would be.
  void moveInList(Control& list, int key);
  // Scrolls a list's current row into sight.
  void showCurrentRow(Control* c);
  void syncSelectionToModel(TextBox& box);
  void reportEdit(Control* box);
  QLineEdit* lineEditOf(Control* c);

  std::map<Form*, FormView> forms_;
  std::unordered_map<QWidget*, Control*> controlOfWidget_;
  std::unordered_map<QWidget*, Form*> formOfWidget_;
  const Form* lastActivated_ = nullptr;
  int applying_ = 0;     // model -> widget in progress: widget signals are not user input
  bool forwarding_ = false;  // a key handed to a line edit on purpose
  struct Pressed {
    Control* control = nullptr;
    std::weak_ptr<int> life;
  } pressed_;
  // The text box whose focus the held-down left button just gave: the rest of
  // that click is not Qt's to place a caret or select with.
  QPointer<QWidget> focusClick_;
};

}  // namespace qv::gui
