#pragma once
// The serial-port control: a numbered port, opened through the host, whose
// arrivals come back as the control's OnComm event.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/host.h"

namespace qv {

enum CommEventCode : int { comEvReceive = 2, comEvSend = 1 };

class MSComm : public Control {
 public:
  MSComm(Form& owner, std::string name);
  ~MSComm() override;

  int CommPort() const { return port_; }
  void setCommPort(int port);  // only while closed
  const std::string& Settings() const { return settings_; }
  void setSettings(std::string settings);  // takes effect at the next open
  int InputLen() const { return inputLen_; }
  void setInputLen(int v) { inputLen_ = v; }
  int RThreshold() const { return rThreshold_; }
  void setRThreshold(int v) { rThreshold_ = v; }
  int SThreshold() const { return sThreshold_; }
  void setSThreshold(int v) { sThreshold_ = v; }
  int OutBufferSize() const { return outBufferSize_; }
  void setOutBufferSize(int v) { outBufferSize_ = v; }

  bool PortOpen() const { return link_ != nullptr; }
  // Opening a missing or busy port, or one another control holds, raises an error.
  void setPortOpen(bool open);
  // Returns once the bytes are on the line, whatever OutBufferSize says.
  void Output(const std::string& bytes);
  // Everything received since the last read (at most InputLen characters when set).
  std::string Input();
  // Puts text that the program read ahead of its turn back in front of the input, and
  // raises the receive event for it as an arrival does. Nothing while closed.
  void PutBack(std::string_view bytes);
  int CommEvent() const { return commEvent_; }

  std::function<void()> onComm;

 private:
  void arrived();
  void deliver();

  int port_ = 1;
  std::string settings_ = "9600,N,8,1";
  int inputLen_ = 0;
  int rThreshold_ = 0;
  int sThreshold_ = 0;
  int outBufferSize_ = 512;
  std::unique_ptr<SerialLink> link_;
  std::string buffer_;
  int commEvent_ = 0;
  bool queued_ = false;
  bool running_ = false;
  bool held_ = false;
};

}  // namespace qv
