/*
 * Plays the user for GUI tests: it starts the real host and runtime, sends input events to widgets
 * and answers the message boxes that open on the way. SetUp makes onBox the host's box observer,
 * and onBox takes the next entry from the queue that answer() fills, so an answer has to be queued
 * before the action that opens its box. What each observed box showed is kept for boxes(), and
 * TearDown fails the test if scripted answers are left over.
 */
#include "gui_fixture.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QtTest/qtestspontaneevent.h>
#include <atomic>
#include <unistd.h>

#include "gui/guard.h"

namespace qv::guitest {

QApplication& app() {
  static QApplication* instance = [] {
    // A platform already chosen in the environment wins; offscreen lets the tests run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for its whole life, so both are static.
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    auto* a = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return a;
  }();
  return *instance;
}

// Tests the condition before the clock, so one that already holds succeeds even with a timeout of
// 0. Time is checked only between rounds, so a slow event handler can overrun the limit.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(2);
  }
  return true;
}

// A condition that never holds makes waitUntil process events for the full time.
void spin(int ms) { waitUntil([] { return false; }, ms); }

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test runs apart, the counter the folders within one run.
  path = std::filesystem::temp_directory_path() /
         ("quorvane-gui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
  // With an error code a failed removal is ignored instead of throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

void GuiTest::SetUp() {
  // Widgets need a QApplication, so it comes before the host; the hooks are in place before the
  // runtime starts.
  app();
  host_ = std::make_unique<gui::QtHost>();
  host_->setProgramFolder(folder_.path);
  host_->setEndHandler([this] { ended_ = true; });
  host_->setBoxObserver([this](QMessageBox& box) { onBox(box); });
  Runtime::get().start(*host_);
}

void GuiTest::TearDown() {
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answer(s) never used";
  Runtime::get().stop();
  host_.reset();
  // Objects given to deleteLater() go now instead of living on into the next test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void GuiTest::onBox(QMessageBox& box) {
  SeenBox seen;
  seen.text = box.text();
  seen.title = box.windowTitle();
  for (QAbstractButton* b : box.buttons()) {
    switch (box.standardButton(b)) {
      case QMessageBox::Ok: seen.buttons << "OK"; break;
      case QMessageBox::Yes: seen.buttons << "Yes"; break;
      case QMessageBox::No: seen.buttons << "No"; break;
      default: seen.buttons << b->text(); break;
    }
  }
  if (QPushButton* d = box.defaultButton())
    seen.defaultButton = box.standardButton(d) == QMessageBox::Yes  ? "Yes"
                         : box.standardButton(d) == QMessageBox::No ? "No"
                                                                    : "OK";
  seen.hasIcon = box.icon() != QMessageBox::NoIcon;
  seen.width = box.width();
  boxes_.push_back(seen);

  Answer a{vbOK, 0, {}};
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected message box: " << seen.text.toStdString();
    // An unscripted box fails the test but is still answered, or nothing would end it.
    a.result = box.button(QMessageBox::Ok) ? vbOK : vbNo;
  } else {
    a = answers_.front();
    // Taken off before `before` runs, so a box opened from inside it gets the following answer.
    answers_.pop_front();
  }
  if (a.before) {
    // `before` may close or even destroy the box; then the scripted result is not used.
    const QPointer<QMessageBox> alive(&box);
    a.before(box);
    if (!alive || !box.isVisible()) return;
  }
  const QMessageBox::StandardButton which = a.result == vbYes  ? QMessageBox::Yes
                                            : a.result == vbNo ? QMessageBox::No
                                                               : QMessageBox::Ok;
  QAbstractButton* button = box.button(which);
  if (!button) {
    // A Yes/No box refuses reject(): any of its buttons ends it.
    ADD_FAILURE() << "the box has no button for the scripted answer: " << seen.text.toStdString();
    button = box.buttons().constFirst();
  }
  // The click comes from the event loop after this observer has returned, even with 0 ms. With the
  // button as context, the timer is dropped if the button dies first.
  QTimer::singleShot(a.afterMs, button, [button] { button->click(); });
}

void GuiTest::run(const std::function<void()>& code) {
  gui::runGuarded([&] {
    Runtime::get().dispatch(code);
    Runtime::get().pump();
  });
  QCoreApplication::processEvents();
}

QWidget* GuiTest::keyTarget(const Form& f) {
  QWidget* window = widget(f);
  if (!window) return nullptr;
  // The window remembers its focus child even while it is not the active window.
  QWidget* focus = window->focusWidget();
  return focus ? focus : window;
}

void GuiTest::click(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  const QPointF global = w->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  // A release names the left button as its cause but lists no button as still held.
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
  QCoreApplication::processEvents();
}

void GuiTest::mouse(QWidget* w, QEvent::Type type, QPoint at) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  // sendEvent() would clear the spontaneous mark, so the event goes through notify() directly.
  QSpontaneKeyEvent::setSpontaneous(&e);
  QApplication::instance()->notify(w, &e);
  QCoreApplication::processEvents();
}

void GuiTest::dblClick(QWidget* w, QPoint at) {
  const QPointF global = w->mapToGlobal(QPointF(at));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
  // Qt reports the second press of a double click as MouseButtonDblClick, followed by its own
  // release.
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &dbl);
  QMouseEvent release2(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release2);
  QCoreApplication::processEvents();
}

void GuiTest::pressKey(QWidget* target, int key, const QString& text, Qt::KeyboardModifiers mods) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(target, &release);
  QCoreApplication::processEvents();
}

void GuiTest::type(const Form& f, const QString& text) {
  // The target is looked up for each character, so typing follows a focus change. ASCII letters
  // use their upper-case code, which is Qt's key code: "m" becomes 77, Qt::Key_M, while the text
  // stays "m".
  for (QChar ch : text) pressKey(keyTarget(f), ch.unicode() < 0x80 ? static_cast<int>(ch.toUpper().unicode()) : static_cast<int>(Qt::Key_unknown), QString(ch));
}

}  // namespace qv::guitest
