// Under LeakSanitizer: fontconfig keeps its caches for the life of the process on purpose; those
// blocks are not leaks of the client.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
