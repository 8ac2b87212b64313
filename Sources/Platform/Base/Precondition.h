#pragma once

#include <string_view>

namespace Platform {

// Reports a broken precondition and stops the program. Only our own code can reach it: values
// from outside enter through decoding or checking factories, never through a checked constructor.
// The place comes from the macro below (clang 14 has no std::source_location).
[[noreturn]] void preconditionFailed(std::string_view reason, const char* file, unsigned line);

}  // namespace Platform

// Stops the program with the reason when the condition does not hold. Always on, also in
// release builds: a broken precondition means our own code is wrong.
#define TESSARY_PRECONDITION(condition, reason)                   \
  do {                                                            \
    if (!(condition)) [[unlikely]] {                              \
      ::Platform::preconditionFailed(reason, __FILE__, __LINE__); \
    }                                                             \
  } while (false)
