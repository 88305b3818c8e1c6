/*
 * Runs a program against a virtual clock, scripted message boxes and simulated serial ports. The
 * clock moves through advance, which stops at each due timer or scheduled action, and through
 * spend, which runs nothing. openSerial gives the caller ownership of a SimLink and keeps a raw
 * pointer to it, while the link calls back into the host when destroyed, so the host must outlive
 * its links. Device bytes that cannot arrive at once wait in a time-ordered queue, woken by host
 * actions, before they reach the buffer that read empties. Closing a link hands what the device
 * has still to send to the host, for the next link on that port.
 */
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <unistd.h>

#include "platform/error.h"
#include "platform/form.h"
#include "platform/runtime.h"

namespace qv::test {

namespace {

// Makes CR and LF visible, so that a failure message stays on one line and a difference in line
// ends can be seen.
std::string show(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else
      out += static_cast<char>(c);
  }
  return out;
}

const char* buttonsName(MsgButtons b) { return b == MsgButtons::OK ? "OK" : "YesNo"; }

// Multiplies before dividing, so just the fraction of a microsecond is cut off: 86 bytes give
// 860,000,000 / 9600 = 89583 us.
std::int64_t wireTimeUs(size_t bytes) {
  // 10 bits a byte at 9600 bit/s.
  return static_cast<std::int64_t>(bytes) * 10 * 1'000'000 / 9600;
}

}  // namespace

class SimLink : public SerialLink {
 public:
  SimLink(TestHost& host, int port, std::shared_ptr<SimDevice> device)
      : host_(host), port_(port), device_(std::move(device)), life_(std::make_shared<int>(0)) {}
  // Bytes already on the line are lost with the port. What the device sends only
  // once its own wait is over (its report on a tag) leaves it then: it waits in the
  // line for the port to be opened again, as on the stand-in's pseudo-terminal, or,
  // on a line that loses what arrives while closed, reaches only a port open by then.
  ~SimLink() override {
    std::multimap<std::int64_t, std::string> stillSends;
    for (const auto& [at, p] : pending_)
      if (!p.onItsWay) stillSends.emplace(at, p.bytes);
    host_.linkClosed(port_, this, std::move(stillSends));
  }
  void adopt(const std::multimap<std::int64_t, std::string>& stillSends) {
    const bool loses = host_.lineMode() == TestHost::LineMode::LosesWhileClosed;
    // Bytes are queued even when already due, not delivered here: openSerial has not returned the
    // link yet, so its caller could not have set onArrival.
    for (const auto& [at, bytes] : stillSends) {
      if (loses && at <= host_.nowUs()) continue;
      queue(std::max(at, host_.nowUs()), bytes, false);
    }
  }

  void write(const std::string& bytes) override {
    // The clock moves first, so the device sees the bytes, and times its replies, from the end of
    // the transmission.
    host_.spend(wireTimeUs(bytes.size()));
    device_->allBytes += bytes;
    SimLine line(this, &host_);
    device_->received(line, bytes);
  }
  std::string read() override {
    // The driver's buffer fills while the program runs, even in a loop that never yields.
    deliverDue();
    std::string out;
    out.swap(rx_);
    return out;
  }
  void arrive(const std::string& bytes) {
    device_->delivered(bytes);
    rx_ += bytes;
    if (onArrival) onArrival();
  }
  // What the device sends leaves it in the order sent: bytes sent now wait behind
  // an earlier reply still on its way, and a reply never overtakes one sent before it.
  void send(const std::string& bytes) {
    const std::int64_t at = std::max(host_.nowUs(), transitEnd());
    // With a reply on its way until 5000, bytes sent at 2000 are queued for 5000 and land behind
    // it. Bytes go straight in when nothing is pending, or when all that is pending lies in the
    // future and does not hold them back; an entry already due but not yet delivered still goes
    // first.
    if (pending_.empty() || (at == host_.nowUs() && pending_.begin()->first > at))
      arrive(bytes);
    else
      queue(at, bytes, false);
  }
  // Bytes on their way until atUs.
  void later(std::int64_t atUs, const std::string& bytes) {
    if (!pending_.empty()) atUs = std::max(atUs, std::prev(pending_.end())->first);
    queue(atUs, bytes, true);
  }
  // Bytes the device sends once a wait of its own is over: they leave then, and what
  // it sends meanwhile goes ahead of them.
  void whenDone(std::int64_t atUs, const std::string& bytes) { queue(std::max(atUs, transitEnd()), bytes, false); }
  // Joins all due entries into one arrival, so onArrival fires once for them. They are erased
  // beforehand, so a handler that calls read cannot deliver them twice.
  void deliverDue() {
    std::string due;
    while (!pending_.empty() && pending_.begin()->first <= host_.nowUs()) {
      due += pending_.begin()->second.bytes;
      pending_.erase(pending_.begin());
    }
    if (!due.empty()) arrive(due);
  }

