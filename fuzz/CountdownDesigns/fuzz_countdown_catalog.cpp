// The countdown catalogue over any bytes, as a download or a damaged cache gives it: it reads
// as a catalogue or as nothing, and never stops the program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "CountdownDesigns/CountdownCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)CountdownDesigns::CountdownCatalog::fromData(bytes);
  return 0;
}
