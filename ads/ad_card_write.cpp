#include "ads/ad_card_write.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

#include "ads/ad_editor.h"
#include "editors/write/pending_write.h"
#include "editors/write/writer_link.h"
#include "platform/runtime.h"
#include "platform/skip_steps.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

constexpr std::string_view kBlankLine = "                ";

// ---- questions
constexpr const char* kSaveQuestion = "Ad Has Changed, Would You Like To Save Changes?";
// Asked before position 1 is written from the Write button.
constexpr const char* kLockedQuestion =
    "Writing To A Funnel or Card With LOCK Selected \rWill Prevent Any Further Writes\rDo You Want To Continue With "
    "The Write Operation?";
constexpr const char* kUnlockedQuestion =
    "Writing To A Funnel or Card Without LOCK Selected \rWill Allow To Be Overwrites In The Future \rDo You Want To "
    "Continue With The Write Operation?";
// Asked before position 2 is written on its own.
constexpr const char* kCardLockedQuestion =
    "Writing To A Card With LOCK Selected \rWill Prevent Any Further Writes To This Card \rDo You Want To Continue "
    "With The Write Operation?";
constexpr const char* kCardUnlockedQuestion =
    "Writing To A Card Without LOCK Selected \rWill Allow The Card To Be Overwritten In The Future \rDo You Want To "
    "Continue With The Write Operation?";

// ---- a blank screen before a used one
constexpr const char* kBlankFirstScreen =
    "Leaving A Blank Ad Screen At The \r\nBeginning Of An Ad Can Cause Undesired Results\r\n"
    "Please Add Text To Screen 1 To Insure Ad Displays Correctly";
std::string blankMiddleScreen(int screen) {
  std::string text = "Leaving A Blank Ad Screen In The \r\nMiddle Of An Ad Can Cause Undesired Results\r\n";
  text += "Please Add Text To Screen ";
  text += std::to_string(screen);
  text += " To Insure Ad Displays Correctly";
  return text;
}

constexpr const char* kPortFailed = "Pellicor Not Detected !\rUnable To Write";

// ---- the ways a send runs out of budget
constexpr CardTimeOut kSpentBeforePosition1{
    "Write Has Timed Out\rPlease Make Sure Funnel or Card Is In Place and Is Not Locked", false, true};
constexpr CardTimeOut kSpentBeforeFirstFrame{
    "Write Has Timed Out\rPlease Make Sure Card Is In Place and Is Not Locked", false, true};
constexpr CardTimeOut kNoAcknowledgement{
    "Write Has Timed Out\rPlease Make Sure Hardware is Connected and Powered", true, false};
constexpr CardTimeOut kSpentWhileAcknowledged{
    "Write Has Timed Out\rPlease Make Sure Card Is In Place and Is Not Locked", false, false};
constexpr CardTimeOut kSpentBeforePosition2{
    "Write To Card Has Timed Out\rPlease Make Sure Card Is In Place and Is Not Locked", false, true};
constexpr CardTimeOut kNoAcknowledgementOfResend{
    "Write Has Timed Out\rPlease Make Sure Hardware is Connected and Powered", false, false};

// ---- the status line of position 2
constexpr std::string_view kSendingPosition2 = "Writing Ad To Card Position 2";
constexpr std::string_view kResendingPosition2 = "Trying To Write Ad To Card Position 2";
constexpr std::string_view kWaitingPosition2 = "Waiting for Ad Card Position 2 to be Written";
constexpr std::string_view kRepositionCard = "Reposition Ad Card and Click WRITE AD";
constexpr std::string_view kBothWritten =
    "Writing Ad Card Position 2 Successful\r\nBoth Positions Written Successfully";

// ---- a card started again after it was sent on to its second position
constexpr std::string_view kCardStartsAgain = "Ad Card Starts Again At Position 1";
constexpr const char* kPutCardBack =
    "This Ad Is Written Again From Card Position 1\rPlace The Ad Card In Position 1 and Click WRITE AD";
constexpr std::string_view kPlaceCardAtPosition1 = "Place Ad Card In Position 1 and Click WRITE AD";