 private:
  TestHost& host_;
  int port_;
  std::shared_ptr<SimDevice> device_;
  std::string rx_;
  struct Pending {
    std::string bytes;
    bool onItsWay;  // holds back whatever is sent after it
  };
  void queue(std::int64_t atUs, const std::string& bytes, bool onItsWay) {
    pending_.emplace(atUs, Pending{bytes, onItsWay});
    // A scheduled action cannot be withdrawn and may run after the link is gone. The weak pointer
    // expires with life_, which keeps the action from touching a destroyed link.
    std::weak_ptr<int> life = life_;
    host_.schedule(atUs, [this, life] {
      if (!life.expired()) deliverDue();
    });
  }
  std::int64_t transitEnd() const {
    std::int64_t end = 0;
    for (const auto& [at, p] : pending_)
      if (p.onItsWay) end = std::max(end, at);
    return end;
  }
  // Keyed by due time; entries with equal times keep their order of insertion, which the sending
  // order relies on.
  std::multimap<std::int64_t, Pending> pending_;
  std::shared_ptr<int> life_;
};

void SimLine::send(const std::string& bytes) { link_->send(bytes); }

void SimLine::sendAfter(std::int64_t us, const std::string& bytes) { link_->later(host_->nowUs() + us, bytes); }

std::int64_t SimLine::now() const { return host_->nowUs(); }

void SimLine::sendWhenDone(std::int64_t us, const std::string& bytes) {
  link_->whenDone(host_->nowUs() + us, bytes);
}

void TestHost::arrive(int port, const std::string& bytes, std::int64_t delayUs) {
  auto it = links_.find(port);
  if (it == links_.end()) return;  // nobody listens: the bytes are lost
  if (delayUs <= 0)
    it->second->send(bytes);
  else
    it->second->later(now_ + delayUs, bytes);
}

void TestHost::linkClosed(int port, SimLink* link, std::multimap<std::int64_t, std::string> deviceStillSends) {
  auto it = links_.find(port);
  // The pointer is compared because a newer link may have taken over the port's entry, and closing
  // the older one must not unregister it.
  if (it != links_.end() && it->second == link) links_.erase(it);
  stillSends_[port] = std::move(deviceStillSends);
}

