#pragma once
// The runtime's host on Qt 6 Widgets: real windows, message boxes, clock and
// timers on the Qt event loop, serial ports through QSerialPort, printing.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "gui/binder.h"
#include "platform/host.h"

class QImage;
class QMessageBox;
class QPrinter;

namespace qv::gui {

class QtHost : public QObject, public Host {
  Q_OBJECT
 public:
  QtHost();
  ~QtHost() override;

  MsgResult messageBox(const MessageBoxRequest& request) override;

  std::int64_t nowUs() override;
  void requestWake(std::int64_t dueUs) override;
  void yieldFor(std::int64_t us) override;
  void pauseFor(std::int64_t us) override;
  void doEvents() override;

  std::unique_ptr<SerialLink> openSerial(int port, const std::string& settings) override;

  void printForm(Form& form) override;

  std::filesystem::path programFolder() override;
  std::filesystem::path currentDirectory() override;

  [[noreturn]] void endProgram() override;

  void formLoaded(Form& form) override;
  void formUnloaded(Form& form) override;
  void formChanged(Form& form) override;
  void controlChanged(Control& control) override;
  void repaintNow(Control& control) override;
  void focusChanged(Control* control) override;

  Binder& binder() { return binder_; }

  // ---- for tests and special starts
  void setProgramFolder(std::filesystem::path folder) { programFolder_ = std::move(folder); }
  // Replaces leaving the process: the handler runs, then ProgramEnded unwinds
  // the program's code (every entry point from Qt swallows it).
  void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }
  // Sees each message box once it is up, before it waits for an answer.
  void setBoxObserver(std::function<void(QMessageBox&)> observer) { boxObserver_ = std::move(observer); }
  // Sees the window's picture that each printed page carries.
  void setPageObserver(std::function<void(const QImage&)> observer) { pageObserver_ = std::move(observer); }

 private:
  void wake();
  void printPage(QPrinter& printer, Form& form, QWidget& w);

  Binder binder_;
  QElapsedTimer clock_;
  QTimer wakeTimer_;
  std::int64_t wakeDueUs_ = -1;
  std::optional<std::filesystem::path> programFolder_;
  std::function<void()> endHandler_;
  std::function<void(QMessageBox&)> boxObserver_;
  std::function<void(const QImage&)> pageObserver_;
};

// A native path from a QString and back.
std::filesystem::path toPath(const QString& s);
QString fromPath(const std::filesystem::path& p);

}  // namespace qv::gui
