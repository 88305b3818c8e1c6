#pragma once
// A serial port of the machine behind the runtime's SerialLink.
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/host.h"

namespace qv::gui {

struct SerialSettings {
  qint32 baud = 9600;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::DataBits dataBits = QSerialPort::Data8;
  QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Reads the classic settings string ("9600,N,8,1"); nullopt when it is malformed.
std::optional<SerialSettings> parseSerialSettings(const std::string& text);

// The device behind port number N: QUORVANE_PORT_<N> when set, else the
// machine's N-th serial port.
QString serialDeviceName(int port);

class QtSerialLink : public QObject, public SerialLink {
  Q_OBJECT
 public:
  explicit QtSerialLink(const QString& device);
  ~QtSerialLink() override;

  // Throws qv::Error: invalid port number when the device is missing, port
  // already open when it is busy.
  void open(const std::string& settings);

  void write(const std::string& bytes) override;
  std::string read() override;

 private:
  void pull();
  void arrived();
  std::int64_t wireTimeUs(size_t bytes) const;

  QSerialPort port_;
  SerialSettings line_;
  std::string rx_;
};

}  // namespace qv::gui
