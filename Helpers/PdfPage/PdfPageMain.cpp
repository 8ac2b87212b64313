// tessary-pdf-page: draws one page of a PDF from outside, in a process of its own.
#include "Platform/Pdf/PdfPageProgram.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's build cannot limit its address space (see
// `PdfPageProgram::addressSpaceBytes`): its sanitizer ends it once its resident memory passes
// as much. Options given in ASAN_OPTIONS come on top of these.
static_assert(Platform::PdfPageProgram::addressSpaceBytes == std::uint64_t{1024} << 20);
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "hard_rss_limit_mb=1024"; }
#endif

int main(int argc, char** argv) { return Platform::PdfPageProgram::run(argc, argv); }
