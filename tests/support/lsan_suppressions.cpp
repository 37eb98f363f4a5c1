// fontconfig keeps its configuration for the whole run and frees it only
// at FcFini, which a running program never calls: not ours to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
