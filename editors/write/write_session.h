#pragma once
// The write of a recipe or of the constants card through the Pellicor: the checks,
// the LOCK and save questions, the tag-constants file printed or taken from its
// saved place and read back into tag units, the frame sent until the device
// acknowledges it, and the device's report through the receive event while a timer
// moves the progress bar and gives up. One sequence; each writing window owns a
// session bound to its own port, timer, progress bar and status line, and plugs
// its differences in as a row of hooks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editors/write/pending_write.h"
#include "editors/write/write_frame.h"
#include "editors/write/writer_link.h"
#include "platform/comm.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "staging/capture.h"
#include "staging/pellicor.h"

namespace qv {

// The words a writing window keeps in its Tag.
inline constexpr std::string_view kWordNoName = "NoName";
inline constexpr std::string_view kWordWritten = "Written";  // the last frame was acknowledged

// The scratch file every write that does not send a saved file prints and reads back.
inline constexpr std::string_view kTempRecipeFile = "\\TempRecipe.txt";

inline constexpr std::int16_t kWriteBudget = 100;  // passes and ticks of one write with its retries
inline constexpr int kProgressWritten = 110;      // the bar full: the tag is written

// What one writing window does differently.
struct RecipeWriteSpec {
  // The boxes the checks read (name, number, batch and unit options, columns);
  // nullptr for a window that has none of them (the constants card): it then skips
  // the name, batch, number and column checks.
  RecipeWindowView (*window)();
  // The window's boxes into the staging record.
  void (*capture)();
  // The staged values as a tag-constants file into file number 1, which the session
  // opens for output and closes.
  void (*printTagFile)();
  // File number 1, opened for input by the session, back into tag units; closes it.
  void (*readTagFile)();
  // Corrections after the read that the file does not carry; nullptr: none.
  void (*afterRead)(PellicorModule&);
  // The saved file that the window sends while it is unchanged, whatever it shows,
  // under the program folder (the constants card: the settings last saved); nullptr:
  // none. A recipe window instead holds the file it was opened from or saved to,
  // which goes out only while it holds what the window shows.
  std::string (*savedFile)() = nullptr;
  FrameBody (*body)(const PellicorModule&);
  // Bit 7 of the small volume's high byte flags metric volumes.
  bool metricFlag;
  // Shown for a number box that holds no number or one below 1; empty: no number check.
  std::string_view numberMessage;
  std::string_view saveQuestion;
  // The window's Save, for a Yes to the save question; false when it stopped
  // before handing the recipe to its file window (or, the constants card, before
  // writing it).
  bool (*save)();
  // The command that every frame of the window carries, whatever its file says, and
  // that a write ending without acknowledgement leaves behind (the constants card:
  // 1). None: the file's command with its batch bits, and the plain command back
  // when the write ends without acknowledgement.
  std::optional<std::int16_t> fixedCommand = std::nullopt;
  // Shown when the saved file that an unchanged window would send is not there; the
  // write then stops before the port opens. Empty: the window writes from its boxes.
  std::string_view missingSavedFile = {};
  // A number box that holds no number has a message and title of its own; empty:
  // numberMessage under the write's title.
  std::string_view notNumberMessage = {};
  std::string_view notNumberTitle = {};
  // The window's capture table, whose grinder rule tells when it shows a brew-button
  // recipe, whose grinder bytes the window decides; nullptr: no brew buttons.
  const RecipeCaptureSpec* grinderRule = nullptr;
};

class WriteSession {
 public:
  // Binds the serial control's event and the timer's tick to the session.
  WriteSession(const RecipeWriteSpec& spec, WriterControls controls);
  WriteSession(const WriteSession&) = delete;
  WriteSession& operator=(const WriteSession&) = delete;

  // The window's Write command: a press, which asks its LOCK question afresh.
  void write();
  // The window's activation: the write that this window handed off to a save goes
  // on, once, when that save of its recipe was written. True when it went on.
  bool resumeAfterSave();
  // The serial control's event: the device's report on the tag.
  void commEvent();
  // Every 200 ms while the device writes the tag.
  void timerTick();

  // Text received after the acknowledgement and not recognised yet.
  const std::string& received() const { return replies_.gathered(); }

 private:
  bool checksBeforeCapturePass(const RecipeWindowView* view);
  bool columnsPass(const RecipeWindowView& view);
  bool lockConfirmed();
  bool checksAfterQuestionsPass(const RecipeWindowView* view);
  // The window's own command (and units) into the staging record, before its checks
  // and again after its questions.
  void stageOwnKind(const RecipeWindowView* view);
  // A check stopped the write: nothing stays pending for a later save to resume.
  void endStopped();
  // The file to send; none when the saved file it must send is missing.
  std::optional<std::string> chooseSource();
  // The file an unchanged recipe window holds, while it holds what the window's
  // print `printed` holds; empty otherwise.
  std::string heldFileAsPrinted(const std::string& printed);
  bool prepareFrame(std::string& frame);
  void step();
  void restoreCommand();
  // Whether the window was edited since its frame was acknowledged.
  bool editedSinceAcknowledged();

  // Each way a write ends. A write that ends with its own word on the window gives
  // back the port and the timer itself; every other end goes through the press.
  void acknowledged();
  void finish();
  void finishCleared();
  void endTimedOut();
  void endWritten();
  void endNotWritten();
  void endGivenUp();
  void endPortFailure();
  void endUnsendable(std::string_view message);

  const RecipeWriteSpec& spec_;
  WriterControls c_;
  WriterHold hold_;
  ReplyReader replies_;
  // The next run of write() goes on with this window's pending write (its resume
  // after the save, or a "No Write") instead of being a press.
  bool continuing_ = false;
  // The run of write() is the resend after a "No Write".
  bool resending_ = false;
  // The window's edit count when its frame was acknowledged.
  std::optional<unsigned> editsAtAcknowledgement_;
};

}  // namespace qv
