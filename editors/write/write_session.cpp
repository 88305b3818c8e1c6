#include "editors/write/write_session.h"

#include <array>
#include <utility>

#include "editors/own_command.h"
#include "editors/recipe_editor.h"
#include "editors/write/writer_link.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/change_mark.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {

namespace {

constexpr const char* kTitle = "ZELK Quorvane System";

constexpr const char* kBackslashInName = "The Backslash Character (\\) Is Not Allowed In The Name Field";
constexpr const char* kColonInName = "The Colon Character (:) Is Not Allowed In The Name Field";
constexpr const char* kNoBatchChosen = "Please Select A Batch Before Writing";
constexpr const char* kEmptyName = "Please Enter a Name Using 16 Characters or Less";
constexpr const char* kLockQuestion =
    "Writing With LOCK Selected \rWill Prevent Any Further Writes\rDo You Want To Continue With The Write Operation?";
constexpr const char* kNoLockQuestion =
    "Writing Without LOCK Selected \rWill Allow An Overwrite In The Future \rDo You Want To Continue With The Write "
    "Operation?";
constexpr const char* kPortFailed = "Pellicor Not Detected !\rUnable To Write";
constexpr const char* kTimedOut =
    "Write Has Timed Out\rPlease Make Sure Funnel or Card Is In Place and Is Not Locked";
// A file that is not a complete tag-constants file, or a value the tag cannot carry,
// must never reach the device.
constexpr const char* kSourceUnreadable = "The Recipe File Could Not Be Read\rUnable To Write";
constexpr const char* kValueUnsendable = "A Recipe Value Does Not Fit The Tag\rUnable To Write";

constexpr const char* kStatusWritten = "Write Successful";

// The message of a half-set brew mode names the column; the iced editors' half and
// full columns still say Small and Medium.
constexpr std::array<const char*, 3> kPreInfusionHalfSet = {
    "Both PreInfusion Times Must Be Set or Cleared\rPlease Correct Small PreInfusion",
    "Both PreInfusion Times Must Be Set or Cleared\rPlease Correct Medium PreInfusion",
    "Both PreInfusion Times Must Be Set or Cleared\rPlease Correct Large PreInfusion"};
constexpr std::array<const char*, 3> kPulsePartlySet = {
    "All Pulse Brew Times Must Be Set or Cleared\rPlease Correct Small Pulse Brew Times",
    "All Pulse Brew Times Must Be Set or Cleared\rPlease Correct Medium Pulse Brew Times",
    "All Pulse Brew Times Must Be Set or Cleared\rPlease Correct Large Pulse Brew Times"};

void tell(std::string_view text) { MsgBox(std::string(text), vbOKOnly, kTitle); }

bool yes(std::string_view question) { return MsgBox(std::string(question), vbYesNo, kTitle) == vbYes; }

bool hidden(const BatchBoxes& column, BatchRole role) { return column.has(role) && !column.control(role)->Visible(); }

}  // namespace

WriteSession::WriteSession(const RecipeWriteSpec& spec, WriterControls controls)
    : spec_(spec), c_(controls), hold_(controls), replies_(controls.comm, controls.window) {
  c_.comm.onComm = [this] { commEvent(); };
  c_.timer.onTimer = [this] { timerTick(); };
}

bool WriteSession::resumeAfterSave() {
  if (!PendingWrite::takeResume(c_.window)) return false;
  // The continuation sends what was saved: a window edited since shows something
  // else, and its press is over.
  if (holdsUnsavedEdit(c_.window)) {
    PendingWrite::end(c_.window);
    return false;
  }
  continuing_ = true;
  write();
  return true;
}

