/*
 * Each call first tries its installed hook, and looks the control up through the runtime only when
 * that hook is empty. The hooks sit in one static set shared by all callers, so a partly filled
 * set redirects some calls and leaves the rest live. A runtime not started or a name not found
 * ends in a null pointer, which each call turns into its own default.
 */
#include "staging/window_reads.h"

#include <utility>

#include "platform/runtime.h"

namespace qv {

namespace {

WindowReadHooks& hooks() {
  static WindowReadHooks installed;
  return installed;
}

// The windows are reached by name, as the module reaches any other window's controls.
Control* windowControl(std::string_view form, std::string_view name) {
  Runtime& rt = Runtime::get();
  if (!rt.started()) return nullptr;
  Form* f = rt.findForm(form);
  return f ? f->control(name) : nullptr;
}

}  // namespace

std::string pulseFallbackBoxText(std::string_view form, std::string_view box) {
  if (hooks().boxText) return hooks().boxText(form, box);
  if (auto* text = dynamic_cast<TextBox*>(windowControl(form, box))) return text->Text();
  return "0";
}

void setStatusLine(std::string_view form, std::string_view caption) {
  if (hooks().statusLine) {
    hooks().statusLine(form, caption);
    return;
  }
  if (auto* label = dynamic_cast<Label*>(windowControl(form, "lblPrompt2"))) label->setCaption(caption);
}

bool optionSelected(std::string_view form, std::string_view option) {
  if (hooks().optionSelected) return hooks().optionSelected(form, option);
  auto* o = dynamic_cast<OptionButton*>(windowControl(form, option));
  return o != nullptr && o->Value();
}

bool controlEnabled(std::string_view form, std::string_view control) {
  if (hooks().controlEnabled) return hooks().controlEnabled(form, control);
  Control* c = windowControl(form, control);
  return c != nullptr && c->Enabled();
}

// The whole set is swapped, so members left empty go back to the real windows. Passing the
// returned set in again restores the earlier state.
WindowReadHooks installWindowReadHooks(WindowReadHooks replacement) {
  return std::exchange(hooks(), std::move(replacement));
}

}  // namespace qv
