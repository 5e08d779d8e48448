// Fontconfig, under cairo's text drawing in the plots, keeps its caches
// until exit by design.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}
