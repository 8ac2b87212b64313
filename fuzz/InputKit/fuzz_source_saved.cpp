// Reads any bytes as the saved record of a source: it must be read or refused with a decoding
// error, and a record that is read must read back the same after being written.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "InputKit/Contract/SavedSource.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto saved = StreamBase::decodeJson<InputKit::SavedSource>(text);
    const auto again =
        StreamBase::decodeJson<InputKit::SavedSource>(StreamBase::encodeJsonText(saved));
    if (!(again == saved)) __builtin_trap();
  } catch (const StreamBase::DecodingError&) {
  }
  return 0;
}
