// One print of the three-batch coffee editor, the program's largest window, on a
// machine without a printer: the page goes to a PDF file. Counters: the PDF's
// size and the process's peak resident memory, before the first print (Qt and the
// window) and after the last.
//
//   QT_QPA_PLATFORM=offscreen build/benchmarks/print_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTimer>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "editors/coffee/new_recipe.h"
#include "gui/guard.h"
#include "gui/qt_host.h"
#include "platform/runtime.h"

namespace {

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

void PrintCoffeeEditorToPdf(benchmark::State& state) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) {
    state.SkipWithError("a printer is installed: the print would go to it");
    return;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quorvane-print-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);

  qv::gui::QtHost host;
  host.setProgramFolder(folder);
  // The "printed to the file" notice is answered at once.
  host.setBoxObserver([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
  qv::Runtime& runtime = qv::Runtime::get();
  runtime.start(host);
  qv::FrmNewRecipe* editor = nullptr;
  qv::gui::runGuarded([&] {
    runtime.dispatch([&] {
      editor = &qv::form<qv::FrmNewRecipe>();
      editor->Show();
    });
    runtime.pump();
  });
  QCoreApplication::processEvents();
  const double peakBefore = peakMegabytes();

  for (auto _ : state) {
    qv::gui::runGuarded([&] {
      runtime.dispatch([&] { editor->PrintForm(); });
      runtime.pump();
    });
  }

  const std::filesystem::path pdf = folder / (editor->name() + ".pdf");
  state.counters["pdf_KB"] = std::filesystem::exists(pdf) ? std::filesystem::file_size(pdf) / 1024.0 : 0;
  state.counters["peak_MB"] = peakMegabytes();
  state.counters["peak_before_MB"] = peakBefore;
  runtime.stop();
  std::filesystem::remove_all(folder);
}
BENCHMARK(PrintCoffeeEditorToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
