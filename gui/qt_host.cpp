#include "gui/qt_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "gui/cp1252.h"
#include "gui/guard.h"
#include "gui/serial_link.h"
#include "platform/error.h"
#include "platform/runtime.h"

namespace qv::gui {

namespace {

constexpr const char* kSystemTitle = "ZELK Quorvane System";
constexpr int kErrPrinter = 482;

// Enough for a window's text and lines on paper; more only makes the page slow and big.
constexpr double kPrintDpi = 300;

// A window manager draws a title in a font of its own, often bold and larger than
// the program's, between the window's icon and its buttons, and shortens a title
// with no room ("ZELK ... ystem"); QMessageBox leaves room only for a small font.
int titleRoom(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.25);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(title) + 6 * metrics.height();
}

// The box sizes itself to its layout's minimum width: a strut across the layout
// keeps it at least that wide.
void widenForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QMargins margins = grid->contentsMargins();
  const int width = titleRoom(box.windowTitle()) - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// A Yes/No box is a question only its two buttons answer, as on the desktop these
// windows come from. QMessageBox takes its No for the way out instead: Escape, the
// close button and reject() would answer No, and on a closing question a No lets the
// window go with its edit. Until a button is clicked, every way out is refused.
class AnswerBox : public QMessageBox {
 public:
  AnswerBox(QWidget* parent, bool buttonsOnly) : QMessageBox(parent), buttonsOnly_(buttonsOnly) {}

  void done(int result) override {
    if (unanswered()) return;
    QMessageBox::done(result);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (buttonsOnly_ && e->matches(QKeySequence::Cancel)) {
      e->accept();
      return;
    }
    QMessageBox::keyPressEvent(e);
  }
  // QMessageBox would take its No as clicked even when the close goes no further.
  void closeEvent(QCloseEvent* e) override {
    if (unanswered()) {
      e->ignore();
      return;
    }
    QMessageBox::closeEvent(e);
  }

 private:
  bool unanswered() const { return buttonsOnly_ && !clickedButton(); }

  const bool buttonsOnly_;
};

// The first of "name.pdf", "name (2).pdf", "name (3).pdf", ... not in the folder:
// each print keeps its own page, and an earlier one is never written over.
std::filesystem::path freePdfName(const std::filesystem::path& folder, const std::string& name) {
  std::filesystem::path file = folder / (name + ".pdf");
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(file, ec)); ++n)
    file = folder / (name + " (" + std::to_string(n) + ").pdf");
  return file;
}

}  // namespace

std::filesystem::path toPath(const QString& s) {
#ifdef Q_OS_WIN
  return std::filesystem::path(s.toStdWString());
#else
  return std::filesystem::path(s.toLocal8Bit().toStdString());
#endif
}

QString fromPath(const std::filesystem::path& p) {
#ifdef Q_OS_WIN
  return QString::fromStdWString(p.wstring());
#else
  return QString::fromLocal8Bit(p.string());
#endif
}

QtHost::QtHost() {
  clock_.start();
  wakeTimer_.setSingleShot(true);
  wakeTimer_.setTimerType(Qt::PreciseTimer);
  connect(&wakeTimer_, &QTimer::timeout, this, &QtHost::wake);
}

QtHost::~QtHost() { binder_.clear(); }

// ------------------------------------------------------------------ message boxes

MsgResult QtHost::messageBox(const MessageBoxRequest& request) {
  // On the heap and watched: timers keep running while the box is open, and one of
  // them may unload the window the box sits on, taking the box with it.
  QPointer<QMessageBox> box = new AnswerBox(binder_.dialogParent(), request.buttons != MsgButtons::OK);
  box->setWindowTitle(fromCp1252(request.title));
  box->setTextFormat(Qt::PlainText);
  box->setText(withLineBreaks(request.text));
  box->setIcon(QMessageBox::NoIcon);
  if (request.systemModal) box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  QPushButton* ok = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  if (request.buttons == MsgButtons::OK) {
    ok = box->addButton(QMessageBox::Ok);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
  } else {
    yes = box->addButton(QMessageBox::Yes);
    no = box->addButton(QMessageBox::No);
    box->setDefaultButton(request.defaultButton == vbNo ? no : yes);
  }
  widenForTitle(*box);
  if (boxObserver_) {
    QMessageBox* shown = box;
    QTimer::singleShot(0, shown, [this, shown] { runGuarded([&] { boxObserver_(*shown); }); });
  }
  // Timers and serial arrivals go on in exec()'s own loop.
  box->exec();
  const bool answeredYes = box && yes && box->clickedButton() == yes;
  delete box.data();
  // Qt hands the activation back on its own; make sure it is the model's window.
  binder_.reassertActive();
  QTimer::singleShot(0, this, [this] { runGuarded([this] { binder_.reassertActive(); }); });
  if (request.buttons == MsgButtons::OK) return vbOK;
  return answeredYes ? vbYes : vbNo;
}

// ------------------------------------------------------------------ clock and event loop

