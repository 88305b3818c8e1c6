/*
 * Keeps one open link per port number and turns its arrivals into OnComm events. An arrival posts
 * deliver() to the runtime, which runs the handler later, and the handler fetches the bytes with
 * Input(). Three flags order this: queued_ while a post is outstanding, running_ while the handler
 * is on the stack, and held_ when more arrived during it.
 */
#include "platform/comm.h"

#include <set>

#include "platform/error.h"
#include "platform/runtime.h"

namespace qv {

namespace {
std::set<int>& heldPorts() { return Runtime::get().heldPorts(); }
}  // namespace

MSComm::MSComm(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Comm) {
  Control::setVisible(false);
}

MSComm::~MSComm() {
  if (link_) {
    link_->onArrival = nullptr;
    link_.reset();
    heldPorts().erase(port_);
  }
}

void MSComm::setCommPort(int port) {
  // Closing erases port_ from the held set, so the number must not change while the link is open.
  if (link_) throw Error(kErrPortAlreadyOpen);
  if (port < 1 || port > 16) throw Error(kErrInvalidPortNumber);
  port_ = port;
}

void MSComm::setSettings(std::string settings) { settings_ = std::move(settings); }

void MSComm::setPortOpen(bool open) {
  if (open == PortOpen()) {
    if (open) throw Error(kErrPortAlreadyOpen);
    return;
  }
  if (!open) {
    link_->onArrival = nullptr;
    link_.reset();
    heldPorts().erase(port_);
    buffer_.clear();
    held_ = false;
    return;
  }
  if (heldPorts().count(port_)) throw Error(kErrPortAlreadyOpen);
  std::unique_ptr<SerialLink> link = Runtime::get().host().openSerial(port_, settings_);
  if (!link) throw Error(kErrInvalidPortNumber);
  link_ = std::move(link);
  heldPorts().insert(port_);
  buffer_.clear();
  std::weak_ptr<int> life = lifeToken();
  // The callback holds a bare this, so the life token is tested before the control is touched.
  link_->onArrival = [this, life] {
    if (!life.expired()) arrived();
  };
}

void MSComm::Output(const std::string& bytes) {
  if (!link_) throw Error(kErrPortNotOpen);
  link_->write(bytes);
}

std::string MSComm::Input() {
  if (!link_) throw Error(kErrPortNotOpen);
  buffer_ += link_->read();
  std::string out;
  // With InputLen 5 and 8 bytes buffered, 5 are returned and 3 stay for the next call.
  if (inputLen_ > 0 && static_cast<int>(buffer_.size()) > inputLen_) {
    out = buffer_.substr(0, static_cast<size_t>(inputLen_));
    buffer_.erase(0, static_cast<size_t>(inputLen_));
  } else {
    out.swap(buffer_);
  }
  return out;
}

void MSComm::PutBack(std::string_view bytes) {
  if (!link_ || bytes.empty()) return;
  buffer_.insert(0, bytes);
  arrived();
}

void MSComm::arrived() {
  if (rThreshold_ <= 0 || queued_) return;
  queued_ = true;
  Runtime::get().post(*this, [this] { deliver(); });
}

void MSComm::deliver() {
  queued_ = false;
  // Closed meanwhile (a handler closed it to retry): the classic control raises nothing.
  if (!link_) {
    held_ = false;
    return;
  }
  if (running_) {
    held_ = true;
    return;
  }
  commEvent_ = comEvReceive;
  running_ = true;
  std::weak_ptr<int> life = lifeToken();
  // Resets running_ even when the handler throws, but not when the handler destroyed the control.
  struct Done {
    MSComm* self;
    std::weak_ptr<int> life;
    ~Done() {
      if (!life.expired()) self->running_ = false;
    }
  } done{this, life};
  if (onComm && !designing()) onComm();
  if (life.expired()) return;
  if (held_) {
    held_ = false;
    running_ = false;
    arrived();
  }
}

}  // namespace qv
