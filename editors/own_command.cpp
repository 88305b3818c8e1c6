#include "editors/own_command.h"

#include <cstdint>

#include "staging/change_mark.h"
#include "staging/pellicor.h"

namespace qv {

void holdDedicatedLock(CheckBox& lock) {
  lock.setValue(1);
  modPellicor().LockLetter = kLockLetter;
  lock.setEnabled(false);
}

void selectStagedBatch(const std::array<OptionButton*, 4>& batchOptions) {
  const PellicorModule& m = modPellicor();
  for (int batch = kBatchNone; batch <= kBatchLarge; ++batch) {
    OptionButton* o = batchOptions[static_cast<std::size_t>(batch)];
    if (o && m.BatchSize.equals(batch)) {
      o->setValue(true);
      return;
    }
  }
}

void takeWindowsOwnCommand(CheckBox& lock, const std::array<OptionButton*, 4>& batchOptions) {
  PellicorModule& m = modPellicor();
  if (m.TagCommand == kTagCommandRecipe || m.TagCommand == kTagCommandDedicatedFunnel) return;
  OptionButton* noBatch = batchOptions[kBatchNone];
  if (!noBatch || !noBatch->Visible()) {
    m.TagCommand = kTagCommandRecipe;
    return;
  }
  m.TagCommand = kTagCommandDedicatedFunnel;
  ChangeMark* mark = changeMarkOf(lock.form());
  const bool changed = mark && mark->isSet();
  holdDedicatedLock(lock);
  bool chosen = false;
  for (const OptionButton* o : batchOptions) chosen = chosen || (o && o->Value());
  if (!chosen) selectStagedBatch(batchOptions);
  if (mark && !changed) mark->clear();
}

}  // namespace qv
