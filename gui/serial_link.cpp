/*
 * Parses a settings string, names the device behind a port number and drives that device through
 * QSerialPort. Received bytes gather in rx_, filled by arrived() when Qt signals new data and by
 * pull() when read() or write() looks for itself; read() hands them out and empties it. A link
 * must be opened before it can write, and write() blocks its thread until the bytes have had their
 * time on the wire.
 */
#include "gui/serial_link.h"

#include "gui/guard.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "platform/error.h"
#include "platform/runtime.h"

#ifndef Q_OS_WIN
#include <termios.h>
#endif

namespace qv::gui {

// All four fields must be valid or nothing is returned. Blanks around a field and the case of the
// parity letter do not matter: " 9600, n,8,1" passes, "9600,N,8" does not.
std::optional<SerialSettings> parseSerialSettings(const std::string& text) {
  const QStringList parts = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).split(',');
  if (parts.size() != 4) return std::nullopt;
  SerialSettings s;
  bool ok = false;
  s.baud = parts[0].trimmed().toInt(&ok);
  if (!ok || s.baud <= 0) return std::nullopt;
  const QString parity = parts[1].trimmed().toUpper();
  if (parity == "N")
    s.parity = QSerialPort::NoParity;
  else if (parity == "E")
    s.parity = QSerialPort::EvenParity;
  else if (parity == "O")
    s.parity = QSerialPort::OddParity;
  else if (parity == "M")
    s.parity = QSerialPort::MarkParity;
  else if (parity == "S")
    s.parity = QSerialPort::SpaceParity;
  else
    return std::nullopt;
  const int bits = parts[2].trimmed().toInt(&ok);
  if (!ok || bits < 5 || bits > 8) return std::nullopt;
  // The cast works because Qt's DataBits enumerators equal their bit counts, and the check above
  // keeps to 5 through 8.
  s.dataBits = static_cast<QSerialPort::DataBits>(bits);
  const QString stop = parts[3].trimmed();
  if (stop == "1")
    s.stopBits = QSerialPort::OneStop;
  else if (stop == "1.5")
    s.stopBits = QSerialPort::OneAndHalfStop;
  else if (stop == "2")
    s.stopBits = QSerialPort::TwoStop;
  else
    return std::nullopt;
  return s;
}

QString serialDeviceName(int port) {
  const QByteArray mapped = qgetenv(("QUORVANE_PORT_" + std::to_string(port)).c_str());
  if (!mapped.isEmpty()) return QString::fromLocal8Bit(mapped);
#ifdef Q_OS_WIN
  return QString("COM%1").arg(port);
#else
  // These devices count from 0, so port 1 is /dev/ttyS0.
  return QString("/dev/ttyS%1").arg(port - 1);
#endif
}

QtSerialLink::QtSerialLink(const QString& device) {
  port_.setPortName(device);
  connect(&port_, &QSerialPort::readyRead, this, &QtSerialLink::arrived);
}

QtSerialLink::~QtSerialLink() {
  onArrival = nullptr;
  if (port_.isOpen()) port_.close();
}

void QtSerialLink::open(const std::string& settings) {
  const std::optional<SerialSettings> s = parseSerialSettings(settings);
  if (!s) throw Error(kErrInvalidPropertyValue);
#ifndef Q_OS_WIN
  const QString name = port_.portName();
  if (name.startsWith('/') && !QFileInfo::exists(name)) throw Error(kErrInvalidPortNumber);
#endif
  if (!port_.open(QIODevice::ReadWrite)) {
    // Taken before clearError(), which resets the code that picks the exception below.
    const QSerialPort::SerialPortError e = port_.error();
    port_.clearError();
    if (e == QSerialPort::PermissionError || e == QSerialPort::OpenError) throw Error(kErrPortAlreadyOpen);
    throw Error(kErrInvalidPortNumber);
  }
  line_ = *s;
  // A pseudo-terminal may refuse line settings; the port still works.
  port_.setBaudRate(s->baud);
  port_.setParity(s->parity);
  port_.setDataBits(s->dataBits);
  port_.setStopBits(s->stopBits);
  port_.setFlowControl(QSerialPort::NoFlowControl);
  port_.clearError();
}

void QtSerialLink::write(const std::string& bytes) {
  if (!port_.isOpen()) throw Error(kErrPortNotOpen);
  if (port_.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
    port_.clearError();
    throw Error(kErrPortNotOpen);
  }
  QElapsedTimer sending;
  sending.start();
  const std::int64_t wireUs = wireTimeUs(bytes.size());
  while (port_.bytesToWrite() > 0) {
    // Each wait may last one second plus the computed wire time: 960 bytes at 9600,N,8,1 need
    // 1,000,000 us, so the limit is 2000 ms.
    if (!port_.waitForBytesWritten(static_cast<int>(1000 + wireUs / 1000))) {
      port_.clearError();
      throw Error(kErrPortNotOpen);
    }
  }
#ifndef Q_OS_WIN
  // Until the UART has shifted the last bit out.
  if (port_.handle() >= 0) ::tcdrain(port_.handle());
#endif
  // A pseudo-terminal or a USB adapter may report the bytes gone at once; a
  // device at the other end still needs the wire time to hear them.
  const std::int64_t left = wireUs - sending.nsecsElapsed() / 1000;
  if (left > 0) QThread::usleep(static_cast<unsigned long>(left));
  // Collects an answer that came in while this call kept the event loop from running.
  pull();
}

std::int64_t QtSerialLink::wireTimeUs(size_t bytes) const {
  // Start bit, data bits, parity bit, stop bits.
  int bits = 1 + static_cast<int>(line_.dataBits);
  if (line_.parity != QSerialPort::NoParity) ++bits;
  bits += line_.stopBits == QSerialPort::TwoStop ? 2 : 1;
  const std::int64_t baud = std::max<qint32>(line_.baud, 300);
  // Widened to 64 bits before multiplying. Ten bytes at 9600,N,8,1 have 10 bits each, so 10 * 10 *
  // 1,000,000 / 9600 gives 10416 us.
  return static_cast<std::int64_t>(bytes) * bits * 1'000'000 / baud;
}

std::string QtSerialLink::read() {
  if (port_.isOpen()) pull();
  std::string out;
  out.swap(rx_);
  return out;
}

void QtSerialLink::pull() {
  // Picks up what the device sent meanwhile without waiting for the event loop.
  if (port_.bytesAvailable() == 0) port_.waitForReadyRead(0);
  const QByteArray data = port_.readAll();
  rx_.append(data.constData(), static_cast<size_t>(data.size()));
  // A zero wait that finds nothing sets a timeout error, which must not linger as if the port had
  // failed.
  port_.clearError();
}

void QtSerialLink::arrived() {
  const QByteArray data = port_.readAll();
  // pull() may already have taken the bytes this signal announces. Otherwise rx_ is filled before
  // onArrival runs, so a read() from the handler finds them.
  if (data.isEmpty()) return;
  rx_.append(data.constData(), static_cast<size_t>(data.size()));
  if (onArrival) runGuarded([this] { onArrival(); });
}

}  // namespace qv::gui
