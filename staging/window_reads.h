#pragma once
// The few places where the module reads or sets a control of an editor window.
// They reach the window by name through the runtime, so the module does not depend
// on the window classes; tests may install fakes in their place.
#include <functional>
#include <string>
#include <string_view>

namespace qv {

// Text of one time box of an editor, read by a tag-file writer's pulse fallback:
// form is the editor's window name ("frmNewRecipe"), box the control name
// ("txtFSmallOnPreMin", "txtFSmallOnPreSec", ...). No such box: "0".
std::string pulseFallbackBoxText(std::string_view form, std::string_view box);

// Sets the caption of the status line (lblPrompt2) of the window whose recipe or
// card the reader is reading ("frmNewRecipe", "Writing Recipe"). No such label:
// nothing.
void setStatusLine(std::string_view form, std::string_view caption);

// Whether an option button of an editor is selected (a writer's brew button). No
// such option: false.
bool optionSelected(std::string_view form, std::string_view option);

// Whether a control of an editor is enabled (a reader tells grinder values from a
// brew button by the gate box). No such control: false.
bool controlEnabled(std::string_view form, std::string_view control);

struct WindowReadHooks {
  std::function<std::string(std::string_view form, std::string_view box)> boxText;
  std::function<void(std::string_view form, std::string_view caption)> statusLine;
  std::function<bool(std::string_view form, std::string_view option)> optionSelected;
  std::function<bool(std::string_view form, std::string_view control)> controlEnabled;
};

// Installs hooks; returns the ones they replace.
WindowReadHooks installWindowReadHooks(WindowReadHooks hooks);

}  // namespace qv
