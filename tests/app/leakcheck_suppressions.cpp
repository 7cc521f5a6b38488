// LeakSanitizer settings of the leak-checking viewer.
//
// fontconfig 2.14 loses part of the configuration it parses in FcInit (reproducible with
// FcInit alone); that memory is the library's, not ours.
//
// The GL driver stays mapped until the check (keep_libraries_loaded.cpp), so what it still
// holds at exit stays reachable. Frames are left unsymbolized (the module names are enough to
// tell whose code it is); set LSAN_OPTIONS=symbolize=1 for function names.
extern "C" const char* __lsan_default_options() {
    return "symbolize=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
