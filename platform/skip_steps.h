#pragma once
// Steps that may fail without stopping what follows: a failing step is skipped and
// the next one runs. The selectors' buttons, the Saves and the file-window steps
// all go this way from the folder step on.
#include <exception>
#include <string_view>

#include "platform/controls.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/runtime.h"

namespace qv {

template <class Step>
void orSkip(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

// A folder under the program folder, written the classic way ("\TwoBatchRecipe\");
// one that exists is no error.
inline void createProgramFolder(std::string_view classicFolder) {
  orSkip([&] { MkDir(AppFile(classicFolder)); });
}

// A control of a window reached by name, so that a selector needs no window class
// of the windows it prepares; nullptr when the program has no such window or control.
template <class C>
C* controlOf(std::string_view window, std::string_view name) {
  Form* f = Runtime::get().findForm(window);
  return f ? dynamic_cast<C*>(f->control(name)) : nullptr;
}

}  // namespace qv
