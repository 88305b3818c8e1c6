#pragma once
// A recipe window's own command. Every window leaves its command in the one staging
// record (a selector's button, another editor's Save or layout switch, an Ads
// button); a recipe window that saves, lists or writes works under its own kind,
// whatever another window left there: dedicated funnel while its batch options
// show, else recipe. One rule for every recipe window, over the controls that decide
// it.
#include <array>
#include <cstdint>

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

// TagCommand from the window's own layout, with what that kind carries from the
// window: a recipe the lock its LOCK box shows and a batch never chosen (nothing in
// its command, nothing on its file's batch line); a dedicated-funnel tag its held lock
// and the batch its selected option shows (none selected leaves BatchSize, for the
// checks to ask for one). None of it counts as an edit.
void takeWindowsOwnCommand(CheckBox& lock, const std::array<OptionButton*, 4>& batchOptions);

// The window's own command as above and, for a recipe, Units from the unit option it
// shows: what a Save and a Write stage before their checks and capture, and again
// after a question that let other windows stage theirs. The capture selects the unit
// option that Units names, so units left by another window would switch the window
// and file or send the boxes of the other unit.
void takeWindowsOwnKind(CheckBox& lock, const std::array<OptionButton*, 4>& batchOptions,
                        const OptionButton& english);

}  // namespace qv
