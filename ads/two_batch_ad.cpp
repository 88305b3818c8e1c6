#include "ads/two_batch_ad.h"

#include <initializer_list>

#include "platform/runtime.h"
#include "platform/skip_steps.h"
#include "platform/text.h"
#include "staging/ad_staging.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

constexpr int kRight = 300;

// The hyphen separates the service number's parts on the saved line: a part holding
// one could come back in another box ("8-", "", "1" and "8", "", "-1" are saved
// alike), so no part takes one.
constexpr const char* kHyphenInServiceNumber = "The Hyphen Character (-) Is Not Allowed In The Service Number";
constexpr const char* kHyphenTitle = kAdMessageTitle;

}  // namespace

// One screen and the service number, written at position 1 at every press; red
// while it goes out, green once the card holds it.
const AdCardWriteRow kTwoBatchCardWrite{
    .capture = CaptureTwoBatchAd,
    .screenChecks = false,
    .position1Fixes = kTwoBatchFixes,
    .blankSecondScreen = true,
    .writesPosition2 = false,
    .sendingPosition1 = "Writing To Card ",
    .waitingPosition1 = "Waiting for Ad Card to be Written",
    .position1Written = "Writing Ad Card Successful",
    .sendingColour = RGB(192, 0, 0),
    .writtenColour = RGB(0, 192, 0),
};

const AdEditorRow kTwoBatchAdEditor{
    .staging = kTwoBatchAdStaging,
    .window = []() -> AdEditor& { return frmTwoBatchAd(); },
    .writeCaption = "Write  Card",
    .saveCaption = "Save ",
    .existingCaption = "Existing",
    .screen3Check = false,
    .cardWrite = kTwoBatchCardWrite,
};

FrmTwoBatchAd& frmTwoBatchAd() { return form<FrmTwoBatchAd>(); }

FrmTwoBatchAd::FrmTwoBatchAd() : AdEditor(kName, kTwoBatchAdEditor) {
  Move(60, 40, 583, 343);

  Image1.Move(8, 6, 140, 40);
  lblHeading.Move(8, 48, 200, 20);

  lblPrompt.Move(kRight, 8, 267, 32);
  progBar.Move(kRight, 42, 267, 14);
  txtAdName.Move(kRight + 60, 64, 150, 22);
  lblAdName.Move(kRight + 30, 88, 210, 18);

  // The ad panel: one screen of two lines.
  shpScreen.setType(ShapeType::RoundedRectangle);
  shpScreen.setFillColor(RGB(0, 150, 0));
  shpScreen.Move(8, 74, 284, 72);
  lblScreen.setCaption("Ad Screen");
  lblScreen.setAlignment(Align::Right);
  lblScreen.Move(14, 101, 74, 18);
  txtAd01.Move(96, 84, 180, 22);
  txtAd02.Move(96, 112, 180, 22);
  for (TextBox* box : {&txtAd01, &txtAd02}) box->setBackColor(RGB(0, 255, 0));

  // The service number: three parts with a hyphen between them.
  lblService.setCaption("Service Number");
  lblService.Move(8, 167, 100, 18);
  txtSvcNumber1.Move(112, 164, 40, 22);
  lblDash1.setCaption("-");
  lblDash1.setAlignment(Align::Center);
  lblDash1.Move(152, 166, 14, 18);
  txtSvcNumber2.Move(166, 164, 40, 22);
  lblDash2.setCaption("-");
  lblDash2.setAlignment(Align::Center);
  lblDash2.Move(206, 166, 14, 18);
  txtSvcNumber3.Move(220, 164, 52, 22);
  const int lengths[] = {3, 3, 4};
  TextBox* parts[] = {&txtSvcNumber1, &txtSvcNumber2, &txtSvcNumber3};
  for (int i = 0; i < 3; ++i) {
    parts[i]->setMaxLength(lengths[i]);
    parts[i]->setAlignment(Align::Center);
    parts[i]->setBackColor(RGB(255, 255, 255));
  }

  // Disable Ads and LOCK, side by side right of the ad panel.
  shpDisableAds.setFillStyle(Fill::Transparent);
  shpDisableAds.Move(kRight + 10, 110, 120, 50);
  chkDisableAds.Move(kRight + 18, 126, 18, 18);
  lblDisableAds.setCaption("      Disable       Ads");
  lblDisableAds.Move(kRight + 38, 116, 88, 36);
  shpLock.Move(kRight + 140, 110, 127, 50);
  Check1.Move(kRight + 148, 126, 18, 18);
  lblLocked.Move(kRight + 168, 118, 95, 34);

  cmdWrite.Move(40, 250, 150, 36);
  cmdSave.Move(212, 250, 150, 36);
  cmdRetreive.Move(384, 250, 150, 36);

  int tab = 0;
  for (Control* c : std::initializer_list<Control*>{&txtAdName, &txtAd01, &txtAd02, &txtSvcNumber1, &txtSvcNumber2,
                                                    &txtSvcNumber3, &cmdSave, &cmdWrite, &cmdRetreive, &Check1,
                                                    &chkDisableAds})
    c->setTabIndex(tab++);

  // The service number keeps its letters as typed.
  wireBoxes({&txtAd01, &txtAd02}, {&txtSvcNumber1, &txtSvcNumber2, &txtSvcNumber3});
  for (TextBox* part : parts) part->onLostFocus = [this, part] { serviceNumberPartAccepted(*part); };
  chkDisableAds.onClick = [this] { chkDisableAds_Click(); };
}

bool FrmTwoBatchAd::serviceNumberPartAccepted(TextBox& part) {
  if (InStr(part.Text(), "-") == 0) return true;
  MsgBox(kHyphenInServiceNumber, vbOKOnly, kHyphenTitle);
  orSkip([&part] { part.SetFocus(); });
  return false;
}

// Also for a Save the closing question runs, which leaves no box.
bool FrmTwoBatchAd::ownBoxesAccepted() {
  for (TextBox* part : {&txtSvcNumber1, &txtSvcNumber2, &txtSvcNumber3})
    if (!serviceNumberPartAccepted(*part)) return false;
  return true;
}

// Unticking from code runs this handler once more: that inner run clears the bit.
void FrmTwoBatchAd::chkDisableAds_Click() {
  if (chkDisableAds.Value() == 1) {
    chkDisableAds.setValue(0);
  } else {
    modPellicor().SettingsFlags &= static_cast<std::uint8_t>(~kFlagAdsAndServiceNumber);
  }
  // The user gives up the ads: a card still being written is given up with them.
  hideKeepingContents();
}

}  // namespace qv
