// The serial path on a real device: a pseudo-terminal with a tag writer behind it.
#include <unistd.h>

#include <QLabel>
#include <filesystem>
#include <string>

#include "gui/serial_link.h"
#include "gui_fixture.h"
#include "platform/error.h"
#include "pty_tag_writer.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"

using namespace qv;
using qv::guitest::GuiTest;
using qv::guitest::PtyTagWriter;

namespace {

// The explicit length keeps the zero bytes, which would otherwise end the string after its second
// character.
const std::string kIdentifyQuery("A\x99\0\0\0\0\0\0\0\x19\r", 11);

// Points port numbers at devices for one test.
class PortMap {
 public:
  void set(int port, const std::string& device) {
    // The byte array copies the name, so it outlives the temporary string it is built from.
    const QByteArray name = ("QUORVANE_PORT_" + std::to_string(port)).c_str();
    names_.push_back(name);
    qputenv(name.constData(), device.c_str());
  }
  ~PortMap() {
    // The variables are removed, not put back to an earlier value, and this happens even when an
    // assertion leaves the test early.
    for (const QByteArray& n : names_) qunsetenv(n.constData());
  }

 private:
  std::vector<QByteArray> names_;
};

// Returns 0 when the action throws nothing; exceptions of other types pass through to the test.
int errorNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

// The accepted strings cover a lower-case parity letter and 1.5 stop bits. Each rejected one
// breaks a single thing: a missing field, a baud rate that is no number, an unknown parity letter,
// or 9 data bits.
TEST(SerialSettings, ClassicSettingsStrings) {
  struct Case {
    const char* text;
    bool ok;
    qint32 baud;
    QSerialPort::Parity parity;
    QSerialPort::DataBits bits;
    QSerialPort::StopBits stop;
  } cases[] = {
      {"9600,N,8,1", true, 9600, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop},
      {"19200,e,7,2", true, 19200, QSerialPort::EvenParity, QSerialPort::Data7, QSerialPort::TwoStop},
      {"1200,O,8,1.5", true, 1200, QSerialPort::OddParity, QSerialPort::Data8, QSerialPort::OneAndHalfStop},
      {"9600,N,8", false, 0, {}, {}, {}},
      {"fast,N,8,1", false, 0, {}, {}, {}},
      {"9600,X,8,1", false, 0, {}, {}, {}},
      {"9600,N,9,1", false, 0, {}, {}, {}},
  };
  for (const Case& c : cases) {
    const auto s = gui::parseSerialSettings(c.text);
    ASSERT_EQ(s.has_value(), c.ok) << c.text;
    // A rejected string has no settings to compare; the assertion above has already checked that
    // it was meant to be rejected.
    if (!s) continue;
    EXPECT_EQ(s->baud, c.baud) << c.text;
    EXPECT_EQ(s->parity, c.parity) << c.text;
    EXPECT_EQ(s->dataBits, c.bits) << c.text;
    EXPECT_EQ(s->stopBits, c.stop) << c.text;
  }
}

class SerialTest : public GuiTest {};

TEST_F(SerialTest, MissingAndBusyPortsFailToOpen) {
  PtyTagWriter writer;
  if (!writer.ok()) GTEST_SKIP() << "no pseudo-terminals here";
  PortMap ports;
  ports.set(1, "/nonexistent/quorvane-port");
  ports.set(2, writer.device());
  EXPECT_EQ(errorNumberOf([&] { host_->openSerial(1, "9600,N,8,1"); }), kErrInvalidPortNumber);
  // The link is held in a variable so that port 2 is still in use when the next line tries to open
  // it again.
  auto first = host_->openSerial(2, "9600,N,8,1");
  EXPECT_EQ(errorNumberOf([&] { host_->openSerial(2, "9600,N,8,1"); }), kErrPortAlreadyOpen);
  first.reset();
  // The link opened here is dropped at once, so the port is closed again straight away.
  EXPECT_EQ(errorNumberOf([&] { host_->openSerial(2, "9600,N,8,1"); }), 0) << "free again once closed";
}

TEST_F(SerialTest, BytesGoOutRawAndRepliesArrive) {
  PtyTagWriter writer("PELLICOR WRIT V2");
  if (!writer.ok()) GTEST_SKIP() << "no pseudo-terminals here";
  PortMap ports;
  ports.set(3, writer.device());
  auto link = host_->openSerial(3, "9600,N,8,1");
  // Sent one byte at a time, so the writer has to put the query together from pieces before it
  // replies.
  for (char b : kIdentifyQuery) link->write(std::string(1, b));
  std::string got;
  ASSERT_TRUE(guitest::waitUntil(
      [&] {
        // The reply may come in several parts and a read clears what it returned, so the parts are
        // collected until all 16 characters of "PELLICOR WRIT V2" are there.
        got += link->read();
        return got.size() >= 16;
      },
      3000));
  EXPECT_EQ(got, "PELLICOR WRIT V2");
  EXPECT_EQ(writer.received(), kIdentifyQuery) << "carriage return and zero bytes untouched";
  EXPECT_EQ(link->read(), "") << "a read clears what it returned";
}

TEST_F(SerialTest, ArrivalsAreReportedFromTheEventLoop) {
  PtyTagWriter writer("WRIT");
  if (!writer.ok()) GTEST_SKIP() << "no pseudo-terminals here";
  PortMap ports;
  ports.set(3, writer.device());
  auto link = host_->openSerial(3, "9600,N,8,1");
  int arrivals = 0;
  link->onArrival = [&] { ++arrivals; };
  // One write of the whole query, then nothing but the event loop.
  link->write(kIdentifyQuery);
  // The writer counts a query only when all 11 bytes have arrived, so this shows that the event
  // loop alone sent them out.
  ASSERT_TRUE(guitest::waitUntil([&] { return writer.identifyQueries() == 1; }, 3000));
  std::string got;
  ASSERT_TRUE(guitest::waitUntil(
      [&] {
        // Nothing is read until an arrival has been reported, so a callback that never comes shows
        // up as a timeout.
        if (arrivals > 0) got += link->read();
        return got.size() >= 4;
      },
      3000));
  EXPECT_EQ(got, "WRIT");
}

// The real start-up window on the real serial path: port 1 is missing, the
// writer answers on port 2.
TEST_F(SerialTest, TheProbeFindsTheWriterThroughQSerialPort) {
  PtyTagWriter writer;
  if (!writer.ok()) GTEST_SKIP() << "no pseudo-terminals here";
  PortMap ports;
  ports.set(1, "/nonexistent/quorvane-port-1");
  ports.set(2, writer.device());
  // The probe leaves its port-number files in the current directory.
  const std::filesystem::path before = std::filesystem::current_path();
  // The current directory belongs to the whole process, so it is changed only while the probe
  // runs.
  std::filesystem::current_path(folder_.path);
  // SetUp has already started the runtime. It is stopped around the module reset so that the probe
  // begins without state from an earlier test.
  Runtime::get().stop();
  resetPellicorModule();
  Runtime::get().start(*host_);

  FrmSwitchboard& board = show<FrmSwitchboard>();
  const std::string found = "ZELK Quorvane Pellicor Detected on Comm 2";
  // The outcome is kept and asserted only after the directory is restored; a failing assertion
  // here would leave later tests in a folder that is about to be removed.
  const bool ok = guitest::waitUntil([&] { return board.lblPort.Caption() == found; }, 10000);
  std::filesystem::current_path(before);
  ASSERT_TRUE(ok) << "lblPort: " << board.lblPort.Caption();
  EXPECT_EQ(modPellicor().CommPortNumber, 2);
  // A lower bound, because the probe may ask more than once before it settles.
  EXPECT_GE(writer.identifyQueries(), 1);
  // The caption is the program's own value; this checks that the same text reached the real Qt
  // label.
  auto* label = qobject_cast<QLabel*>(widget(board.lblPort));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text().toStdString(), found);
  EXPECT_FALSE(widget(board.ProgressBar1)->isVisible());
}

}  // namespace
