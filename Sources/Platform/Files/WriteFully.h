#pragma once

#include <cstddef>
#include <string_view>

#include "Platform/Base/Failure.h"

namespace Platform {

// Writes all the bytes to the descriptor, going on after interrupted calls and short writes;
// stops at the first real error, or at a call that writes nothing. Gives how many bytes were
// written; when that is fewer, errno holds the failing call's error (0 for a call that wrote
// nothing). Async-signal-safe, as a Failure's sentence is not: for a crash handler's writes.
std::size_t writeFullySignalSafe(int descriptor, std::string_view bytes);

// The same for ordinary code: nothing when every byte was written, else the system's error
// (`std::errc::io_error` for a call that wrote nothing). `written`, when given, gets how many
// bytes were written either way.
Expected<void> writeFully(int descriptor, std::string_view bytes, std::size_t* written = nullptr);

}  // namespace Platform
