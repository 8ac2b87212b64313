#pragma once

#include <cstddef>
#include <string_view>

namespace Platform {

// Writes all the bytes to the descriptor, going on after interrupted calls and short writes;
// stops at the first real error. Gives how many bytes were written. Async-signal-safe.
std::size_t writeFully(int descriptor, std::string_view bytes);

}  // namespace Platform