void WriteSession::write() {
  PellicorModule& m = modPellicor();
  // A press is a write of its own, which asks its LOCK question afresh and ends
  // whatever was pending; a continuation goes on only while the press it continues
  // is still this window's.
  const bool continuing = std::exchange(continuing_, false);
  const bool resending = std::exchange(resending_, false);
  if (!continuing) {
    // The writer would write this frame onto nothing but the tag it already waits
    // for: the press neither sends nor ends the write the writer holds.
    if (writerHoldsFrame()) return tell(kWriterStillWriting);
    PendingWrite::begin(c_.window, 1);
  } else if (!PendingWrite::underWay(c_.window)) {
    return;
  }
  const std::uint64_t press = PendingWrite::current(c_.window);
  std::optional<RecipeWindowView> view;
  if (spec_.window) view.emplace(spec_.window());
  const RecipeWindowView* v = view ? &*view : nullptr;

  stageOwnKind(v);
  if (!checksBeforeCapturePass(v)) return endStopped();
  // What this press writes; its continuation goes on only after a save of that kind.
  const std::int16_t kind = tagKindOf(m);
  if (continuing && PendingWrite::kind(c_.window) != kind) return endStopped();
  // The units are the window's own only in its recipe layout.
  std::optional<std::string> units;
  if (v && m.TagCommand != kTagCommandDedicatedFunnel) units = m.Units.str();
  PendingWrite::setKind(c_.window, kind, std::move(units));
  spec_.capture();
  if (v && m.TagCommand != kTagCommandDedicatedFunnel && !columnsPass(*v)) return endStopped();
  if (!lockConfirmed()) return;

  // A press asks; of its continuations only the resend after "No Write" does, when
  // the window was edited after the device had taken its frame.
  const bool asksToSave = continuing ? resending && editedSinceAcknowledged() : holdsUnsavedEdit(c_.window);
  if (asksToSave) {
    const bool saveFirst = yes(spec_.saveQuestion);
    // The box stayed open while the budget ran out: the press is over, and an
    // answer given to it now starts nothing.
    if (!PendingWrite::still(c_.window, press)) return;
    if (saveFirst) {
      // The write waits for this recipe's save: once written, the window's next
      // activation runs it again; a save that does not happen ends it.
      PendingWrite::handOff(c_.window);
      if (!spec_.save()) PendingWrite::notSaved(c_.window.name());
      return;
    }
  }
  if (!checksAfterQuestionsPass(v)) return endStopped();
  // The questions let other windows' events run, and a resend or a time-out stages
  // its own record: the frame is built from this window staged again now, with
  // nothing run in between. Its boxes cannot change under a modal box.
  stageOwnKind(v);
  spec_.capture();
  if (tagKindOf(m) != kind) return endStopped();

  std::string frame;
  if (!prepareFrame(frame)) return;

  switch (hold_.take(m.CommPortNumber)) {
    case WriterHold::Taken::Yes: break;
    case WriterHold::Taken::PressOver: return;
    case WriterHold::Taken::PortFailed: return endPortFailure();
  }
  // Replies of earlier writes, recognised or not, would stand in front of every
  // reply of this one.
  replies_.passOverWaiting();

  c_.timer.setEnabled(true);
  m.InputLine.clear();
  // From the first frame on, the device's replies answer this press.
  PendingWrite::frameSent(c_.window);
  // The loop lets no other event run, so the user sees the write going on only
  // through what it paints itself.
  c_.status.Refresh();
  // Back to back, without letting any other event run: the acknowledgement must
  // be found by the loop's own reads.
  bool sent = false;
  for (;;) {
    step();
    c_.progress.Refresh();
    if (m.WriteProgress >= kWriteBudget) {
      // The writer may take the last frame after the loop's last read.
      if (sent) replies_.loopGivesUp(false, kWriteBudget, c_.timer);
      endTimedOut();
      return;
    }
    sendFrame(c_.comm, frame);
    sent = true;
    const bool ack = replies_.acknowledged(kWriteBudget, c_.timer);
    m.InputLine = replies_.sinceFirstFrame();
    if (ack) {
      acknowledged();
      return;
    }
  }
}

