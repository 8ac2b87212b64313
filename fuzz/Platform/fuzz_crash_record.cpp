// A crash record left by a dying run, as any bytes: it gives a record or nothing, and a record
// always yields its reason and its diagnostic payload.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Crash/CrashRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto record = Platform::CrashRecord::parse(text)) {
    (void)record->terminationReason();
    (void)record->exceptionType();
    (void)record->payload();
  }
  return 0;
}
