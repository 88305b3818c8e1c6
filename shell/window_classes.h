#pragma once
// The program's window classes, made known to the runtime at the program's start
// (and by the test driver at each fresh start), so that a window is found by its
// name whatever ran before. The recipe editors hand staging their views here too.
namespace qv {

void registerWindowClasses();

}  // namespace qv
