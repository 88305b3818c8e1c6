#pragma once
// Runs the start-up window against simulated ports and keeps what the tests
// look at: the status line at the end of each tick and every write per port.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv::test {

inline const std::string kIdentifyQuery{"\x41\x99\0\0\0\0\0\0\0\x19\x0D", 11};
inline const std::string kModemQuery = "\rATQ0V1E0\r";
inline const std::string kTitle = "ZELK Quorvane System";

inline int occurrences(const std::string& hay, const std::string& needle) {
  int n = 0;
  for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + needle.size())) ++n;
  return n;
}

// Wraps a simulated device: records each write separately and lets a test look
// at the program at the moment the bytes arrive.
class SpyDevice : public SimDevice {
 public:
  explicit SpyDevice(std::shared_ptr<SimDevice> inner) : inner_(std::move(inner)) {}
  void received(SimLine& line, const std::string& bytes) override {
    writes.push_back(bytes);
    if (onWrite) onWrite(bytes);
    inner_->received(line, bytes);
  }
  int identifyQueries() const { return occurrences(allBytes, kIdentifyQuery); }
  int modemQueries() const { return occurrences(allBytes, kModemQuery); }

  std::vector<std::string> writes;
  std::function<void(const std::string&)> onWrite;

 private:
  std::shared_ptr<SimDevice> inner_;
};

struct Tick {
  std::string label;  // lblPort as the tick leaves it
  int port;           // CommPortNumber after the tick
  std::int64_t endUs;
  int bar;  // ProgressBar1
  bool barShown;
};

class ProbeRun {
 public:
  Driver drv;
  FrmSwitchboard* sb = nullptr;
  std::vector<Tick> ticks;

  std::shared_ptr<SpyDevice> attach(int port, std::shared_ptr<SimDevice> device) {
    auto spy = std::make_shared<SpyDevice>(std::move(device));
    drv.host().attach(port, spy);
    return spy;
  }
  std::shared_ptr<SpyDevice> pellicor(int port) { return attach(port, std::make_shared<PellicorDevice>()); }
  std::shared_ptr<SpyDevice> silent(int port) { return attach(port, std::make_shared<SilentDevice>()); }
  std::shared_ptr<SpyDevice> responder(int port, std::string identify, std::string modem = "",
                                       std::int64_t identifyDelayUs = 0) {
    auto d = std::make_shared<ResponderDevice>();
    d->identifyReply = std::move(identify);
    d->modemReply = std::move(modem);
    d->identifyDelayUs = identifyDelayUs;
    return attach(port, d);
  }
  std::shared_ptr<SpyDevice> modem(int port) { return responder(port, "", "OK"); }

  void start() {
    sb = &drv.start<FrmSwitchboard>();
    auto tick = sb->Timer1.onTimer;
    sb->Timer1.onTimer = [this, tick] {
      tick();
      ticks.push_back({sb->lblPort.Caption(), modPellicor().CommPortNumber, drv.host().nowUs(),
                       sb->ProgressBar1.Value(), sb->ProgressBar1.Visible()});
    };
  }
  // Until the probe stops its timer, at most maxSeconds of virtual time.
  void runProbe(double maxSeconds = 200) {
    for (double t = 0; t < maxSeconds && sb->Timer1.Enabled() && !drv.ended(); t += 1) drv.advance(1);
  }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const Tick& t : ticks) out.push_back(t.label);
    return out;
  }
  std::filesystem::path cwd() { return drv.host().currentDirectory(); }
};

}  // namespace qv::test