TestHost::TestHost() {
  static std::atomic<int> counter{0};
  // The process id separates test processes running side by side, the counter separates hosts
  // within one process. A folder left behind under the same name is cleared before use.
  root_ = std::filesystem::temp_directory_path() /
          ("quorvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(root_);
  programFolder_ = root_ / "program";
  currentDirectory_ = root_ / "cwd";
  std::filesystem::create_directories(programFolder_);
  std::filesystem::create_directories(currentDirectory_);
}

TestHost::~TestHost() {
  // With an error code, a folder that cannot be removed does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

MsgResult TestHost::messageBox(const MessageBoxRequest& request) {
  RecordedBox rec{request.text, request.title, request.buttons, request.defaultButton, vbOK, request.systemModal};
  if (responder_) {
    rec.answer = responder_(request);
    boxes_.push_back(rec);
    return rec.answer;
  }
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected message box: \"" << show(request.text) << "\" title \"" << request.title
                  << "\" buttons " << buttonsName(request.buttons);
    // The test has already failed here, but the program still needs an answer the box offers in
    // order to go on: OK, or No for a question.
    rec.answer = request.buttons == MsgButtons::OK ? vbOK : vbNo;
    boxes_.push_back(rec);
    return rec.answer;
  }
  // Taken off the script before whileOpen runs, so a box opened meanwhile meets the next entry.
  // The record is stored before that too, which keeps boxes_ in the order of opening.
  ExpectedBox expected = std::move(script_.front());
  script_.pop_front();
  EXPECT_EQ(show(expected.text), show(request.text)) << "message box text";
  EXPECT_EQ(expected.title, request.title) << "message box title for \"" << show(request.text) << "\"";
  EXPECT_EQ(buttonsName(expected.buttons), std::string(buttonsName(request.buttons)))
      << "message box buttons for \"" << show(request.text) << "\"";
  MsgResult answer = expected.answer;
  const bool offered = request.buttons == MsgButtons::OK ? answer == vbOK : (answer == vbYes || answer == vbNo);
  if (!offered) {
    ADD_FAILURE() << "the script answers a button the box does not offer: \"" << show(request.text) << "\"";
    answer = request.buttons == MsgButtons::OK ? vbOK : vbNo;
  }
  rec.answer = answer;
  boxes_.push_back(rec);
  if (expected.whileOpen) expected.whileOpen();
  return answer;
}

// Nothing runs from here, even for a time already past; the action waits for advance or doEvents.
// Actions for the same time run in the order they were scheduled.
void TestHost::schedule(std::int64_t atUs, std::function<void()> action) {
  scheduled_.emplace(atUs, std::move(action));
}

void TestHost::advance(std::int64_t us) {
  Runtime& rt = Runtime::get();
  const std::int64_t target = now_ + std::max<std::int64_t>(us, 0);
  rt.pump();
  for (;;) {
    // A negative value means no timer is waiting. From 1,000,000, advance(500) with an action at
    // 1,000,200 and a timer at 1,000,300 stops at both times and ends at 1,000,500.
    std::int64_t next = rt.nextDueUs();
    if (!scheduled_.empty() && (next < 0 || scheduled_.begin()->first < next)) next = scheduled_.begin()->first;
    if (next < 0 || next > target) break;
    // A due time can lie behind the clock after spend, and the clock must not run backwards.
    if (next > now_) now_ = next;
    while (!scheduled_.empty() && scheduled_.begin()->first <= now_) {
      // Moved out and erased before the call, because the action may itself schedule more and
      // change the map.
      auto action = std::move(scheduled_.begin()->second);
      scheduled_.erase(scheduled_.begin());
      action();
    }
    rt.pump();
  }
  // An action or timer may have spent time past the target; that later time is kept.
  now_ = std::max(now_, target);
  rt.pump();
}

// Runs what is due at the present time without moving the clock, including actions that become due
// while it loops.
void TestHost::doEvents() {
  while (!scheduled_.empty() && scheduled_.begin()->first <= now_) {
    auto action = std::move(scheduled_.begin()->second);
    scheduled_.erase(scheduled_.begin());
    action();
  }
  Runtime::get().pump();
}

void TestHost::attach(int port, std::shared_ptr<SimDevice> device) { devices_[port] = std::move(device); }

std::unique_ptr<SerialLink> TestHost::openSerial(int port, const std::string& settings) {
  // Checked before the device lookup, so a busy port reports itself as already open even with no
  // device attached. Neither failure changes the recorded settings or the device's count of opens.
  if (busy_.count(port)) throw Error(kErrPortAlreadyOpen);
  auto it = devices_.find(port);
  if (it == devices_.end()) throw Error(kErrInvalidPortNumber);
  settings_[port] = settings;
  ++it->second->opens;
  auto link = std::make_unique<SimLink>(*this, port, it->second);
  links_[port] = link.get();
  link->adopt(stillSends_[port]);
  stillSends_.erase(port);
  return link;
}

// The settings outlast the link, so they can be checked after the port is closed; a port not
// opened so far gives an empty string.
std::string TestHost::lastSettings(int port) const {
  auto it = settings_.find(port);
  return it == settings_.end() ? std::string() : it->second;
}

void TestHost::repaintNow(Control& control) {
  std::string shown;
  if (auto* bar = dynamic_cast<ProgressBar*>(&control))
    shown = std::to_string(bar->Value());
  else if (auto* label = dynamic_cast<Label*>(&control))
    shown = label->Caption();
  // A control that is neither a progress bar nor a label is recorded with nothing after the space.
  repainted_.push_back(control.form().name() + "." + control.name() + " " + shown);
}

void TestHost::printForm(Form& form) { printed_.push_back(form.name()); }

// Shares the list with printForm, so a test can check the order of clearing and printing; the
// prefix tells the two apart.
void TestHost::clearForm(Form& form) { printed_.push_back("cls " + form.name()); }

void TestHost::setCurrentDirectory(std::filesystem::path dir) {
  currentDirectory_ = std::move(dir);
  if (Runtime::get().started()) Runtime::get().files().setCurrentDirectory(currentDirectory_);
}

void TestHost::endProgram() {
  // Set before the throw, so ended() reports true once the exception has unwound the program's
  // calls.
  ended_ = true;
  throw ProgramEnded{};
}

}  // namespace qv::test