bool WriteSession::checksBeforeCapturePass(const RecipeWindowView* v) {
  PellicorModule& m = modPellicor();
  if (v) {
    const std::string& name = v->name.Text();
    const char* bad = name.find('\\') != std::string::npos  ? kBackslashInName
                      : name.find(':') != std::string::npos ? kColonInName
                                                            : nullptr;
    if (bad) {
      tell(bad);
      v->name.SetFocus();
      return false;
    }
  }

  if (!v) return true;
  if (m.TagCommand == kTagCommandDedicatedFunnel) {
    bool chosen = false;
    for (OptionButton* o : v->batchOptions)
      if (o && o->Value()) chosen = true;
    if (!chosen) {
      tell(kNoBatchChosen);
      if (v->batchOptions[0]) v->batchOptions[0]->SetFocus();
      return false;
    }
  }
  // The capture reads the number box as a number.
  if (!spec_.numberMessage.empty() && !IsNumeric(v->number.Text())) {
    if (spec_.notNumberMessage.empty())
      tell(spec_.numberMessage);
    else
      MsgBox(std::string(spec_.notNumberMessage), vbOKOnly, std::string(spec_.notNumberTitle));
    v->number.SetFocus();
    return false;
  }
  const VolumeUnit goingOut = m.unitsEnglish() ? VolumeUnit::Ounces : VolumeUnit::Liters;
  if (auto* editor = dynamic_cast<RecipeEditorWindow*>(&c_.window); editor && !editor->boxesReadAsNumbers(goingOut))
    return false;
  return true;
}

// A recipe goes out as the window's own kind, never under a command or units another
// window left.
void WriteSession::stageOwnKind(const RecipeWindowView* v) {
  PellicorModule& m = modPellicor();
  if (spec_.fixedCommand) m.TagCommand = *spec_.fixedCommand;
  if (!v) return;
  takeWindowsOwnKind(v->lock, v->batchOptions, v->english);
}

bool WriteSession::columnsPass(const RecipeWindowView& v) {
  const PellicorModule& m = modPellicor();
  using R = BatchRole;
  for (std::size_t i = 0; i < v.columns.size(); ++i) {
    const BatchBoxes* column = v.columns[i];
    if (!column || column->volumeOff()) continue;
    const auto staged = m.batch(static_cast<BatchSlot>(i));
    // Pre-infusion is staged in the first two pulse fields.
    if ((hidden(*column, R::PreOnDisplay) || hidden(*column, R::PreOffDisplay)) &&
        static_cast<double>(staged.PulseFirstOn) * staged.PulseOff == 0) {
      tell(kPreInfusionHalfSet[i]);
      return false;
    }
    if ((hidden(*column, R::PulseFirstOnDisplay) || hidden(*column, R::PulseOffDisplay) ||
         hidden(*column, R::PulseLastOnDisplay)) &&
        static_cast<double>(staged.PulseFirstOn) * staged.PulseOff * staged.PulseLastOn == 0) {
      tell(kPulsePartlySet[i]);
      return false;
    }
  }
  return true;
}

bool WriteSession::lockConfirmed() {
  const std::string lock = modPellicor().LockLetter.str();
  // A write sent again (after its save or a "No Write") needs no second answer, as
  // long as the lock is still the one confirmed for its press.
  if (PendingWrite::lockConfirmed(c_.window, lock)) return true;
  const std::uint64_t press = PendingWrite::current(c_.window);
  const bool confirmed = yes(lock == kLockLetter ? kLockQuestion : kNoLockQuestion);
  // An answer that comes after the press was over (its time-out came meanwhile)
  // confirms nothing.
  if (!PendingWrite::still(c_.window, press)) return false;
  if (!confirmed) {
    PendingWrite::end(c_.window);
    return false;
  }
  PendingWrite::confirmLock(c_.window, lock);
  return true;
}

bool WriteSession::checksAfterQuestionsPass(const RecipeWindowView* v) {
  if (!v) return true;
  // Blanks are no name: the Save refuses them too.
  if (Trim(v->name.Text()).empty()) {
    tell(kEmptyName);
    v->name.SetFocus();
    return false;
  }
  const std::string& word = c_.window.Tag();
  const bool numberKnown = word == kWordNoName || word == kWordTrying || word == kWordWritten;
  if (!spec_.numberMessage.empty() && !numberKnown && Val(v->number.Text()) < 1 && !v->number.Locked()) {
    tell(spec_.numberMessage);
    v->number.SetFocus();
    return false;
  }
  return true;
}

