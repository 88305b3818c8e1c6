#pragma once
// The look the three selector windows share: a picture, three fixed captions and
// a column of buttons.
#include <initializer_list>

#include "platform/controls.h"
#include "platform/form.h"

namespace qv {

struct SelectorButton {
  CommandButton& button;
  const char* caption;
};

void layOutSelector(Form& window, Image& picture, Label& selectLabel, Label& quorvaneLabel, Label& pellicorLabel,
                    std::initializer_list<SelectorButton> buttons);

}  // namespace qv
