// The desktop program: the start-up window on the Qt front end.
#include <QApplication>

#include "gui/guard.h"
#include "gui/qt_host.h"
#include "platform/runtime.h"
#include "shell/switchboard.h"
#include "shell/window_classes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quorvane");
  // Windows are hidden, never closed by Qt: the program ends through End().
  QApplication::setQuitOnLastWindowClosed(false);

  qv::gui::QtHost host;
  qv::Runtime& runtime = qv::Runtime::get();
  runtime.start(host);
  qv::registerWindowClasses();
  qv::gui::runGuarded([&] {
    runtime.dispatch([] { qv::frmSwitchboard().Show(); });
    runtime.pump();
  });
  const int code = QApplication::exec();
  runtime.stop();
  return code;
}
