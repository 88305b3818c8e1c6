#pragma once
// The write of an ad card through the Pellicor. A card holds ten ad lines in two
// positions of five; one press of Write sends one position, and between the two the
// user moves the card. The press checks and stages the ad, asks about LOCK and
// unsaved changes, sends the frame until the device acknowledges it and returns:
// the card's report comes later through the serial control's event, while a timer
// counts down one budget shared by every resend. The windows stay usable meanwhile.
//
// One sequence for both ad editors; each editor's differences are its row. The
// sequence talks through the editor's own port, timer, bar and status line and
// never keeps them.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ads/ad_card.h"
#include "editors/write/writer_link.h"

namespace qv {

class AdEditor;

// What one ad editor's card write does differently.
struct AdCardWriteRow {
  // The editor's boxes into AdLine, AdName and the lock.
  void (*capture)();
  // A blank screen before a used one is refused (the brewer would show the ad wrongly).
  bool screenChecks;
  // The fixes of screens that sum to 0, run before position 1 is sent.
  std::span<const ScreenFix> position1Fixes;
  // The ad has one screen: the card's second screen goes out blank, whatever an
  // earlier ad staged there.
  bool blankSecondScreen;
  // A written position 1 asks for the card's second position; without it every
  // press writes position 1 again.
  bool writesPosition2;
  std::string_view sendingPosition1;
  std::string_view waitingPosition1;
  std::string_view position1Written;
  // The status line's colour while position 1 is sent, and once it is written.
  std::optional<std::uint32_t> sendingColour;
  std::optional<std::uint32_t> writtenColour;
};

// A time-out and how it leaves the window.
struct CardTimeOut {
  const char* message;
  bool systemModal;
  // The next press asks the questions again.
  bool clearsWord;
};

// Bounds of one write with its resends: timer ticks of 200 ms, and frames of one
// send loop.
inline constexpr std::int16_t kCardWriteBudget = 199;
inline constexpr int kCardPassLimit = 100;
inline constexpr int kCardProgressFull = 210;

class AdCardWrite {
 public:
  // Binds the editor's serial event and timer tick to the write.
  AdCardWrite(AdEditor& editor, const AdCardWriteRow& row);
  AdCardWrite(const AdCardWrite&) = delete;
  AdCardWrite& operator=(const AdCardWrite&) = delete;

  // The Write button: the position this editor writes next.
  void writeButton();
  // Position 2 again on its own, with the lines as they stand.
  void writePosition2();
  // The editor became active: a write of its own that waited for the save of its
  // ad goes on, once, when that save was written.
  void resume();
  // The next press writes position 1 of a new card, with its LOCK question (another
  // ad was opened, an Ads button pressed): nothing of this editor's write stays
  // pending. A card already sent on to its second position must be put back first:
  // the window says so, and its next press sends nothing but tells the user where the
  // card must stand.
  void restartAtPosition1();
  // A write of this editor goes on: its frame waits for its report (or one held past
  // its time-out is heard), or its press waits for its save. A write between the
  // card's two positions is not under way: the next press makes the second.
  bool underWay() const;
  // The window is closing, or hidden: a write under way ends, nothing more is sent
  // for it and it stops holding the port and file number 2.
  void windowGone();

  CardPosition position() const { return position_; }
  // Text received after an acknowledgement and not recognised yet.
  const std::string& received() const { return replies_.gathered(); }

 private:
  bool screensAccepted();
  void writePosition1();
  void position2FromButton();
  void sendCardBack();
  // Where the user was last told the card of this editor stands; it outlives the
  // editor window, as the card in the writer does.
  bool cardAtPosition2() const;
  void setCardAtPosition2(bool atPosition2);
  void sendPosition2(std::string_view sending, const CardTimeOut& passLimit);
  bool lockConfirmed(std::string_view withLock, std::string_view withoutLock);
  bool savedFirst();
  // The editor staged again for the card after its questions, with the lock its
  // press confirmed.
  void stageAgain(std::span<const ScreenFix> fixes);
  bool portReady();
  // The frame of a position as the press stands now: fixed before anything lets
  // another window's events run, so that what goes out is what this editor showed.
  std::array<std::string, 11> frameOf(CardPosition position);
  // Captured lines as position 1 carries them: its screen fixes run, a one-screen
  // ad's second screen blank.
  AdLineArray position1Lines(AdLineArray lines) const;
  void blankSecondScreen(AdLineArray& lines) const;
  // Whether the lines just captured would give position 1 other lines than the card
  // was written with: position 2 alone would leave the old ones on the card.
  bool position1Changed() const;
  void send(const std::array<std::string, 11>& frame);
  void showStatus(std::string_view text, std::optional<std::uint32_t> colour = std::nullopt);
  // The read after a frame: whether the acknowledgement is complete.
  bool acknowledged();
  // Lets waiting window events run; false when they closed the window.
  bool yieldOnce();

  void commEvent();
  void timerTick();

  // Each way a write ends. A write that ends with its own word on the editor gives
  // back the port and the timer itself; every other end goes through the press.
  void finish();
  void finishCleared();
  void endTimedOut(const CardTimeOut& exit);
  void endPosition1Written();
  void endPosition2Written();
  void endNotWritten(CardPosition sent);
  void endGivenUp();
  void endDeclined();
  void endPortFailure();

  AdEditor& editor_;
  const AdCardWriteRow& row_;
  CardPosition position_ = CardPosition::First;
  WriterHold hold_;
  ReplyReader replies_;
  // The lines the press sent to position 2: a resend after "No Write" carries
  // them, whatever another editor has staged since.
  std::optional<AdLineArray> position2Lines_;
  // What the last position-1 frame sent carried: once it is written, the lines on
  // the card's first position.
  std::optional<FrameBody> position1Sent_;
  // The run under way goes on with this editor's press (its resume after the save,
  // or a "No Write") instead of being a press; and the one the next run is.
  bool continuing_ = false;
  bool continuingNext_ = false;
  // The reports read that counted, so that a send loop that lets events run knows
  // its frame was reported on meanwhile.
  std::uint64_t reportsRead_ = 0;
};

}  // namespace qv
