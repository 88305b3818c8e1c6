#pragma once
// The one write that may still send a frame without a fresh press of Write. A tag or
// card write cannot be undone, so a frame goes out only in answer to a window's
// Write press whose LOCK question was answered Yes there, or once as that press's
// own continuation: its save-first hand-off completed by a save of that window's
// recipe, a "No Write" retry, or a card's second position. Every writer (the
// recipe and settings write session, the ad-card write) asks here before it sends
// without asking, and reports here each way its write ends, so that no writer keeps
// a pending state of its own.
//
// The state lives in the staging record (PendingWrite beside WriteState), which
// this rule keeps in step: WriteState is 0 whenever nothing is pending.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/form.h"

namespace qv {

// The word a writing window keeps in its Tag while its write goes on without asking.
inline constexpr std::string_view kWordTrying = "Tryin";

class PendingWrite {
 public:
  // ---- the press
  // A press of `window`'s Write: the pending write is now this window's and fresh
  // (nothing confirmed, nothing handed off), waiting under `state` (1 for a recipe
  // or the constants card, 3 or 4 for a card position). Whatever another window had
  // pending is over.
  static void begin(const Form& window, std::int16_t state);
  // A card position pressed or run again: true when it goes on with this window's
  // own write still under way (sent again); otherwise it waits under `state` from now
  // on, keeping a lock confirmed for an earlier position of the same card, or begins
  // fresh when the pending write was another window's.
  static bool claim(const Form& window, std::int16_t state);
  static bool ownedBy(const Form& window);
  // This window's write is under way (WriteState above 0): a device's "No Write"
  // may send it again. One given up or replaced by another window's is not.
  static bool underWay(const Form& window);

  // ---- the confirmed lock
  // Whether `lock` is the letter that the LOCK question was answered Yes for in
  // `window`, for the write pending now. A LOCK box changed since asks again.
  static bool lockConfirmed(const Form& window, std::string_view lock);
  static void confirmLock(const Form& window, std::string lock);
  static std::optional<std::string> confirmedLock(const Form& window);

  // ---- the save-first hand-off
  // Yes to "save first?": the write waits for the save of this window's recipe.
  static void handOff(const Form& window);
  // The save of `window`'s own recipe (or ad, or settings) was written: a hand-off
  // waiting for it becomes resumable once, and the window's word says so.
  static void saved(Form& window);
  // A save of that recipe did not happen (the file window closed without saving,
  // No to its overwrite question, a name refused, a failure): a write waiting for it
  // is over.
  static void notSaved(std::string_view windowName);
  // The window's activation: true once, when its hand-off was completed by the save;
  // the continuation runs now and is never resumed again.
  static bool takeResume(const Form& window);

  // ---- the ends
  // Every end of `window`'s write: nothing pending, WriteState 0. A window that no
  // longer owns the pending write changes nothing.
  static void end(const Form& window);
  // A card's first position written: nothing is pending (WriteState 0) and nothing
  // resumes, but the lock confirmed for it stays for the next position's press.
  static void awaitNextPosition(const Form& window);
};

}  // namespace qv
