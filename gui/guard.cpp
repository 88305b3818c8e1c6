#include "gui/guard.h"

#include <cstdio>
#include <exception>

#include "platform/host.h"

namespace qv::gui {

void runGuarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramEnded&) {
    // Only a host whose end is intercepted (tests) gets here; the program is over.
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane: unhandled error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "quorvane: unhandled error\n");
  }
}

}  // namespace qv::gui
