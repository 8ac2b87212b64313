// The saved sound setup over any bytes: it reads or is refused with a decoding error, and what
// reads is written back as a text that reads as the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "SoundKit/Chain/SoundSettings.h"
#include "StreamBase/Coding/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using SoundKit::SoundSettings;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<SoundSettings> settings;
  try {
    settings = StreamBase::decodeJson<SoundSettings>(text);
  } catch (const StreamBase::DecodingError&) {
    return 0;
  }
  const std::string written = StreamBase::encodeJsonText(*settings);
  if (!(StreamBase::decodeJson<SoundSettings>(written) == *settings)) std::abort();
  return 0;
}
