#pragma once
// The steps the selectors' buttons share: from the folder step on, a step that
// fails is skipped and the next one runs.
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
