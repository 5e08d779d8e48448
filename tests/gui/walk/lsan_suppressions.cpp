// Fontconfig keeps its caches until exit by design, and libdbus, which Qt's
// xcb platform loads, keeps its connection's buffers.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libdbus-1\n";
}
