// Under the sanitizers: fontconfig, under cairo's text drawing in the plots
// and the inspection report's tolerance graph, keeps its caches until exit by
// design; leak checking must not count them.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT
  return "leak:libfontconfig\n";
}