std::optional<std::string> WriteSession::chooseSource() {
  const bool unchanged = c_.window.Tag().empty() && !holdsUnsavedEdit(c_.window);
  // A window whose unchanged write sends its saved file whatever it shows (the
  // constants card) goes out from its boxes only when it has no saved file, unless
  // it says that only that file may go out.
  if (spec_.savedFile && unchanged) {
    try {
      const std::string saved = spec_.savedFile();
      if (!saved.empty()) {
        std::string path = AppFile(saved);
        if (FileExists(path)) return path;
      }
    } catch (const Error&) {
      // A saved name that no file can have: no saved file.
    }
    if (!spec_.missingSavedFile.empty()) return std::nullopt;
  }
  std::string temp = AppFile(kTempRecipeFile);
  files().open(1, temp, OpenMode::Output);
  spec_.printTagFile();
  files().close(1);
  // An unchanged recipe goes out as the file it was opened from or saved to, while
  // that file still holds what the window shows; otherwise (changed since, gone, or
  // a file of another kind opened into the window) as the window shows it.
  if (unchanged)
    if (std::string held = heldFileAsPrinted(temp); !held.empty()) return held;
  return temp;
}

std::string WriteSession::heldFileAsPrinted(const std::string& printed) {
  const auto* editor = dynamic_cast<const RecipeEditorWindow*>(&c_.window);
  if (!editor || editor->heldFile().empty()) return {};
  try {
    if (holdsPrintedRecipe(tagFileLines(files(), editor->heldFile()), tagFileLines(files(), printed)))
      return editor->heldFile();
  } catch (const Error&) {
    // A file that cannot be read holds nothing the window shows.
  }
  return {};
}

bool WriteSession::prepareFrame(std::string& frame) {
  PellicorModule& m = modPellicor();
  // Should the reader fail before it reaches the command, the command goes back to
  // what it was, not to one of an earlier write.
  m.SavedTagCommand = m.TagCommand;
  const ShownIdentity shown = shownIdentity(m, spec_.fixedCommand.has_value(), spec_.window != nullptr);
  const std::optional<float> brewButton = shownBrewButton(m, spec_.grinderRule);
  try {
    const std::optional<std::string> found = chooseSource();
    if (!found) {
      endUnsendable(spec_.missingSavedFile);
      return false;
    }
    const std::string& source = *found;

    files().open(1, source, OpenMode::Input);
    for (int n = 1; n <= 72; ++n) m.InputLine = files().lineInput(1);
    m.FieldText = tagField(m.InputLine);
    m.TagCommand = wholeInteger(Val(m.FieldText));
    files().close(1);

    files().open(1, source, OpenMode::Input);
    spec_.readTagFile();
    keepShownIdentity(m, shown);
    if (brewButton) keepShownBrewButton(m, *brewButton);
    if (spec_.fixedCommand) m.TagCommand = *spec_.fixedCommand;
    if (spec_.afterRead) spec_.afterRead(m);
  } catch (const Error&) {
    files().close(1);
    endUnsendable(kSourceUnreadable);
    return false;
  }
  // The tag carries the lock that the question named, not a letter that a saved
  // file happened to hold; the window's LOCK box stays in step with it.
  if (const std::optional<std::string> lock = PendingWrite::confirmedLock(c_.window)) {
    m.LockLetter = *lock;
    m.LockByte = lockByteFor(m.LockLetter);
  }
  try {
    if (spec_.metricFlag) applyMetricFlag(m);
    frame = WriteFrame(CommandByte(m), spec_.body(m), m.LockByte);
  } catch (const Error&) {
    endUnsendable(kValueUnsendable);
    return false;
  }
  return true;
}

void WriteSession::step() {
  PellicorModule& m = modPellicor();
  ++m.WriteProgress;
  c_.progress.setValue(m.WriteProgress);
}

void WriteSession::restoreCommand() {
  PellicorModule& m = modPellicor();
  m.TagCommand = spec_.fixedCommand.value_or(m.SavedTagCommand);
}


bool WriteSession::editedSinceAcknowledged() {
  const ChangeMark* mark = changeMarkOf(c_.window);
  return mark && mark->isSet() && editsAtAcknowledgement_ && mark->edits() != *editsAtAcknowledgement_;
}

void WriteSession::endStopped() { PendingWrite::end(c_.window); }

