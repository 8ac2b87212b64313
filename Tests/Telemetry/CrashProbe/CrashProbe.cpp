// A program with the app's own name that records its fatal signal as the app does, then writes
// through a null pointer in its own code: the crash the analytics road starts from.
// Usage: QovVovividir-crash-probe <record file>
#include <cstdint>

#include "Platform/Crash/CrashRecorder.h"

namespace {

// Kept out of line, so that the failed instruction is the first frame and lies in this program.
// The write lands in the unmapped page at address 0, a few bytes in, as a field of a null object
// would (the undefined-behaviour checker stops a write to exactly 0 before it faults).
[[gnu::noinline]] void writeThroughANullPointer() {
  volatile std::uintptr_t address = 16;
  *reinterpret_cast<volatile int*>(address) = 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (!Platform::CrashRecorder::install(argv[1], "1.4 (27)")) return 3;
  writeThroughANullPointer();
  return 4;
}
