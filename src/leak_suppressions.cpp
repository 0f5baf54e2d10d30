// Sanitizer builds only: the leak checker is told of the memory fontconfig (under pango, in
// the drawing module) never frees, a few hundred bytes of its caches at each first use, so
// that a leak of the program's own still fails the run; and it keeps quiet about having been
// told, so that standard error holds only the program's own lines.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
