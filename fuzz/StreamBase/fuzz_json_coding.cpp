// The JSON coding layer over any bytes: a text either parses or is refused as data corrupted;
// every value it gives can be walked with a decoder, which refuses only with a decoding error;
// and what parses is written back, in both key orders, as a text that parses to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/DateCodec.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"
#include "StreamBase/Coding/EncodingError.h"

namespace {

using namespace StreamBase;

template <class Read>
void tryReading(Read read) {
  try {
    read();
  } catch (const DecodingError&) {
  }
}

void walk(const Decoder& decoder) {
  tryReading([&] { decoder.boolean(); });
  tryReading([&] { decoder.string(); });
  tryReading([&] { decoder.number(); });
  tryReading([&] { decoder.decode<float>(); });
  tryReading([&] { decoder.decode<std::int32_t>(); });
  tryReading([&] { decoder.decode<std::int64_t>(); });
  tryReading([&] { decoder.integer(0, 100, "Small"); });
  tryReading([&] { decoder.oneCase({"a", "b", ""}); });
  tryReading([&] { decoder.decode<std::vector<double>>(); });
  tryReading([&] { decoder.decode<std::vector<std::string>>(); });
  tryReading([&] {
    // A date that reads is written back as the very same text.
    const Platform::Date date = decoder.decode<Platform::Date>();
    if (encodeJson(date) != decoder.json()) std::abort();
  });
  const Json& json = decoder.json();
  if (json.is_array()) {
    for (const Decoder& element : decoder.elements()) walk(element);
  } else if (json.is_object()) {
    for (const auto& [key, member] : json.items()) {
      if (auto present = decoder.ifPresent(key)) walk(*present);
      walk(decoder[key]);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Json document;
  try {
    document = parseJson(text);
  } catch (const DecodingError& error) {
    if (error.kind() != DecodingError::Kind::dataCorrupted) std::abort();
    return 0;
  }
  for (const KeyOrder order : {KeyOrder::asWritten, KeyOrder::sorted}) {
    std::string written;
    try {
      written = jsonText(document, order);
    } catch (const EncodingError&) {
      continue;  // a parsed number beyond a double's range
    }
    const Json again = parseJson(written);
    if (order == KeyOrder::asWritten && again != document) std::abort();
    if (jsonText(again, order) != written) std::abort();
  }
  walk(Decoder(document));
  return 0;
}
