#pragma once

#include <filesystem>
#include <string_view>

namespace Platform {

// Records a fatal signal of this process: the signal, its code, the time, the crashed thread's
// call stack and the process's memory map, written into a file opened beforehand. The handler
// only writes (no allocation, no locks); then the process dies of the signal as it would have.
// `CrashRecord` reads the file at the next start.
namespace CrashRecorder {

// Empties `recordFile` and handles SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP and SIGABRT from
// now on. `appVersion` is written into every record. Reports whether the file could be opened.
bool install(const std::filesystem::path& recordFile, std::string_view appVersion);

}  // namespace CrashRecorder

}  // namespace Platform
