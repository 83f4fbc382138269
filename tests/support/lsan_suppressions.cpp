// Leak reports the sanitizer build must not fail on: allocations that system libraries
// keep for the life of the process and that no code of ours can free.
extern "C" const char* __lsan_default_suppressions() {
    // libdbus (loaded by SDL for input methods) keeps its global state until
    // dbus_shutdown(), which SDL deliberately leaves to the application.
    return "leak:libdbus-1.so\n";
}