std::int64_t QtHost::nowUs() { return clock_.nsecsElapsed() / 1000; }

void QtHost::requestWake(std::int64_t dueUs) {
  if (wakeTimer_.isActive() && wakeDueUs_ >= 0 && wakeDueUs_ <= dueUs) return;
  wakeDueUs_ = dueUs;
  const std::int64_t ms = std::max<std::int64_t>(0, (dueUs - nowUs() + 999) / 1000);
  wakeTimer_.start(static_cast<int>(std::min<std::int64_t>(ms, INT_MAX)));
}

void QtHost::wake() {
  wakeDueUs_ = -1;
  runGuarded([] { Runtime::get().pump(); });
}

void QtHost::yieldFor(std::int64_t us) {
  const std::int64_t end = nowUs() + std::max<std::int64_t>(us, 0);
  for (;;) {
    const std::int64_t left = end - nowUs();
    if (left <= 0) break;
    // A nested loop: window events, timer ticks (through the wake timer) and serial arrivals run meanwhile.
    QEventLoop loop;
    QTimer done;
    done.setSingleShot(true);
    done.setTimerType(Qt::PreciseTimer);
    connect(&done, &QTimer::timeout, &loop, &QEventLoop::quit);
    done.start(static_cast<int>((left + 999) / 1000));
    loop.exec();
  }
  Runtime::get().pump();
}

void QtHost::pauseFor(std::int64_t us) {
  if (us > 0) QThread::usleep(static_cast<unsigned long>(us));
}

void QtHost::doEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  Runtime::get().pump();
}

// ------------------------------------------------------------------ serial, printing, folders

std::unique_ptr<SerialLink> QtHost::openSerial(int port, const std::string& settings) {
  auto link = std::make_unique<QtSerialLink>(serialDeviceName(port));
  link->open(settings);
  return link;
}

// Prints the window at its size on screen, shrunk only if the page is smaller. The
// window is drawn once into a picture of the resolution the page needs there, and
// the picture is placed on the page: drawing the widgets straight onto a
// high-resolution printer makes Qt paint them into a picture of the printer's
// full resolution.
void QtHost::printPage(QPrinter& printer, Form& form, QWidget& w) {
  QPainter painter;
  if (!painter.begin(&printer)) throw Error(kErrPrinter, "Printer error");
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QSize size(std::max(1, w.width()), std::max(1, w.height()));
  double scale = static_cast<double>(printer.resolution()) / std::max(1, w.logicalDpiX());
  scale = std::min({scale, page.width() / size.width(), page.height() / size.height()});
  const QSizeF onPage = QSizeF(size) * scale;  // printer dots
  const double ratio = std::max(1.0, onPage.width() / printer.resolution() * kPrintDpi / size.width());
  QImage picture(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)), QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::white);
  binder_.withoutFocus(form, [&] { w.render(&picture); });
  if (pageObserver_) pageObserver_(picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), onPage), picture);
  painter.end();
}

void QtHost::printForm(Form& form) {
  QWidget* w = binder_.widget(form);
  if (!w) return;
  if (!QPrinterInfo::availablePrinters().isEmpty()) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(fromCp1252(form.Caption()));
    printPage(printer, form, *w);
    return;
  }
  // No printer on this machine: the page goes to a PDF file beside the program.
  const std::filesystem::path file = freePdfName(programFolder(), form.name());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(fromPath(file));
  printer.setDocName(fromCp1252(form.Caption()));
  printPage(printer, form, *w);
  Runtime::get().msgBox(MessageBoxRequest{
      "No printer is installed." "\r" "The window was printed to the file" "\r" + toCp1252(fromPath(file)),
      kSystemTitle, MsgButtons::OK, vbOK});
}

std::filesystem::path QtHost::programFolder() {
  if (programFolder_) return *programFolder_;
  return toPath(QCoreApplication::applicationDirPath());
}

std::filesystem::path QtHost::currentDirectory() { return std::filesystem::current_path(); }

void QtHost::endProgram() {
  if (endHandler_) {
    endHandler_();
    throw ProgramEnded{};
  }
  // This may run deep inside nested event loops: leave from here. The runtime
  // has closed the program's files; stopping it closes the serial ports.
  binder_.clear();
  Runtime::get().stop();
  std::fflush(nullptr);
  std::_Exit(0);
}

// ------------------------------------------------------------------ front-end hooks

void QtHost::formLoaded(Form& form) { binder_.formLoaded(form); }
void QtHost::formUnloaded(Form& form) { binder_.formUnloaded(form); }
void QtHost::formChanged(Form& form) { binder_.formChanged(form); }
void QtHost::controlChanged(Control& control) { binder_.controlChanged(control); }
void QtHost::focusChanged(Control* control) { binder_.focusChanged(control); }

void QtHost::repaintNow(Control& control) {
  // QWidget::repaint paints and flushes before it returns; update() would wait for
  // an event-loop pass that a send loop never gives.
  QWidget* w = binder_.widget(control);
  if (w && w->isVisible()) w->repaint();
}

}  // namespace qv::gui
