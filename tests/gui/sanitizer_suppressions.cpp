// The system's font library keeps caches alive until the process ends; the
// leak checker of sanitized builds is told so.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
