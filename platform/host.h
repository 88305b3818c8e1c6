#pragma once
// The outside world as the runtime sees it. The desktop front end implements it
// on Qt; the tests implement it with a virtual clock and scripted devices.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace qv {

class Form;
class Control;

enum class MsgButtons { OK, YesNo };
enum MsgResult : int { vbOK = 1, vbYes = 6, vbNo = 7 };

struct MessageBoxRequest {
  std::string text;   // 8-bit text; CR (or CR LF) breaks the line
  std::string title;
  MsgButtons buttons = MsgButtons::OK;
  MsgResult defaultButton = vbOK;
  // Stays above every window of every program until answered.
  bool systemModal = false;
};

// One open serial port. Every call happens on the window thread.
class SerialLink {
 public:
  virtual ~SerialLink() = default;
  // Returns once every byte is on the line, so a read right after sees what the
  // device answered meanwhile.
  virtual void write(const std::string& bytes) = 0;
  // Everything received since the last read.
  virtual std::string read() = 0;
  // Set by the runtime; the link calls it (on the window thread) when bytes arrive.
  std::function<void()> onArrival;
};

class Host {
 public:
  virtual ~Host() = default;

  virtual MsgResult messageBox(const MessageBoxRequest& request) = 0;

  // Monotonic clock in microseconds.
  virtual std::int64_t nowUs() = 0;
  // The runtime has timer work due at that time: the host must call
  // Runtime::pump() at or after it.
  virtual void requestWake(std::int64_t dueUs) = 0;
  // Waits the given time while handling window events (timers, serial, user input).
  virtual void yieldFor(std::int64_t us) = 0;
  // Handles the window events that are pending now.
  virtual void doEvents() = 0;
  // Waits the given time handling nothing, as a loop of the program's that never
  // yields: what arrives meanwhile waits in the port's buffer for the next read.
  virtual void pauseFor(std::int64_t us) = 0;

  // Opens port number `port` with settings such as "9600,N,8,1"; throws qv::Error
  // when the port does not exist or is busy.
  virtual std::unique_ptr<SerialLink> openSerial(int port, const std::string& settings) = 0;

  virtual void printForm(Form& form) = 0;
  virtual void clearForm(Form& /*form*/) {}

  virtual std::filesystem::path programFolder() = 0;
  virtual std::filesystem::path currentDirectory() = 0;

  // Ends the program. Must not return (the test host throws ProgramEnded).
  [[noreturn]] virtual void endProgram() = 0;

  // Front-end hooks: the model changed and the widgets should follow.
  virtual void formLoaded(Form& /*form*/) {}
  virtual void formUnloaded(Form& /*form*/) {}
  virtual void formChanged(Form& /*form*/) {}
  virtual void controlChanged(Control& /*control*/) {}
  // Paints the control at once, without handling any pending event.
  virtual void repaintNow(Control& /*control*/) {}
  virtual void focusChanged(Control* /*control*/) {}
};

// Thrown by the test host's endProgram; the runtime lets it pass every guard.
struct ProgramEnded {};

}  // namespace qv
