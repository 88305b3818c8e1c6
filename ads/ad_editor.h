#pragma once
// What the two display-ad editors share: the name box, LOCK, Save through the file
// window, Existing, the resume of a card write, the closing question, and the
// controls of the card write. Each editor adds its ad boxes and states how it
// differs in its row (AdEditorRow).
#include <cstdint>
#include <string_view>
#include <vector>

#include "ads/ad_card_write.h"
#include "files/file_window_client.h"
#include "platform/comm.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "staging/ad_staging.h"
#include "staging/change_mark.h"

namespace qv {

class AdEditor;

struct AdEditorRow {
  const AdStagingSpec& staging;  // editor and file window names, folder, ad boxes
  AdEditor& (*window)();         // the shared instance, loaded on first use
  const char* writeCaption;
  const char* saveCaption;
  const char* existingCaption;
  // Save refuses an empty screen 3 before a used screen 4 or 5.
  bool screen3Check;
  const AdCardWriteRow& cardWrite;
};

inline constexpr const char* kAdMessageTitle = "ZELK   Quorvane System";

// Whether a name without a path character may still be empty.
enum class EmptyName { Refused, Allowed };

class AdEditor : public Form, public KeepsChangeMark, public FileWindowClient {
 public:
  // ---- shared controls
  Image Image1{*this, "Image1"};
  Label lblHeading{*this, "lblHeading"};
  Label lblPrompt{*this, "lblPrompt"};
  ProgressBar progBar{*this, "progBar"};
  TextBox txtAdName{*this, "txtAdName"};
  Label lblAdName{*this, "lblAdName"};
  Shape shpLock{*this, "shpLock"};
  CheckBox Check1{*this, "Check1"};
  Label lblLocked{*this, "lblLocked"};
  CommandButton cmdWrite{*this, "cmdWrite"};
  CommandButton cmdSave{*this, "cmdSave"};
  CommandButton cmdRetreive{*this, "cmdRetreive"};
  Timer Timer1{*this, "Timer1"};
  MSComm MSComm1{*this, "MSComm1"};

  const AdEditorRow& row() const { return row_; }
  const AdCardWrite& cardWrite() const { return cardWrite_; }

  // ---- commands other windows and the card write run
  // Returns false when one of its checks stopped it.
  bool cmdSave_Click();

  // ---- what its file window asks of it
  bool prepareSave() override;
  void saveWritten(std::int16_t kind, const std::string& file) override;
  // The file window did not write the ad (a No to its overwrite question, a name or
  // folder it refused, a write that failed, closed): the ad stays unsaved, and a
  // card write waiting for the save is over.
  void saveNotWritten() override;
  // Another ad was opened into the editor: its card starts again at position 1.
  void fileLoaded(const std::string& file) override;
  void cmdRetreive_Click();
  // An Ads button opens this editor: the next Write starts a card at position 1.
  void startNewCard() { cardWrite_.restartAtPosition1(); }
  void cmdWrite_Click() { cardWrite_.writeButton(); }
  // Hidden with its ad kept, as closing would end it, its card write ends.
  void hideKeepingContents();
  // Card position 2 on its own; an editor without a second position has none to write.
  void cmdWrite2_Click();

  // The name box holds neither a backslash nor a colon (and, if refused, is not
  // empty or blank); otherwise its message is shown and the focus goes back to it.
  bool nameAccepted(EmptyName empty);
  const std::vector<TextBox*>& adLines() const { return adLines_; }

  void Form_Load() override;
  void Form_Activate() override;
  void Form_GotFocus() override;
  void Form_KeyPress(int& keyAscii) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;

 protected:
  AdEditor(const char* name, const AdEditorRow& row);
  // The editor's own boxes that Save refuses, with the box's message and the focus
  // back in it; true when all are accepted.
  virtual bool ownBoxesAccepted() { return true; }
  // Call once the subclass's boxes exist: the ad-line boxes in screen order, then the
  // boxes that keep their letters as typed.
  void wireBoxes(std::vector<TextBox*> adLines, std::vector<TextBox*> keptAsTyped);

 private:
  bool screensAccepted();
  const AdEditorRow& row_;
  std::vector<TextBox*> adLines_;
  AdCardWrite cardWrite_{*this, row_.cardWrite};
};

// An Ads button: a new card from its first position (its LOCK question asked
// again), the editor's ads folder, and the editor shown as it is (an open editor
// keeps its contents). An editor whose card write goes on is only shown.
void openAdEditor(const AdEditorRow& row);

}  // namespace qv