void tell(const char* text, bool systemModal = false) {
  MsgBox(text, vbOKOnly | (systemModal ? vbSystemModal : 0), kAdMessageTitle);
}

bool yes(std::string_view question) { return MsgBox(std::string(question), vbYesNo, kAdMessageTitle) == vbYes; }

std::int16_t commandOf(CardPosition position) {
  return position == CardPosition::First ? kTagCommandAdPosition1 : kTagCommandAdPosition2;
}

}  // namespace

AdCardWrite::AdCardWrite(AdEditor& editor, const AdCardWriteRow& row)
    : editor_(editor),
      row_(row),
      hold_({editor, editor.MSComm1, editor.Timer1, editor.progBar, editor.lblPrompt}),
      replies_(editor.MSComm1, editor) {
  editor_.MSComm1.onComm = [this] { commEvent(); };
  editor_.Timer1.onTimer = [this] { timerTick(); };
}

// ------------------------------------------------------------------ the Write button

void AdCardWrite::writeButton() {
  PellicorModule& m = modPellicor();
  // A press is a write of its own, which ends whatever was pending, also this
  // editor's own hand-off; a continuation goes on only while the press it continues
  // is still this editor's.
  continuing_ = std::exchange(continuingNext_, false);
  if (!continuing_) {
    // The writer would write this card's frame onto nothing but the tag it already
    // waits for: the press neither sends nor ends the write the writer holds.
    if (writerHoldsFrame()) return tell(std::string(kWriterStillWriting).c_str());
    if (position_ == CardPosition::First) {
      PendingWrite::begin(editor_, 3);
    } else {
      PendingWrite::beginNextPosition(editor_, 4);
    }
    if (editor_.Tag() == kWordTrying) editor_.setTag("");
  } else if (!PendingWrite::underWay(editor_)) {
    return;
  }
  // A press that a check stops leaves nothing of this editor's write to go on with.
  if (!editor_.nameAccepted(EmptyName::Allowed)) return PendingWrite::end(editor_);
  row_.capture();
  if (row_.screenChecks && !screensAccepted()) return PendingWrite::end(editor_);
  // A card whose first screens were corrected since position 1 was written starts
  // again there rather than finish with the old lines.
  if (position_ == CardPosition::Second && position1Changed()) restartAtPosition1();
  // Position 1 would be written onto the second position, where the user last put
  // the card, in this window or in an earlier one of this editor.
  if (position_ == CardPosition::First && cardAtPosition2()) return sendCardBack();
  // The editor's own position, whatever a recipe window has chosen since.
  m.TagCommand = commandOf(position_);
  if (position_ == CardPosition::First) {
    writePosition1();
  } else {
    position2FromButton();
  }
}

// Checked on the boxes as the capture left them, trimmed: a box of blanks is empty.
// Empty screens at the end of the ad are no fault.
bool AdCardWrite::screensAccepted() {
  const std::vector<TextBox*>& lines = editor_.adLines();
  const auto empty = [&](std::size_t i) { return lines[i]->Text().empty(); };
  for (std::size_t screen = 1; screen <= 4; ++screen) {
    const std::size_t top = 2 * (screen - 1);
    if (!empty(top) || !empty(top + 1)) continue;
    bool laterUsed = false;
    for (std::size_t i = top + 2; i < lines.size(); ++i) laterUsed = laterUsed || !empty(i);
    if (!laterUsed) continue;
    if (screen == 1) {
      tell(kBlankFirstScreen);
    } else {
      tell(blankMiddleScreen(static_cast<int>(screen)).c_str());
    }
    orSkip([&] { lines[top]->SetFocus(); });
    return false;
  }
  return true;
}

