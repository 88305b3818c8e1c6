#pragma once
// Runs the Qt front end in the test process: an offscreen QApplication, a real
// QtHost and scripted answers to its real message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "gui/qt_host.h"
#include "platform/runtime.h"

namespace qv::guitest {

QApplication& app();
// Runs the event loop until `done` holds or the time is up.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);
void spin(int ms);
// A fresh folder under the system's temporary folder, removed at the end.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  std::filesystem::path path;
};

struct SeenBox {
  QString text;
  QString title;
  QStringList buttons;
  QString defaultButton;
  bool hasIcon = false;
  int width = 0;  // as shown
};

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The next message box gets this answer, optionally only after some time.
  void answer(MsgResult result, int afterMs = 0) { answers_.push_back({result, afterMs, {}}); }
  // The next message box first meets `before` (keys, close requests, clicks); if it is
  // still open after that, it gets `result`.
  void answer(MsgResult result, std::function<void(QMessageBox&)> before) {
    answers_.push_back({result, 0, std::move(before)});
  }
  const std::vector<SeenBox>& boxes() const { return boxes_; }

  template <class F>
  F& show() {
    F* f = nullptr;
    run([&] {
      f = &qv::form<F>();
      f->Show();
    });
    return *f;
  }
  void run(const std::function<void()>& code);

  QWidget* widget(const Form& f) { return host_->binder().widget(f); }
  QWidget* widget(const Control& c) { return host_->binder().widget(c); }
  // Where Qt would deliver a key typed into that window.
  QWidget* keyTarget(const Form& f);

  void click(QWidget* w);
  // One step of the left button's gesture at `at` in w, as the window system
  // delivers it: a press, a move with the button held, or the release.
  void mouse(QWidget* w, QEvent::Type type, QPoint at);
  void dblClick(QWidget* w, QPoint at);
  void pressKey(QWidget* target, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier);
  void type(const Form& f, const QString& text);

  std::unique_ptr<gui::QtHost> host_;
  TempFolder folder_;
  bool ended_ = false;

 private:
  struct Answer {
    MsgResult result;
    int afterMs;
    std::function<void(QMessageBox&)> before;
  };
  void onBox(QMessageBox& box);
  std::deque<Answer> answers_;
  std::vector<SeenBox> boxes_;
};

}  // namespace qv::guitest
