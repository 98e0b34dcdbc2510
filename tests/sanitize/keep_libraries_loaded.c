/* Preloaded into sanitizer runs: libraries are never unloaded, so that LeakSanitizer can still
   name the library of a leak found at exit (the GL driver unloads itself before that). */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
