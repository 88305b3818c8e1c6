#pragma once
// What the two display-ad editors share: the name box, LOCK, Save through the file
// window, Existing, the resume of a card write, the closing question, and the
// controls of the card write. Each editor adds its ad boxes and states how it
// differs in its row (AdEditorRow).
#include <string_view>
#include <vector>

#include "platform/comm.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "staging/ad_staging.h"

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
  // The editor writes card position 2 as well; without it a pending position-2
  // write is never resumed here.
  bool writesPosition2;
};

class AdEditor : public Form {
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
  // Whether the pending card write (WriteState 3 or 4) is this window's own: only
  // then does its activation resume it. Not built yet: nothing starts a card write.
  bool ownWritePending() const { return ownWritePending_; }
  void setOwnWritePending(bool pending) { ownWritePending_ = pending; }

  // ---- commands other windows and the card write run
  // Returns false when one of its checks stopped it.
  bool cmdSave_Click();
  void cmdRetreive_Click();
  virtual void cmdWrite_Click() = 0;
  virtual void cmdWrite2_Click() = 0;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_GotFocus() override;
  void Form_KeyPress(int& keyAscii) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;

 protected:
  AdEditor(const char* name, const AdEditorRow& row);
  // Call once the subclass's boxes exist: the ad-line boxes in screen order, then the
  // boxes that keep their letters as typed.
  void wireBoxes(std::vector<TextBox*> adLines, std::vector<TextBox*> keptAsTyped);
  const std::vector<TextBox*>& adLines() const { return adLines_; }


 private:
  bool nameAccepted();
  bool screensAccepted();
  const AdEditorRow& row_;
  std::vector<TextBox*> adLines_;
  bool ownWritePending_ = false;
};

// An Ads button: the ad card's first position, the editor's ads folder, and the
// editor shown as it is (an open editor keeps its contents).
void openAdEditor(const AdEditorRow& row);

}  // namespace qv
