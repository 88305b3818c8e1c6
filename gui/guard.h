#pragma once
// Every call from Qt into the program goes through here: nothing may unwind
// through Qt's own frames.
#include <functional>

namespace qv::gui {

void runGuarded(const std::function<void()>& action);

}  // namespace qv::gui
