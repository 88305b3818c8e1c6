/*
 * Builds the five-screen ad editor on top of AdEditor: two constant rows hold what sets it apart,
 * and the constructor places its controls. The base class reads the editor row for captions,
 * staging and the screen 3 check, and gives the row's card-write part to its AdCardWrite member.
 * The ten line boxes are then passed to wireBoxes in screen order, and the base class's save check
 * finds screen 3 by position in that order.
 */
#include "ads/ad_screens.h"

#include <string>

#include "platform/runtime.h"
#include "staging/ad_staging.h"

namespace qv {

namespace {

constexpr std::uint32_t kLineGreen = RGB(0, 255, 0);
constexpr std::uint32_t kPanelGreen = RGB(0, 150, 0);

// Layout, in pixels: the screens down the left, status, name, LOCK and the commands
// down the right.
constexpr int kScreensTop = 74;
// Must stay above kScreenHeight: 68 against 64 leaves 4 pixels between panels.
constexpr int kScreenPitch = 68;
constexpr int kScreenHeight = 64;
constexpr int kTopLineOffset = 8;
constexpr int kBottomLineOffset = 34;
constexpr int kLineHeight = 22;
constexpr int kRight = 424;

}  // namespace

// With writesPosition2 set, cmdWrite2_Click goes on to writePosition2; if it were false, the click
// would do nothing.
const AdCardWriteRow kAdScreensCardWrite{
    .capture = CaptureAdScreens,
    .screenChecks = true,
    .position1Fixes = kPosition1Fixes,
    .blankSecondScreen = false,
    .writesPosition2 = true,
    .sendingPosition1 = "Writing Ad To Card Position 1",
    .waitingPosition1 = "Waiting for Ad Card Position 1 to be Written",
    .position1Written = "Writing Ad Card Position 1 Successful",
    .sendingColour = std::nullopt,
    .writtenColour = std::nullopt,
};

// screen3Check makes Save refuse an ad with both lines of screen 3 empty and text in screen 4 or
// 5. An ad that fills only screens 1 and 2 passes.
const AdEditorRow kAdScreensEditor{
    .staging = kAdScreensStaging,
    .window = []() -> AdEditor& { return frmAd1(); },
    .writeCaption = "Write  Ad ",
    .saveCaption = "Save Ad ",
    .existingCaption = "Existing Ads",
    .screen3Check = true,
    .cardWrite = kAdScreensCardWrite,
};

FrmAd1& frmAd1() { return form<FrmAd1>(); }

FrmAd1::FrmAd1() : AdEditor(kName, kAdScreensEditor) {
  Move(60, 40, 583, 452);

  Image1.Move(8, 6, 140, 40);
  lblHeading.Move(8, 48, 200, 20);

  TextBox* lines[] = {&txtAd01, &txtAd02, &txtAd03, &txtAd04, &txtAd05,
                      &txtAd06, &txtAd07, &txtAd08, &txtAd09, &txtAd10};
  for (int s = 0; s < 5; ++s) {
    const int top = kScreensTop + s * kScreenPitch;
    Shape& panel = shpScreen[static_cast<std::size_t>(s)];
    panel.setType(ShapeType::RoundedRectangle);
    panel.setFillColor(kPanelGreen);
    panel.Move(8, top, 276, kScreenHeight);
    Label& caption = lblScreen[static_cast<std::size_t>(s)];
    caption.setCaption("Ad Screen " + std::to_string(s + 1));
    caption.setAlignment(Align::Right);
    caption.Move(14, top + kTopLineOffset + 2, 76, 18);
    lines[2 * s]->Move(96, top + kTopLineOffset, 180, kLineHeight);
    lines[2 * s + 1]->Move(96, top + kBottomLineOffset, 180, kLineHeight);
  }
  for (TextBox* box : lines) box->setBackColor(kLineGreen);

  // The two positions meet between the lines of screen 3.
  const int split = kScreensTop + 2 * kScreenPitch + kBottomLineOffset - 2;
  // The split is 74 + 136 + 34 - 2 = 242, between screen 3's top line, ending at 240, and its
  // bottom line, starting at 244. The regions run from 70 to 414, so each outline is 172 pixels
  // high.
  const int regionsTop = kScreensTop - 4;
  const int regionsBottom = kScreensTop + 4 * kScreenPitch + kScreenHeight + 4;
  shpPosition1.setFillStyle(Fill::Transparent);
  shpPosition1.Move(4, regionsTop, 410, split - regionsTop);
  lblPosition1.setCaption("Ad Card Position #1");
  lblPosition1.Move(292, (regionsTop + split) / 2 - 9, 118, 18);
  shpPosition2.setFillStyle(Fill::Transparent);
  shpPosition2.Move(4, split, 410, regionsBottom - split);
  lblPosition2.setCaption("Ad Card Position #2");
  lblPosition2.Move(292, (split + regionsBottom) / 2 - 9, 118, 18);

  // Tall enough for the two-line report of a written card, each line wrapped in two.
  lblPrompt.Move(kRight - 4, 2, 151, 60);
  progBar.Move(kRight, 64, 143, 12);
  txtAdName.Move(kRight + 4, 90, 135, kLineHeight);
  lblAdName.Move(kRight - 4, 114, 151, 18);
  shpLock.Move(kRight + 4, 140, 135, 30);
  Check1.Move(kRight + 10, 146, 18, 18);
  lblLocked.Move(kRight + 30, 147, 105, 18);
  cmdWrite.Move(kRight + 8, 200, 127, 32);
  cmdSave.Move(kRight + 8, 244, 127, 32);
  cmdRetreive.Move(kRight + 8, 288, 127, 32);
  cmdWrite2.setCaption("Write  To Tag 2");
  cmdWrite2.Move(kRight + 8, 332, 127, 32);
  cmdWrite2.setVisible(false);

  // One counter runs through both loops: the ad lines take 0 to 9, the name box 10 and LOCK 14.
  int tab = 0;
  for (TextBox* box : lines) box->setTabIndex(tab++);
  for (Control* c : {static_cast<Control*>(&txtAdName), static_cast<Control*>(&cmdSave),
                     static_cast<Control*>(&cmdWrite), static_cast<Control*>(&cmdRetreive),
                     static_cast<Control*>(&Check1)})
    c->setTabIndex(tab++);

  // Keep the boxes in screen order: screensAccepted reads indexes 4 and 5 as screen 3 and
  // everything from 6 on as later screens. The name box is left out because wireBoxes adds it
  // itself.
  wireBoxes({std::begin(lines), std::end(lines)}, {});
  cmdWrite2.onClick = [this] { cmdWrite2_Click(); };
}

}  // namespace qv
