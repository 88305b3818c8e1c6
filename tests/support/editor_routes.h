#pragma once
// How a user reaches each of the five recipe editors from the start-up window, for
// tests that run one case through all of them.
#include "support/driver.h"

namespace qv::test {

struct EditorRoute {
  const char* name;
  const char* startButton;  // on the start-up window
  const char* selector;     // the selector it opens, or ""
  const char* selectorButton;
  const char* window;
  const char* fileWindow;
  const char* numberedFolder;
  const char* dedicatedFolder;
  const char* number;  // typed into the number box; nullptr: the preset's stands
};

inline constexpr EditorRoute kCoffeeRoute{"Coffee",       "btnCoffeeThreeBatch", "frmCoffeeOnlySelector",
                                          "cmdNew",       "frmNewRecipe",        "frmFile",
                                          "Kestrum",      "DedFunnel",           "12"};
inline constexpr EditorRoute kTwoBatchRoute{"TwoBatch",       "btnCoffeeTwoBatch", "frmCoffeeTwoBatchSelector",
                                            "cmdNew",         "frmTwoBatchRecipe", "frmTwoBatchFile",
                                            "TwoBatchRecipe", "TwoBatchDedFunnel", "12"};
inline constexpr EditorRoute kIcedTeaRoute{"IcedTea",        "btnIcedTea",       "frmIcedTeaSelector",
                                           "btnNumberedTea", "frmTeaRecipe",     "frmIcedTeaFile",
                                           "IcedTeaRecipe",  "IcedTeaDedFunnel", "1500"};
inline constexpr EditorRoute kHotTeaRoute{"HotTea",       "btnHotTea",       "",
                                          "",             "frmHotTeaRecipe", "frmHotTeaFile",
                                          "HotTeaRecipe", "HotTeaDedFunnel", nullptr};
inline constexpr EditorRoute kIcedCoffeeRoute{"IcedCoffee",       "btnIcedCoffee",       "",
                                              "",                 "frmIcedCoffeeRecipe", "frmIcedCoffeeFile",
                                              "IcedCoffeeRecipe", "IcedCoffeeDedFunnel", nullptr};

inline constexpr EditorRoute kEditorRoutes[] = {kCoffeeRoute, kTwoBatchRoute, kIcedTeaRoute, kHotTeaRoute,
                                                kIcedCoffeeRoute};

// From the start-up window into the editor, its number typed where it has no preset one.
inline void openEditor(Driver& drv, const EditorRoute& e) {
  drv.click("frmSwitchboard", e.startButton);
  if (*e.selector) drv.click(e.selector, e.selectorButton);
  if (e.number) drv.fill(e.window, "txtNum", e.number);
}

// The editor's own Dedicated Funnel button, pressed with no edit for it to ask about
// first: the focus leaves its box beforehand (leaving a volume box writes its twin,
// an edit) and the mark is cleared.
inline void pressDedicatedUnchanged(Driver& drv, const char* window) {
  drv.focus(window, "txtName");
  drv.setChanged(window, false);
  drv.click(window, "cmdDedicated");
}

}  // namespace qv::test
