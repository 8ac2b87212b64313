#pragma once

#include <source_location>
#include <string_view>

namespace Platform {

// Reports a broken precondition and stops the program. Only our own code can reach it: values
// from outside enter through decoding or checking factories, never through a checked constructor.
[[noreturn]] void preconditionFailed(std::string_view reason,
                                     std::source_location where = std::source_location::current());

}  // namespace Platform

// Stops the program with the reason when the condition does not hold. Always on, also in
// release builds: a broken precondition means our own code is wrong.
#define TESSARY_PRECONDITION(condition, reason) \
  do {                                          \
    if (!(condition)) [[unlikely]] {            \
      ::Platform::preconditionFailed(reason);   \
    }                                           \
  } while (false)