void AdCardWrite::writePosition1() {
  PellicorModule& m = modPellicor();
  applyScreenFixes(m.AdLine, row_.position1Fixes);
  if (!lockConfirmed(kLockedQuestion, kUnlockedQuestion)) return;
  if (savedFirst()) return;
  stageAgain(row_.position1Fixes);

  if (!portReady()) return;
  int passes = 0;
  if (!editor_.Timer1.Enabled()) editor_.Timer1.setEnabled(true);
  // A resend after "No Write" goes on with the count of the write it repeats.
  if (m.WriteProgress >= kCardWriteBudget) {
    endTimedOut(kSpentBeforePosition1);
    return;
  }

  const std::array<std::string, 11> frame = frameOf(CardPosition::First);
  if (!yieldOnce()) return;
  m.InputLine.clear();
  // Back to back, without letting any other event run: the acknowledgement must be
  // found in the read right after a frame.
  for (;;) {
    if (m.WriteProgress >= kCardWriteBudget) {
      endTimedOut(kSpentBeforeFirstFrame);
      return;
    }
    ++passes;
    send(frame);
    showStatus(row_.sendingPosition1, row_.sendingColour);
    if (acknowledged()) break;
    if (passes > kCardPassLimit) {
      replies_.loopGivesUp(false, kCardWriteBudget, editor_.Timer1);
      endTimedOut(kNoAcknowledgement);
      return;
    }
  }

  showStatus(row_.waitingPosition1);
  const std::uint64_t reportsBefore = reportsRead_;
  if (!yieldOnce()) return;
  // The card reported on the frame meanwhile: its position written, or sent again
  // after "No Write". That report is the press's word, not a time-out.
  if (reportsRead_ != reportsBefore) return;
  if (m.WriteProgress >= kCardWriteBudget) {
    endTimedOut(kSpentWhileAcknowledged);
  } else if (passes > kCardPassLimit) {
    // Acknowledged with the last frame the loop allows: the card says it timed out
    // all the same, and the writer still holds that frame.
    replies_.loopGivesUp(true, kCardWriteBudget, editor_.Timer1);
    endTimedOut(kNoAcknowledgement);
  }
  // Otherwise the press ends here, even when the card has reported during the
  // yield: position 2 waits for the next press. The timer and the serial event
  // carry the wait.
}

void AdCardWrite::position2FromButton() {
  if (position_ != CardPosition::Second) return;
  applyScreenFixes(modPellicor().AdLine, kPosition2Fixes);
  // The card's second position carries the lock confirmed for its first; a LOCK box
  // changed since, or a first position confirmed nowhere, is asked about here.
  if (!lockConfirmed(kCardLockedQuestion, kCardUnlockedQuestion)) return;
  stageAgain(kPosition2Fixes);
  sendPosition2(kSendingPosition2, kNoAcknowledgement);
}

// ------------------------------------------------------------------ position 2 on its own

void AdCardWrite::writePosition2() {
  PellicorModule& m = modPellicor();
  // Only ever the continuation of this editor's press of position 2.
  if (!PendingWrite::underWay(editor_)) return;
  continuing_ = true;
  position_ = CardPosition::Second;
  m.TagCommand = kTagCommandAdPosition2;
  // No capture: the lines go out as the press sent them, or as the last capture or
  // ad file left them.
  if (position2Lines_) m.AdLine = *position2Lines_;
  applyScreenFixes(m.AdLine, kPosition2ResendFixes);
  // The card gets the lock its press confirmed, whatever LOCK box another window
  // has ticked since: nothing is asked again.
  const std::optional<std::string> lock = PendingWrite::confirmedLock(editor_);
  if (!lock) return endDeclined();
  m.LockByte = lockByteFor(*lock);
  sendPosition2(kResendingPosition2, kNoAcknowledgementOfResend);
}

// The port is used as it is when open: the card may still be waiting for this
// position.
void AdCardWrite::sendPosition2(std::string_view sending, const CardTimeOut& passLimit) {
  PellicorModule& m = modPellicor();
  if (!portReady()) return;
  int passes = 0;
  if (!editor_.Timer1.Enabled()) editor_.Timer1.setEnabled(true);
  if (m.WriteProgress >= kCardWriteBudget) {
    endTimedOut(kSpentBeforePosition2);
    return;
  }
  const std::array<std::string, 11> frame = frameOf(CardPosition::Second);
  position2Lines_ = m.AdLine;
  m.InputLine.clear();
  for (;;) {
    ++passes;
    send(frame);
    showStatus(sending);
    if (acknowledged()) break;
    if (passes > kCardPassLimit) {
      replies_.loopGivesUp(false, kCardWriteBudget, editor_.Timer1);
      endTimedOut(passLimit);
      return;
    }
  }
  showStatus(kWaitingPosition2);
}

