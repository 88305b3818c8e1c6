#pragma once
// The one place where the module sets a control of a window by name: the status
// line of the window whose recipe or card a reader is reading. The name is the
// window's and the label's whole name, never one put together from pieces; the
// boxes of an editor are read through its typed view (staging/recipe_view.h).
#include <functional>
#include <string>
#include <string_view>

namespace qv {

// Sets the caption of the status line (lblPrompt2) of the window whose recipe or
// card the reader is reading ("frmNewRecipe", "Writing Recipe"). A window or label
// that does not exist raises Error 5; without a running program nothing happens.
void setStatusLine(std::string_view form, std::string_view caption);

struct WindowReadHooks {
  std::function<void(std::string_view form, std::string_view caption)> statusLine;
};

// Installs hooks; returns the ones they replace.
WindowReadHooks installWindowReadHooks(WindowReadHooks hooks);

}  // namespace qv
