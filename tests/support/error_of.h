#pragma once
#include <functional>

#include "platform/error.h"

namespace qv::test {

// The error number a call raises, 0 when it raises none.
inline int errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace qv::test