// ------------------------------------------------------------------ the steps shared

// A write sent again needs no second answer, as long as the lock is still the one
// confirmed for this editor's card.
bool AdCardWrite::lockConfirmed(std::string_view withLock, std::string_view withoutLock) {
  PellicorModule& m = modPellicor();
  const std::string lock = m.LockLetter.str();
  if (!PendingWrite::lockConfirmed(editor_, lock)) {
    const std::uint64_t press = PendingWrite::current(editor_);
    const bool confirmed = yes(lock == kLockLetter ? withLock : withoutLock);
    // An answer that comes after the press was over (its time-out came meanwhile)
    // confirms nothing.
    if (!PendingWrite::still(editor_, press)) return false;
    if (!confirmed) {
      endDeclined();
      return false;
    }
    PendingWrite::confirmLock(editor_, lock);
  }
  // The card carries the lock that was confirmed, whatever byte another window left.
  m.LockByte = lockByteFor(lock);
  return true;
}

// Yes saves through the file window and ends the press; once the file window has
// written the ad, the editor's next activation sends it without asking. A save
// stopped before the file window ends the write.
bool AdCardWrite::savedFirst() {
  if (continuing_ || !editor_.changeMark.isSet()) return false;
  const std::uint64_t press = PendingWrite::current(editor_);
  const bool saveFirst = yes(kSaveQuestion);
  // The press ended while the box was open: the answer starts nothing.
  if (!PendingWrite::still(editor_, press)) return true;
  if (!saveFirst) return false;
  PendingWrite::handOff(editor_);
  if (!editor_.cmdSave_Click()) PendingWrite::notSaved(editor_.name());
  return true;
}

// The questions let other windows' events run, among them this editor's own card
// write sent again, which fixes the staged lines for its position: the card takes
// the editor's lines staged again now, with the lock its press confirmed. The boxes
// cannot change under a modal box.
void AdCardWrite::stageAgain(std::span<const ScreenFix> fixes) {
  PellicorModule& m = modPellicor();
  // lockConfirmed() let the press on only with its lock confirmed.
  const std::optional<std::string> lock = PendingWrite::confirmedLock(editor_);
  assert(lock);
  row_.capture();
  m.TagCommand = commandOf(position_);
  applyScreenFixes(m.AdLine, fixes);
  m.LockByte = lockByteFor(*lock);
}

bool AdCardWrite::portReady() {
  switch (hold_.take(modPellicor().CommPortNumber)) {
    case WriterHold::Taken::Yes: break;
    case WriterHold::Taken::PressOver: return false;
    case WriterHold::Taken::PortFailed: endPortFailure(); return false;
  }
  // Replies of earlier writes, recognised or not, would stand in front of every
  // reply of this one.
  replies_.passOverWaiting();
  return true;
}

std::array<std::string, 11> AdCardWrite::frameOf(CardPosition position) {
  PellicorModule& m = modPellicor();
  if (position == CardPosition::First) {
    blankSecondScreen(m.AdLine);
    position1Sent_ = AdCardBody(m.AdLine, CardPosition::First);
  }
  return adCardOutputs(AdCardFrame(m, position));
}

void AdCardWrite::blankSecondScreen(AdLineArray& lines) const {
  if (!row_.blankSecondScreen) return;
  lines(3) = kBlankLine;
  lines(4) = kBlankLine;
}

AdLineArray AdCardWrite::position1Lines(AdLineArray lines) const {
  applyScreenFixes(lines, row_.position1Fixes);
  blankSecondScreen(lines);
  return lines;
}

bool AdCardWrite::position1Changed() const {
  return !position1Sent_ || AdCardBody(position1Lines(modPellicor().AdLine), CardPosition::First) != *position1Sent_;
}

void AdCardWrite::send(const std::array<std::string, 11>& frame) {
  // From the first frame on, the card's replies answer this press.
  PendingWrite::frameSent(editor_);
  for (const std::string& piece : frame) sendFrame(editor_.MSComm1, piece);
}


