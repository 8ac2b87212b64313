/*
 * Carries a byte string through JSON as Base64 text, leaving the conversion itself to the platform
 * functions.
 */
#include "StreamBase/Coding/Base64.h"

#include <optional>
#include <utility>

#include "Platform/Base/Base64.h"
#include "StreamBase/Coding/Decoder.h"

namespace StreamBase {

Json Base64Bytes::encode(const std::string& bytes) { return Json(Platform::base64Encoded(bytes)); }

std::string Base64Bytes::decode(const Decoder& decoder) {
  std::optional<std::string> bytes = Platform::base64Decoded(decoder.string());
  decoder.require(bytes.has_value(), "Encountered Data is not valid Base64.");
  // The check above throws when the text did not decode, so the optional holds a value here.
  return std::move(*bytes);
}

}  // namespace StreamBase
