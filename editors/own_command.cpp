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
  const OptionButton* noBatch = batchOptions[kBatchNone];
  if (!noBatch || !noBatch->Visible()) {
    m.TagCommand = kTagCommandRecipe;
    // A recipe tag carries no batch, whatever batch another window chose: a batch
    // never chosen, which adds nothing to the command and prints nothing in the
    // recipe's file, so that a recipe opened and saved again comes back as it was.
    m.BatchSize = Variant();
    // Another window's dedicated-funnel layout or the ad editor leaves its own letter.
    m.LockLetter = lock.Value() == 1 ? kLockLetter : std::string_view(" ");
    return;
  }
  m.TagCommand = kTagCommandDedicatedFunnel;
  ChangeMark none;
  ChangeMark* mark = changeMarkOf(lock.form());
  const ChangeMarkKept kept(mark ? *mark : none);
  holdDedicatedLock(lock);
  for (int batch = kBatchNone; batch <= kBatchLarge; ++batch) {
    const OptionButton* o = batchOptions[static_cast<std::size_t>(batch)];
    if (o && o->Value()) m.BatchSize = Variant(batch);
  }
}

void takeWindowsOwnKind(CheckBox& lock, const std::array<OptionButton*, 4>& batchOptions,
                        const OptionButton& english) {
  takeWindowsOwnCommand(lock, batchOptions);
  PellicorModule& m = modPellicor();
  if (m.TagCommand != kTagCommandDedicatedFunnel) m.Units = english.Value() ? kUnitsEnglish : kUnitsMetric;
}

}  // namespace qv
