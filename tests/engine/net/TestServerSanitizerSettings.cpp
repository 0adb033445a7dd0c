// ctest-label: threads
// The Debian cpp-httplib library is not built with ThreadSanitizer, which then misreads its
// internal hand-offs between server threads as races. Only the memory functions that library
// calls itself are ignored; the code under test and the test handlers stay checked.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n";
}
#endif
