// The sanitizer runtime's settings for every test and fuzz target built
// with AddressSanitizer, however it is run (make, ctest, or by hand).
//
// The runtime of clang 14 and GCC 12 intercepts __tls_get_addr to learn
// where each block of dynamic thread-local storage lies, and guesses the
// block's bounds from the layout of glibc 2.19: a block that starts 16 bytes
// into a page is taken to follow a header of glibc's, and the 16 bytes before
// it are read as the block's start and size. glibc 2.36 allocates these
// blocks with malloc, so those bytes are AddressSanitizer's own chunk header,
// and the leak check at exit scans a "block" at a small address and crashes
// (libjpeg's 8-byte thread-local, made when the first JPEG is read, lands
// there in some tens of runs). With the interception off nothing is guessed,
// and nothing is lost: the leak check counts every allocation the dynamic
// linker makes, these blocks among them, as a root.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; } // NOLINT(bugprone-reserved-identifier)
