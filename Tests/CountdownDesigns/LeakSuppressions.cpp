#include <fontconfig/fontconfig.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {

// fontconfig's configuration for the process, read once from the system's files, keeps two
// blocks (288 bytes) through references the leak checker cannot follow, and the checker reported
// them at exit in every test that had read it; each report, though allowed below, had it read
// the whole program's debugging information first, some 0.2 s of a processor a test. Read here
// as the program starts, with the checker looking away, the configuration is never read again:
// the text layers and Qt find it loaded.
[[gnu::constructor]] void readFontconfigsConfigurationUnwatched() {
  __lsan_disable();
  FcInit();
  __lsan_enable();
}

}  // namespace
#endif

// Should fontconfig read its configuration again (its files changed under a long test), those
// blocks are not ours to free either: the leak checker is told so in the test programs that draw
// text through fontconfig (this one, Platform's, InputKit's, StreamEngine's, the studio's and the
// views' integration tests).
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
