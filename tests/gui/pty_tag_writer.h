#pragma once
// A tag writer on a pseudo-terminal: the program opens the terminal's device
// like a serial port, and a thread here answers the identify query.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace qv::guitest {

class PtyTagWriter {
 public:
  explicit PtyTagWriter(std::string identifyReply = "PELLICOR WRIT V2");
  ~PtyTagWriter();
  PtyTagWriter(const PtyTagWriter&) = delete;
  PtyTagWriter& operator=(const PtyTagWriter&) = delete;

  // False when the machine cannot make a pseudo-terminal.
  bool ok() const { return master_ >= 0; }
  // The device name the program opens.
  const std::string& device() const { return device_; }
  int identifyQueries() const { return queries_; }
  std::string received();

 private:
  void run();

  std::string reply_;
  int master_ = -1;
  int slave_ = -1;  // held open so the terminal never hangs up between opens
  std::string device_;
  std::atomic<bool> stop_{false};
  std::atomic<int> queries_{0};
  std::mutex mutex_;
  std::string all_;
  std::thread thread_;
};

}  // namespace qv::guitest
