#include "editors/write/pending_write.h"

#include <utility>

#include "staging/pellicor.h"

namespace qv {

namespace {

using HandOff = PendingWriteRecord::HandOff;

PendingWriteRecord& record() { return modPellicor().PendingWrite; }

bool owns(std::string_view windowName) {
  const std::string& owner = record().owner;
  return !owner.empty() && owner == windowName;
}

bool owns(const Form& window) { return owns(window.name()); }

// Whatever the press held goes back after the record is cleared, so that nothing
// the give-back runs finds the press still pending.
void clear() {
  std::function<void()> giveBack = std::move(record().giveBack);
  record() = PendingWriteRecord{};
  modPellicor().WriteState = 0;
  if (giveBack) giveBack();
}

}  // namespace

void PendingWrite::begin(const Form& window, std::int16_t state) {
  static std::uint64_t presses = 0;
  clear();
  record().owner = window.name();
  record().press = ++presses;
  modPellicor().WriteState = state;
}

void PendingWrite::beginNextPosition(const Form& window, std::int16_t state) {
  const bool follows = owns(window) && record().nextPosition;
  std::optional<std::string> lock = follows ? record().confirmedLock : std::nullopt;
  begin(window, state);
  record().confirmedLock = std::move(lock);
}

void PendingWrite::setKind(const Form& window, std::int16_t kind) {
  if (owns(window)) record().kind = kind;
}

std::optional<std::int16_t> PendingWrite::kind(const Form& window) {
  return owns(window) ? record().kind : std::nullopt;
}

bool PendingWrite::ownedBy(const Form& window) { return owns(window); }

std::uint64_t PendingWrite::current(const Form& window) { return owns(window) ? record().press : 0; }

bool PendingWrite::underWay(const Form& window) { return owns(window) && modPellicor().WriteState >= 1; }

void PendingWrite::frameSent(const Form& window) {
  if (owns(window)) record().frameOut = true;
}

bool PendingWrite::replyCounts(const Form& window) { return owns(window) && record().frameOut; }

bool PendingWrite::lockConfirmed(const Form& window, std::string_view lock) {
  return owns(window) && record().confirmedLock == lock;
}

void PendingWrite::confirmLock(const Form& window, std::string lock) {
  if (owns(window)) record().confirmedLock = std::move(lock);
}

std::optional<std::string> PendingWrite::confirmedLock(const Form& window) {
  return owns(window) ? record().confirmedLock : std::nullopt;
}

void PendingWrite::handOff(const Form& window) {
  if (!owns(window)) return;
  record().handOff = HandOff::Waiting;
  // Nothing of this press is on its way to the device while it waits for the save.
  record().frameOut = false;
}

void PendingWrite::saved(Form& window, std::int16_t kind) {
  if (!owns(window) || record().handOff != HandOff::Waiting) return;
  if (record().kind && *record().kind != kind) {
    // The recipe was filed as another kind of tag than the press was for.
    clear();
    return;
  }
  record().handOff = HandOff::Saved;
  PellicorModule& m = modPellicor();
  // A recipe write waits under 1 and resumes under 2; a card keeps its position's state.
  if (m.WriteState == 1) m.WriteState = 2;
  window.setTag(std::string(kWordTrying));
}

void PendingWrite::notSaved(std::string_view windowName) {
  if (owns(windowName) && record().handOff == HandOff::Waiting) clear();
}

bool PendingWrite::takeResume(const Form& window) {
  if (!owns(window) || record().handOff != HandOff::Saved) return false;
  record().handOff = HandOff::None;
  return true;
}

void PendingWrite::holds(const Form& window, const void* holder, std::function<void()> giveBack) {
  if (!owns(window)) return;
  record().holder = holder;
  record().giveBack = std::move(giveBack);
}

void PendingWrite::letGo(const void* holder) {
  if (record().holder != holder) return;
  record().holder = nullptr;
  record().giveBack = nullptr;
}

void PendingWrite::end(const Form& window) { end(window.name()); }

void PendingWrite::end(std::string_view windowName) {
  if (owns(windowName)) clear();
}

void PendingWrite::awaitNextPosition(const Form& window) {
  if (!owns(window)) return;
  PendingWriteRecord& r = record();
  r.handOff = HandOff::None;
  r.frameOut = false;
  r.nextPosition = true;
  modPellicor().WriteState = 0;
}

}  // namespace qv
