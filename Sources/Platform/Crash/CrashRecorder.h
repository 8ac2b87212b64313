#pragma once

#include <filesystem>
#include <string_view>

#include "Platform/Base/Failure.h"

namespace Platform {

// Records a fatal signal of this process: the signal, its code, the time, the crashed thread's
// call stack and the process's memory map, written into a file opened beforehand. The handler
// only writes (no allocation, no locks); then the process dies of the signal as it would have.
// `CrashRecord` reads the file at the next start.
namespace CrashRecorder {

// Empties `recordFile` and handles SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP and SIGABRT from
// now on. `appVersion` is written into every record. Fails, with the system's error and
// handling nothing, when the file cannot be opened.
Expected<void> install(const std::filesystem::path& recordFile, std::string_view appVersion);

}  // namespace CrashRecorder

}  // namespace Platform
