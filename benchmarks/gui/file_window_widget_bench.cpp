// The coffee file window over 10,000 recipe files as the user sees it, through
// the real Qt widgets: a click on Existing Recipes until the file window is
// quiet, and clicks on Sort Recipes By Name and on Sort Recipes By Number until
// the list is laid out and painted again. Each figure is one click's time.
//
//   QT_QPA_PLATFORM=offscreen build/benchmarks/file_window_widget_bench
//   (or under a real X server: QT_QPA_PLATFORM=xcb DISPLAY=:N ...)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "benchmarks/recipe_folder.h"
#include "files/file_window.h"
#include "gui/guard.h"
#include "gui/qt_host.h"
#include "platform/runtime.h"
#include "shell/coffee_only_selector.h"
#include "shell/window_classes.h"
#include "staging/pellicor.h"

namespace qv {
namespace {

constexpr int kFiles = 10000;

// Counts what the event loop delivers, to tell when a window has settled.
class EventCounter : public QObject {
 public:
  int seen = 0;
  bool eventFilter(QObject*, QEvent*) override {
    ++seen;
    return false;
  }
};

struct Program {
  std::filesystem::path folder;
  gui::QtHost host;
  EventCounter events;

  Program()
      : folder(std::filesystem::temp_directory_path() /
               ("quorvane-file-window-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
    host.setProgramFolder(folder);
    host.setBoxObserver([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    Runtime::get().start(host);
    registerWindowClasses();
    bench::fillRecipeFolder(folder / "Kestrum", kFiles);
    gui::runGuarded([] {
      Runtime::get().dispatch([] {
        modPellicor().Units = kUnitsEnglish;
        frmCoffeeOnlySelector().Show();
      });
      Runtime::get().pump();
    });
    qApp->installEventFilter(&events);
    settle(widget(frmCoffeeOnlySelector()));
  }
  ~Program() {
    qApp->removeEventFilter(&events);
    Runtime::get().stop();
    std::filesystem::remove_all(folder);
  }

  QWidget* widget(const Form& f) { return host.binder().widget(f); }
  QWidget* widget(const Control& c) { return host.binder().widget(c); }

  // A left click as the window system delivers it.
  static void click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
  }

  // Until the event loop has nothing left to deliver, then the window painted:
  // the list's layout waits for the loop, and its paint for the screen.
  void settle(QWidget* window) {
    for (int round = 0; round < 1000; ++round) {
      events.seen = 0;
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      if (events.seen == 0) break;
    }
    if (window) window->repaint();
  }

  // The time from a click on `button` until the file window is quiet.
  double clickAndSettle(QWidget* button) {
    QElapsedTimer t;
    t.start();
    click(button);
    settle(widget(frmFile()));
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
  }

  void openFileWindow() { click(widget(frmCoffeeOnlySelector().cmdExist)); }
  void closeFileWindow() {
    gui::runGuarded([] {
      Runtime::get().dispatch([] { frmFile().Unload(); });
      Runtime::get().pump();
    });
    settle(nullptr);
  }
};

// Made on first use, gone before the application.
std::unique_ptr<Program> made;

Program& program() {
  if (!made) {
    made = std::make_unique<Program>();
    // Once unmeasured: fonts and styles load on first use.
    made->openFileWindow();
    made->settle(made->widget(frmFile()));
    made->closeFileWindow();
  }
  return *made;
}

void BM_OpenExistingRecipes(benchmark::State& state) {
  Program& p = program();
  for (auto _ : state) {
    state.SetIterationTime(p.clickAndSettle(p.widget(frmCoffeeOnlySelector().cmdExist)));
    state.counters["rows"] = frmFile().List1.ListCount();
    p.closeFileWindow();
  }
}
BENCHMARK(BM_OpenExistingRecipes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Each iteration sorts one way and back; only the named way is timed.
void sortBenchmark(benchmark::State& state, bool timeToName) {
  Program& p = program();
  p.openFileWindow();
  p.settle(p.widget(frmFile()));
  QWidget* sort = p.widget(frmFile().cmdSort);
  for (auto _ : state) {
    const double toName = p.clickAndSettle(sort);
    const double back = p.clickAndSettle(sort);
    state.SetIterationTime(timeToName ? toName : back);
  }
  state.counters["rows"] = frmFile().List1.ListCount();
  p.closeFileWindow();
}

void BM_SortByName(benchmark::State& state) { sortBenchmark(state, true); }
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_SortBackByNumber(benchmark::State& state) { sortBenchmark(state, false); }
BENCHMARK(BM_SortBackByNumber)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
}  // namespace qv

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  qv::made.reset();
  return 0;
}