void AdCardWrite::showStatus(std::string_view text, std::optional<std::uint32_t> colour) {
  editor_.lblPrompt.setCaption(std::string(text));
  if (colour) editor_.lblPrompt.setForeColor(*colour);
}

// One read of a send loop, which lets no other event run: the bar and the status
// line are painted here or not at all.
bool AdCardWrite::acknowledged() {
  editor_.lblPrompt.Refresh();
  editor_.progBar.Refresh();
  const bool ack = replies_.acknowledged(kCardWriteBudget, editor_.Timer1);
  modPellicor().InputLine = replies_.sinceFirstFrame();
  return ack;
}

bool AdCardWrite::yieldOnce() {
  const std::uint64_t press = PendingWrite::current(editor_);
  DoEvents();
  // A press made meanwhile (of this editor or another window) has taken this one's place.
  return !editor_.unloaded() && PendingWrite::current(editor_) == press;
}

void AdCardWrite::resume() {
  if (!PendingWrite::takeResume(editor_)) return;
  // The continuation sends what was saved: an ad edited since is not that.
  if (editor_.changeMark.isSet()) {
    PendingWrite::end(editor_);
    return;
  }
  const std::int16_t state = PendingWrite::state(editor_);
  if (state == 3) {
    continuingNext_ = true;
    editor_.cmdWrite_Click();
  } else if (state == 4) {
    editor_.cmdWrite2_Click();
  }
}

void AdCardWrite::restartAtPosition1() {
  // The user was told to move the card on to its second position: it stands there.
  const bool cardMovedOn = cardAtPosition2();
  position_ = CardPosition::First;
  position2Lines_.reset();
  position1Sent_.reset();
  // A write still waiting for its report is over, and gives back all it held.
  PendingWrite::end(editor_);
  if (cardMovedOn) {
    // Nothing of the card is written any more: a full bar would say otherwise.
    editor_.progBar.setValue(0);
    showStatus(kCardStartsAgain);
  }
}

// Position 1 would be written onto the card's second position: the press sends
// nothing, and the user puts the card back before the next one.
void AdCardWrite::sendCardBack() {
  setCardAtPosition2(false);
  PendingWrite::end(editor_);
  showStatus(kPlaceCardAtPosition1);
  tell(kPutCardBack);
}

// ------------------------------------------------------------------ events

void AdCardWrite::commEvent() {
  if (editor_.MSComm1.CommEvent() != comEvReceive) return;
  // The report of a press that is over (given up, replaced, the card started
  // again) is passed over by the reader: it moves the card nowhere and sends
  // nothing again.
  const FinalReply reply = replies_.report();
  if (reply == FinalReply::None) return;
  ++reportsRead_;
  const CardPosition sent = position_;
  if (sent == CardPosition::Second && editor_.unloaded()) return;
  if (reply == FinalReply::NotWritten) return endNotWritten(sent);
  if (sent == CardPosition::First) {
    endPosition1Written();
  } else {
    endPosition2Written();
  }
}

void AdCardWrite::timerTick() {
  if (!PendingWrite::ownedBy(editor_)) {
    editor_.Timer1.setEnabled(false);
    return;
  }
  // The press is over, its editor hearing a frame held past it: once that hold has
  // run out unreported, the port goes back.
  if (PendingWrite::hearsHeldFrame(editor_)) {
    if (!writerHoldsFrame()) finish();
    return;
  }
  PellicorModule& m = modPellicor();
  ++m.WriteProgress;
  editor_.progBar.setValue(m.WriteProgress);
  if (m.WriteProgress >= kCardWriteBudget) endGivenUp();
}

bool AdCardWrite::underWay() const {
  return PendingWrite::underWay(editor_) || PendingWrite::hearsHeldFrame(editor_);
}

bool AdCardWrite::cardAtPosition2() const {
  const std::vector<std::string>& cards = modPellicor().AdCardsAtPosition2;
  return std::find(cards.begin(), cards.end(), editor_.name()) != cards.end();
}

