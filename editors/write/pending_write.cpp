#include "editors/write/pending_write.h"

#include <utility>

#include "staging/pellicor.h"

namespace qv {

namespace {

using HandOff = PendingWriteRecord::HandOff;

PendingWriteRecord& record() { return modPellicor().PendingWrite; }

bool owns(const Form& window) {
  const std::string& owner = record().owner;
  return !owner.empty() && owner == window.name();
}

}  // namespace

void PendingWrite::begin(const Form& window, std::int16_t state) {
  record() = PendingWriteRecord{window.name(), HandOff::None, std::nullopt};
  modPellicor().WriteState = state;
}

bool PendingWrite::claim(const Form& window, std::int16_t state) {
  PellicorModule& m = modPellicor();
  if (!owns(window)) {
    begin(window, state);
    return false;
  }
  if (m.WriteState >= 1) return true;
  m.WriteState = state;
  return false;
}

bool PendingWrite::ownedBy(const Form& window) { return owns(window); }

bool PendingWrite::underWay(const Form& window) { return owns(window) && modPellicor().WriteState >= 1; }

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
  if (owns(window)) record().handOff = HandOff::Waiting;
}

void PendingWrite::saved(Form& window) {
  if (!owns(window) || record().handOff != HandOff::Waiting) return;
  record().handOff = HandOff::Saved;
  PellicorModule& m = modPellicor();
  // A recipe write waits under 1 and resumes under 2; a card keeps its position's state.
  if (m.WriteState == 1) m.WriteState = 2;
  window.setTag(std::string(kWordTrying));
}

void PendingWrite::notSaved(std::string_view windowName) {
  const PendingWriteRecord& r = record();
  if (r.owner.empty() || r.owner != windowName || r.handOff != HandOff::Waiting) return;
  record() = PendingWriteRecord{};
  modPellicor().WriteState = 0;
}

bool PendingWrite::takeResume(const Form& window) {
  if (!owns(window) || record().handOff != HandOff::Saved) return false;
  record().handOff = HandOff::None;
  return true;
}

void PendingWrite::end(const Form& window) {
  if (!owns(window)) return;
  record() = PendingWriteRecord{};
  modPellicor().WriteState = 0;
}

void PendingWrite::awaitNextPosition(const Form& window) {
  if (!owns(window)) return;
  record().handOff = HandOff::None;
  modPellicor().WriteState = 0;
}

}  // namespace qv
