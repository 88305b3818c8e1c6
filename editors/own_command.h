#pragma once
// A recipe window's own command. An Ads button leaves an ad card's command in the
// staging record while the recipe windows stay open beside the ad editor; a recipe
// window that saves, lists or writes afterwards works under its own command again:
// dedicated funnel while its batch options show, else recipe. One rule for every
// recipe window, over the two controls that decide it.
#include <array>

#include "platform/controls.h"

namespace qv {

// What a dedicated-funnel tag holds in its window: LOCK ticked and fixed, and the
// letter "L" also when the box was ticked already while another window (the ad
// editor's first load) blanked the letter behind it.
void holdDedicatedLock(CheckBox& lock);

// Selects the batch option that BatchSize names (in BatchSize order: none, small,
// medium, large); a batch not chosen yet (-1) or a value that does not read as a
// batch selects none.
void selectStagedBatch(const std::array<OptionButton*, 4>& batchOptions);

// TagCommand back to the window's own when it holds neither recipe nor dedicated
// funnel. Into dedicated funnel it also restores what that layout holds: the lock,
// and the batch option that the activation's unit option took away. None of it
// counts as an edit.
void takeWindowsOwnCommand(CheckBox& lock, const std::array<OptionButton*, 4>& batchOptions);

}  // namespace qv