void AdCardWrite::setCardAtPosition2(bool atPosition2) {
  std::vector<std::string>& cards = modPellicor().AdCardsAtPosition2;
  std::erase(cards, editor_.name());
  if (atPosition2) cards.push_back(editor_.name());
}

void AdCardWrite::windowGone() {
  // Nobody sees the window's write any more: the ad a waiting write was to send (or
  // send again after "No Write") goes with the window.
  PendingWrite::end(editor_);
  hold_.giveBack();
}

// ------------------------------------------------------------------ the ends

void AdCardWrite::finish() {
  replies_.releaseWriter();
  hold_.giveBack();
  PendingWrite::end(editor_);
}

// Any other end of its own: nothing of the write stays on screen either.
void AdCardWrite::finishCleared() {
  replies_.releaseWriter();
  hold_.giveBackAndClear();
  PendingWrite::end(editor_);
}

// The position stays the same: the next press repeats it. The press is over before
// the message shows, so that a report coming while it is open changes nothing, but
// for the report on a frame the writer holds past the press, which the editor still
// hears: "Written It" then writes the position after all.
void AdCardWrite::endTimedOut(const CardTimeOut& exit) {
  hold_.endTimedOut(replies_);
  if (exit.clearsWord) editor_.setTag("");
  tell(exit.message, exit.systemModal);
}

void AdCardWrite::endPosition1Written() {
  PellicorModule& m = modPellicor();
  showStatus(row_.position1Written, row_.writtenColour);
  editor_.setTag("");
  editor_.progBar.setValue(kCardProgressFull);
  m.WriteProgress = 1;
  if (row_.writesPosition2) showStatus(kRepositionCard);
  replies_.clear();
  replies_.releaseWriter();
  hold_.giveBack();
  // The lock confirmed for position 1 stays for the press that writes position 2.
  if (row_.writesPosition2) {
    PendingWrite::awaitNextPosition(editor_);
    position_ = CardPosition::Second;
    setCardAtPosition2(true);
    m.TagCommand = kTagCommandAdPosition2;
  } else {
    PendingWrite::end(editor_);
  }
}

void AdCardWrite::endPosition2Written() {
  PellicorModule& m = modPellicor();
  showStatus(kBothWritten);
  editor_.setTag("");
  editor_.progBar.setValue(kCardProgressFull);
  m.WriteProgress = 1;
  replies_.clear();
  finish();
  position_ = CardPosition::First;
  setCardAtPosition2(false);
  position2Lines_.reset();
  position1Sent_.reset();
  m.TagCommand = kTagCommandAdPosition1;
}

// The card was not written: the same position again at once, without questions, on
// the budget left. Position 1 goes through the Write button and so captures the
// boxes again; position 2 sends the lines its press sent.
void AdCardWrite::endNotWritten(CardPosition sent) {
  // The frame held past its timed-out press: nothing is sent again for it.
  if (PendingWrite::hearsHeldFrame(editor_)) {
    replies_.clear();
    return finish();
  }
  if (!yieldOnce()) return;
  replies_.clear();
  hold_.closeLine();
  // A write given up meanwhile, or replaced by another window's, is not sent again.
  if (!PendingWrite::underWay(editor_)) return;
  editor_.setTag(std::string(kWordTrying));
  if (sent == CardPosition::First) {
    continuingNext_ = true;
    editor_.cmdWrite_Click();
  } else {
    editor_.cmdWrite2_Click();
  }
}

// The budget ran out. A card that took the frame and never reported on it is told
// as timed out now, so that the next press starts afresh and sends.
void AdCardWrite::endGivenUp() {
  if (PendingWrite::replyCounts(editor_)) return endTimedOut(kSpentWhileAcknowledged);
  editor_.setTag("");
  finishCleared();
}

// Nothing is left pending, so no later activation sends the ad unasked.
void AdCardWrite::endDeclined() { PendingWrite::end(editor_); }

void AdCardWrite::endPortFailure() {
  editor_.Timer1.setEnabled(false);
  showStatus("");
  editor_.setTag("");
  PendingWrite::end(editor_);
  tell(kPortFailed);
}

}  // namespace qv