void WriteSession::commEvent() {
  if (c_.comm.CommEvent() != comEvReceive) return;
  // The report of a press that is over (timed out, replaced, its window reset) is
  // passed over by the reader: it resends nothing and reports nothing.
  switch (replies_.report()) {
    case FinalReply::Written:
      endWritten();
      break;
    case FinalReply::NotWritten:
      endNotWritten();
      break;
    case FinalReply::None:
      break;
  }
}

void WriteSession::timerTick() {
  // A press that is over (its window reset, another window's press) waits for nothing:
  // its budget must not run out under the next write.
  if (!PendingWrite::ownedBy(c_.window)) {
    c_.timer.setEnabled(false);
    return;
  }
  // The press is over, its window hearing a frame held past it: once that hold has
  // run out unreported, the port goes back.
  if (PendingWrite::hearsHeldFrame(c_.window)) {
    if (!writerHoldsFrame()) finish();
    return;
  }
  step();
  if (modPellicor().WriteProgress < kWriteBudget) return;
  if (PendingWrite::replyCounts(c_.window)) {
    endTimedOut();
  } else {
    endGivenUp();
  }
}

// ------------------------------------------------------------------ the ends

// The frame arrived; the device's report on the tag comes through the receive event.
// The edits are on the tag, not in the recipe's file: the window still asks about
// them on closing.
void WriteSession::acknowledged() {
  PellicorModule& m = modPellicor();
  m.TagCommand = m.SavedTagCommand;
  c_.window.setTag(std::string(kWordWritten));
  const ChangeMark* mark = changeMarkOf(c_.window);
  editsAtAcknowledgement_ = mark ? std::optional<unsigned>(mark->edits()) : std::nullopt;
}

// The write's own word is on the window: the press ends, giving back the port and
// the timer, and the report it may still be owed is waited for no more.
void WriteSession::finish() {
  replies_.releaseWriter();
  hold_.giveBack();
  PendingWrite::end(c_.window);
}

// Any other end of its own: nothing of the write stays on screen either.
void WriteSession::finishCleared() {
  replies_.releaseWriter();
  hold_.giveBackAndClear();
  PendingWrite::end(c_.window);
}

// No acknowledgement, or no report, within the budget. The press is over before
// the message shows, so that a report coming while it is open changes nothing: the
// time-out is the write's last word, but for the report on a frame the writer holds
// past the press, which the window still hears and which tells the truth about
// that tag.
void WriteSession::endTimedOut() {
  hold_.endTimedOut(replies_);
  if (ChangeMark* mark = changeMarkOf(c_.window)) mark->set();
  c_.window.setTag("");
  c_.window.Cls();
  restoreCommand();
  tell(kTimedOut);
}

void WriteSession::endWritten() {
  PellicorModule& m = modPellicor();
  c_.status.setCaption(kStatusWritten);
  replies_.clear();
  c_.progress.setValue(kProgressWritten);
  m.WriteProgress = 0;
  finish();
}

// The tag was not written: the whole write again, from the boxes, without the
// LOCK question, on the budget left and on a port opened anew.
void WriteSession::endNotWritten() {
  replies_.clear();
  // The frame held past its timed-out press: nothing is sent again for it.
  if (PendingWrite::hearsHeldFrame(c_.window)) return finish();
  hold_.closeLine();
  if (!PendingWrite::underWay(c_.window)) return;
  c_.window.setTag(std::string(kWordTrying));
  continuing_ = true;
  resending_ = true;
  write();
}

// The budget ran out for a press with no frame out (its resend waits for a save):
// nothing is told about it, nothing of it is sent again, and nothing of it stays on
// screen.
void WriteSession::endGivenUp() { finishCleared(); }

// Nothing is pending afterwards, so no later save or activation sends the write
// without asking.
void WriteSession::endPortFailure() {
  c_.status.setCaption("");
  restoreCommand();
  PendingWrite::end(c_.window);
  tell(kPortFailed);
}

void WriteSession::endUnsendable(std::string_view message) {
  tell(message);
  c_.status.setCaption("");
  restoreCommand();
  PendingWrite::end(c_.window);
}

}  // namespace qv
