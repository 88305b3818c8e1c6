/*
 * Gives a selector window its shared look: picture and captions at fixed places, one button per
 * list entry, then a window height that follows from the number of buttons. Click handlers are not
 * set here.
 */
#include "shell/selector_layout.h"

namespace qv {

namespace {
constexpr int kWidth = 400;
constexpr int kButtonLeft = 40;
constexpr int kButtonWidth = 320;  // room for the longest caption on one line
constexpr int kButtonHeight = 28;
constexpr int kButtonStep = 34;
constexpr int kFirstButtonTop = 158;
constexpr int kTitleBarAndMargins = 56;
}  // namespace

void layOutSelector(Form& window, Image& picture, Label& selectLabel, Label& quorvaneLabel, Label& pellicorLabel,
                    std::initializer_list<SelectorButton> buttons) {
  window.setCaption("ZELK Quorvane System Switchboard");

  picture.setPicture("QuorvaneLogo");
  picture.Move((kWidth - 120) / 2, 10, 120, 60);
  quorvaneLabel.setCaption("Quorvane");
  quorvaneLabel.setAlignment(Align::Center);
  quorvaneLabel.Move(20, 78, kWidth - 40, 20);
  pellicorLabel.setCaption("Pellicor");
  pellicorLabel.setAlignment(Align::Center);
  pellicorLabel.Move(20, 100, kWidth - 40, 20);
  selectLabel.setCaption("Select a Function Below");
  selectLabel.setAlignment(Align::Center);
  selectLabel.Move(20, 128, kWidth - 40, 20);

  int top = kFirstButtonTop;
  int tab = 0;
  // List order decides both the place in the column and the tab order, which starts at 0.
  for (const SelectorButton& b : buttons) {
    b.button.setCaption(b.caption);
    b.button.Move(kButtonLeft, top, kButtonWidth, kButtonHeight);
    b.button.setTabIndex(tab++);
    top += kButtonStep;
  }
  // The loop leaves top one step past the last button. With five buttons it ends at 328, so the
  // client height is 328 - 34 + 28 = 322 and the window height 378.
  const int clientHeight = top - kButtonStep + kButtonHeight;
  window.Move(260, 160, kWidth, clientHeight + kTitleBarAndMargins);
}

}  // namespace qv
