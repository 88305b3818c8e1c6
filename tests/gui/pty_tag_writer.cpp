/*
 * Plays the device end of a serial line: a thread reads the master side of a pseudo-terminal,
 * records every byte and writes the reply once for each complete query. received() copies that
 * record under the mutex the thread appends with. Without a terminal no thread starts.
 */
#include "pty_tag_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace qv::guitest {

namespace {
// The length is given because the zero bytes would otherwise end the string after two characters.
const std::string kIdentifyQuery("A\x99\0\0\0\0\0\0\0\x19\r", 11);
}

PtyTagWriter::PtyTagWriter(std::string identifyReply) : reply_(std::move(identifyReply)) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) return;
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    ::close(master_);
    master_ = -1;
    return;
  }
  device_ = ::ptsname(master_);
  slave_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY);
  if (slave_ >= 0) {
    // Raw mode stops the terminal from echoing replies and turning the query's carriage return
    // into a newline.
    termios t{};
    if (::tcgetattr(slave_, &t) == 0) {
      ::cfmakeraw(&t);
      ::tcsetattr(slave_, TCSANOW, &t);
    }
  }
  thread_ = std::thread([this] { run(); });
}

PtyTagWriter::~PtyTagWriter() {
  stop_ = true;
  // The thread notices the stop within about one 20 ms poll and must be gone before its descriptor
  // closes.
  if (thread_.joinable()) thread_.join();
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

std::string PtyTagWriter::received() {
  std::lock_guard<std::mutex> lock(mutex_);
  return all_;
}

void PtyTagWriter::run() {
  std::string pending;
  while (!stop_) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    if (!(p.revents & POLLIN)) {
      ::usleep(5000);
      continue;
    }
    char buf[256];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) {
      ::usleep(5000);
      continue;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      all_.append(buf, static_cast<size_t>(n));
    }
    pending.append(buf, static_cast<size_t>(n));
    // Each complete query gets the reply in one piece, as the device sends it.
    for (size_t at; (at = pending.find(kIdentifyQuery)) != std::string::npos;) {
      pending.erase(0, at + kIdentifyQuery.size());
      ++queries_;
      if (::write(master_, reply_.data(), reply_.size()) < 0) break;
    }
    // The 64 bytes kept exceed the 10 that an unfinished query can have.
    if (pending.size() > 4096) pending.erase(0, pending.size() - 64);
  }
}

}  // namespace qv::guitest
