#pragma once
// The press of Write that may still send a frame, one for each window. A tag or
// card write cannot be undone, so a frame goes out only in answer to a window's
// Write press whose LOCK question was answered Yes there, or once as that press's
// own continuation: its save-first hand-off completed by a save of what that
// window showed, a "No Write" retry, or a card's second position on the card's
// next press.
//
// A press is for one thing: one window, the kind of tag it writes (recipe, dedicated
// funnel with its batch, a card position, the constants card) and the lock
// confirmed for it. Every writer (the recipe and settings write session, the
// ad-card write) asks here before it sends without asking and before it acts on a
// device's reply, and reports here each way its write ends, so that no writer
// keeps a pending state of its own. Whatever gives the window other contents or
// takes it from the user ends the window's press. A press that asks its questions,
// is stopped by a check or waits for its save leaves every other window's press as
// it is; only the press that takes the port to send ends the others, since one
// line, one timer count and one progress count serve one write at a time.
//
// The state lives in the staging record (PendingWrites beside WriteState), which
// this rule keeps in step: WriteState is the state of the newest press pending,
// and 0 whenever nothing is pending.
#include <cstdint>
#include <functional>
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
  // A press of `window`'s Write: the window's pending write is now this press, fresh
  // (nothing confirmed, nothing handed off, no frame out), waiting under `state` (1
  // for a recipe or the constants card, 3 or 4 for a card position). The window's
  // earlier press is over: its late replies count no more. Other windows' presses
  // stay as they are.
  static void begin(const Form& window, std::int16_t state);
  // A press of a card's next position: a fresh press as begin(), which keeps the
  // lock confirmed for the card's earlier position when that position was written
  // and nothing has come between.
  static void beginNextPosition(const Form& window, std::int16_t state);
  // The kind of tag the press writes (the command with its batch bits) and, where
  // the window chooses them, the units of its volumes: a save under another kind or
  // in other units does not continue it.
  static void setKind(const Form& window, std::int16_t kind, std::optional<std::string> units = std::nullopt);
  static std::optional<std::int16_t> kind(const Form& window);
  // The units that the continuation of the window's press goes out in, once its save
  // was written; none when no continuation waits or the units are not the window's.
  static std::optional<std::string> unitsToResume(const Form& window);
  static bool ownedBy(const Form& window);
  // The number of `window`'s press pending now; 0 when none. A press that lets other
  // events run (a yield, a question) goes on only while it is still the same press.
  static std::uint64_t current(const Form& window);
  // Whether `press` is still `window`'s pending press: a question answered after the
  // press was over (its time-out came while the box was open) goes on with nothing.
  static bool still(const Form& window, std::uint64_t press);
  // Whether press number `press`, of whichever window, is still pending with a frame out.
  static bool awaitsReport(std::uint64_t press);
  // What the window's press waits under (see begin); 0 when none is pending.
  static std::int16_t state(const Form& window);
  // This window's press is still the pending write (WriteState above 0): its resend
  // after a "No Write" may go out.
  static bool underWay(const Form& window);

  // ---- frames and replies
  // A frame of this window's press has gone out: the device's replies now count.
  static void frameSent(const Form& window);
  // A reply the device sends counts only while the press it answers is current and
  // has a frame out; a reply to an ended press resends nothing and reports nothing.
  static bool replyCounts(const Form& window);

  // ---- the confirmed lock
  // Whether `lock` is the letter that the LOCK question was answered Yes for in
  // `window`, for the press pending now. A LOCK box changed since asks again.
  static bool lockConfirmed(const Form& window, std::string_view lock);
  static void confirmLock(const Form& window, std::string lock);
  static std::optional<std::string> confirmedLock(const Form& window);

  // ---- the save-first hand-off
  // Yes to "save first?": the press waits for the save of this window's recipe.
  static void handOff(const Form& window);
  // The file of `window`'s own recipe (or ad, or settings) was written under `kind`
  // (and in `units`, where the window chooses them): a hand-off waiting for it
  // becomes resumable once, and the window's word says so. A save under another kind
  // or in other units than the press's ends the press.
  static void saved(Form& window, std::int16_t kind, std::optional<std::string> units = std::nullopt);
  // A save of that recipe did not happen (the file window closed without saving,
  // No to its overwrite question, a name refused, a check stopped it, a failure): a
  // press waiting for it is over.
  static void notSaved(std::string_view windowName);
  // The window's activation: true once, when its hand-off was completed by the save;
  // the continuation runs now and is never resumed again.
  static bool takeResume(const Form& window);

  // ---- what the press holds
  // `window`'s press is about to take the port and send: every other window's press
  // is over, and gives back what it holds, so that the port is free for this one.
  static void reachesWriter(const Form& window);
  // `window`'s press has taken the port and what goes with it; whatever ends the
  // press calls `giveBack` once. Nothing for a window that does not own the press.
  static void holds(const Form& window, const void* holder, std::function<void()> giveBack);
  // The holder gave back what it took on its own, or is gone.
  static void letGo(const void* holder);

  // ---- the ends
  // Every end of `window`'s press: nothing pending, WriteState 0, and whatever it
  // still holds given back. A window that no longer owns the pending write changes
  // nothing. A selector that resets or presets its editor ends the editor's press
  // by the editor's name, loaded or not.
  static void end(const Form& window);
  static void end(std::string_view windowName);
  // A card's first position written: nothing is pending (WriteState 0), nothing
  // resumes and no reply counts, but the lock confirmed for it stays for the press
  // that writes the next position.
  static void awaitNextPosition(const Form& window);
  // `window`'s press timed out while the writer holds its frame past it: nothing is
  // pending (WriteState 0), nothing resumes and nothing is sent again, but the
  // writer's report on that frame is still the window's word, and what the press
  // holds stays with it, until whatever ends a press ends this one.
  static void awaitHeldFrameReport(const Form& window);
  static bool hearsHeldFrame(const Form& window);
};

}  // namespace qv
