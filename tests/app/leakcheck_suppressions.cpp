// LeakSanitizer settings of the leak-checking viewer.
//
// fontconfig 2.14 loses part of the configuration it parses in FcInit (reproducible with
// FcInit alone); that memory is the library's, not ours.
//
// Mesa's software driver leaves two blocks behind once it has been unloaded at exit. Frames of
// unloaded code are only told apart from ours while nothing else occupies their addresses, and
// the symbolizer maps our own executable into that freed range. Unsymbolized frames keep the
// module names (so the suppression and the leak test still see whose code it is); set
// LSAN_OPTIONS=symbolize=1 for function names.
extern "C" const char* __lsan_default_options() {
    return "symbolize=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
