#include "staging/window_reads.h"

#include <utility>

#include "platform/error.h"
#include "platform/runtime.h"

namespace qv {

namespace {

WindowReadHooks& hooks() {
  static WindowReadHooks installed;
  return installed;
}

}  // namespace

void setStatusLine(std::string_view form, std::string_view caption) {
  if (hooks().statusLine) {
    hooks().statusLine(form, caption);
    return;
  }
  Runtime& rt = Runtime::get();
  if (!rt.started()) return;
  Form* f = rt.findForm(form);
  auto* label = f ? dynamic_cast<Label*>(f->control("lblPrompt2")) : nullptr;
  if (!label)
    throw Error(kErrInvalidProcedureCall, "No status line lblPrompt2 on the window " + std::string(form));
  label->setCaption(caption);
}

WindowReadHooks installWindowReadHooks(WindowReadHooks replacement) {
  return std::exchange(hooks(), std::move(replacement));
}

}  // namespace qv
