// Linked into every program of the sanitizer build (and into the soak viewer): shared
// libraries opened at run time stay mapped until the process ends. The GL driver is otherwise
// unloaded before LeakSanitizer looks at exit; what its globals still pointed to then looks
// leaked, from frames shown as "<unknown module>" that no suppression can name. Kept mapped,
// the driver's memory stays reachable, and anything it does leave behind is reported under
// its own module's name (see lsan.supp). Defined in the executable, this dlclose takes
// precedence over the C library's.
extern "C" int dlclose(void*) {
    return 0;
}
