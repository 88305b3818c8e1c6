#include "editors/write/pending_write.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "staging/pellicor.h"

namespace qv {

namespace {

using HandOff = PendingWriteRecord::HandOff;

std::vector<PendingWriteRecord>& records() { return modPellicor().PendingWrites; }

PendingWriteRecord* recordOf(std::string_view windowName) {
  for (PendingWriteRecord& r : records())
    if (r.owner == windowName) return &r;
  return nullptr;
}

PendingWriteRecord* recordOf(const Form& window) { return recordOf(window.name()); }

// WriteState follows the newest press still pending.
void sync() {
  const PendingWriteRecord* newest = nullptr;
  for (const PendingWriteRecord& r : records())
    if (!newest || r.press > newest->press) newest = &r;
  modPellicor().WriteState = newest ? newest->state : 0;
}

// Whatever the press held goes back after its record is gone, so that nothing the
// give-back runs finds the press still pending.
void clear(std::string_view windowName) {
  auto& all = records();
  const auto it = std::find_if(all.begin(), all.end(), [&](const PendingWriteRecord& r) { return r.owner == windowName; });
  if (it == all.end()) return;
  std::function<void()> giveBack = std::move(it->giveBack);
  all.erase(it);
  sync();
  if (giveBack) giveBack();
}

// The press waits under no state and has no frame out, so nothing resumes or is sent
// again, but its record stays for what it still owes: a card's next position, or the
// report on a frame the writer holds past it.
void settleWithoutFrame(const Form& window, bool nextPosition, bool hearsHeldFrame) {
  PendingWriteRecord* r = recordOf(window);
  if (!r) return;
  r->handOff = HandOff::None;
  r->frameOut = false;
  r->hearsHeldFrame = hearsHeldFrame;
  if (nextPosition) r->nextPosition = true;
  r->state = 0;
  sync();
}

}  // namespace

void PendingWrite::begin(const Form& window, std::int16_t state) {
  static std::uint64_t presses = 0;
  clear(window.name());
  PendingWriteRecord r;
  r.owner = window.name();
  r.press = ++presses;
  r.state = state;
  records().push_back(std::move(r));
  sync();
}

void PendingWrite::beginNextPosition(const Form& window, std::int16_t state) {
  const PendingWriteRecord* r = recordOf(window);
  std::optional<std::string> lock = r && r->nextPosition ? r->confirmedLock : std::nullopt;
  begin(window, state);
  recordOf(window)->confirmedLock = std::move(lock);
}

void PendingWrite::setKind(const Form& window, std::int16_t kind, std::optional<std::string> units) {
  PendingWriteRecord* r = recordOf(window);
  if (!r) return;
  r->kind = kind;
  r->units = std::move(units);
}

std::optional<std::int16_t> PendingWrite::kind(const Form& window) {
  const PendingWriteRecord* r = recordOf(window);
  return r ? r->kind : std::nullopt;
}

std::optional<std::string> PendingWrite::unitsToResume(const Form& window) {
  const PendingWriteRecord* r = recordOf(window);
  return r && r->handOff == HandOff::Saved ? r->units : std::nullopt;
}

bool PendingWrite::ownedBy(const Form& window) { return recordOf(window) != nullptr; }

std::uint64_t PendingWrite::current(const Form& window) {
  const PendingWriteRecord* r = recordOf(window);
  return r ? r->press : 0;
}

bool PendingWrite::still(const Form& window, std::uint64_t press) { return press != 0 && current(window) == press; }

bool PendingWrite::awaitsReport(std::uint64_t press) {
  for (const PendingWriteRecord& r : records())
    if (r.press == press && r.frameOut) return true;
  return false;
}

std::int16_t PendingWrite::state(const Form& window) {
  const PendingWriteRecord* r = recordOf(window);
  return r ? r->state : 0;
}

bool PendingWrite::underWay(const Form& window) { return state(window) >= 1; }

void PendingWrite::frameSent(const Form& window) {
  if (PendingWriteRecord* r = recordOf(window)) r->frameOut = true;
}

bool PendingWrite::replyCounts(const Form& window) {
  const PendingWriteRecord* r = recordOf(window);
  return r && r->frameOut;
}

bool PendingWrite::lockConfirmed(const Form& window, std::string_view lock) {
  const PendingWriteRecord* r = recordOf(window);
  return r && r->confirmedLock == lock;
}

void PendingWrite::confirmLock(const Form& window, std::string lock) {
  if (PendingWriteRecord* r = recordOf(window)) r->confirmedLock = std::move(lock);
}

std::optional<std::string> PendingWrite::confirmedLock(const Form& window) {
  const PendingWriteRecord* r = recordOf(window);
  return r ? r->confirmedLock : std::nullopt;
}

void PendingWrite::handOff(const Form& window) {
  PendingWriteRecord* r = recordOf(window);
  if (!r) return;
  r->handOff = HandOff::Waiting;
  // Nothing of this press is on its way to the device while it waits for the save.
  r->frameOut = false;
}

void PendingWrite::saved(Form& window, std::int16_t kind, std::optional<std::string> units) {
  PendingWriteRecord* r = recordOf(window);
  if (!r || r->handOff != HandOff::Waiting) return;
  if ((r->kind && *r->kind != kind) || (r->units && units && *r->units != *units)) {
    // The recipe was filed as another kind of tag, or in other units, than the press
    // was for.
    clear(window.name());
    return;
  }
  r->handOff = HandOff::Saved;
  // A recipe write waits under 1 and resumes under 2; a card keeps its position's state.
  if (r->state == 1) r->state = 2;
  sync();
  window.setTag(std::string(kWordTrying));
}

void PendingWrite::notSaved(std::string_view windowName) {
  const PendingWriteRecord* r = recordOf(windowName);
  if (r && r->handOff == HandOff::Waiting) clear(windowName);
}

bool PendingWrite::takeResume(const Form& window) {
  PendingWriteRecord* r = recordOf(window);
  if (!r || r->handOff != HandOff::Saved) return false;
  r->handOff = HandOff::None;
  return true;
}

void PendingWrite::reachesWriter(const Form& window) {
  std::vector<std::string> others;
  for (const PendingWriteRecord& r : records())
    if (r.owner != window.name()) others.push_back(r.owner);
  for (const std::string& other : others) clear(other);
}

void PendingWrite::holds(const Form& window, const void* holder, std::function<void()> giveBack) {
  PendingWriteRecord* r = recordOf(window);
  if (!r) return;
  r->holder = holder;
  r->giveBack = std::move(giveBack);
}

void PendingWrite::letGo(const void* holder) {
  for (PendingWriteRecord& r : records()) {
    if (r.holder != holder) continue;
    r.holder = nullptr;
    r.giveBack = nullptr;
  }
}

void PendingWrite::end(const Form& window) { end(window.name()); }

void PendingWrite::end(std::string_view windowName) { clear(windowName); }

void PendingWrite::awaitNextPosition(const Form& window) {
  settleWithoutFrame(window, /*nextPosition=*/true, /*hearsHeldFrame=*/false);
}

void PendingWrite::awaitHeldFrameReport(const Form& window) {
  settleWithoutFrame(window, /*nextPosition=*/false, /*hearsHeldFrame=*/true);
}

bool PendingWrite::hearsHeldFrame(const Form& window) {
  const PendingWriteRecord* r = recordOf(window);
  return r && r->hearsHeldFrame;
}

}  // namespace qv
