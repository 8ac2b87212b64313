/*
 * Turns scenes or a Holding slide into versioned JSON bytes and back. Writing wraps the payload in
 * an envelope, adjusts its numbers, then makes the text and escapes its slashes. Reading takes the
 * version first, and that decides how the payload is treated and which outcome is returned. Both
 * kinds of document share one reading template and differ only in the `checking` function, which
 * builds the SceneSetup whose rules are tested.
 */
#include "SceneCore/Scene/Format/ScenesFormat.h"

#include <cmath>
#include <functional>

#include "SceneCore/Scene/Model/SceneSetup.h"
#include "StreamBase/Coding/Codec.h"

namespace SceneCore::ScenesFormat {

namespace {

using StreamBase::Json;

// Whole numbers held as doubles are written as integers ("1", not "1.0"), the way the format
// has always written them; they read back as the same doubles.
void writeWholeNumbersAsIntegers(Json& value) {
  // Arrays and objects are walked down to their leaves, which are replaced in place through the
  // reference.
  if (value.is_structured()) {
    for (Json& element : value) writeWholeNumbersAsIntegers(element);
    return;
  }
  if (!value.is_number_float()) return;
  const double number = value.get<double>();
  constexpr double exactIntegers = 9007199254740992.0;  // 2^53
  const bool negativeZero = number == 0 && std::signbit(number);
  // Below 2^53 a whole double converts to a 64-bit integer exactly. 3.0 becomes 3 and 2.5 stays as
  // it is; negative zero also stays a float, because integer 0 would lose its sign.
  if (std::isfinite(number) && std::trunc(number) == number && std::abs(number) < exactIntegers &&
      !negativeZero) {
    value = static_cast<std::int64_t>(number);
  }
}

std::string documentBytes(Json payload) {
  Json envelope = Json::object();
  envelope["version"] = version;
  envelope["payload"] = std::move(payload);
  // Has to run before the text is made, since it changes the JSON values and not the characters.
  writeWholeNumbersAsIntegers(envelope);
  const std::string text = StreamBase::jsonText(envelope, StreamBase::KeyOrder::sorted);
  // A forward slash can only stand inside a string; it is written escaped.
  std::string bytes;
  bytes.reserve(text.size());
  for (char c : text) {
    // The string a/b is written as a\/b, which JSON readers take as the same string.
    if (c == '/') bytes += '\\';
    bytes += c;
  }
  return bytes;
}

template <class Payload>
Payload readPayload(const StreamBase::Decoder& document) {
  (void)document.decode<std::int64_t>("version");
  return document.decode<Payload>("payload");
}

// Sorts a document by version: above 4 is Newer, below 4 is Damaged, and 4 itself is Current only
// if the payload both decodes and keeps the rules. Decoding errors are caught here and become part
// of the result.
template <class Payload>
Reading<Payload> decode(std::string_view bytes,
                        const std::function<SceneSetup(const Payload&)>& checking) {
  using Result = Reading<Payload>;
  Json json;
  std::int64_t documentVersion = 0;
  try {
    json = StreamBase::parseJson(bytes);
    // Read on its own before the payload, so that a version 5 document with an unfamiliar payload
    // is still reported as newer and not as a reader error.
    documentVersion = StreamBase::Decoder(json).decode<std::int64_t>("version");
  } catch (const StreamBase::DecodingError& error) {
    return Result{error};
  }
  const StreamBase::Decoder document(json);
  if (documentVersion > version) {
    typename Loaded<Payload>::Newer newer{documentVersion, std::nullopt};
    try {
      Payload payload = readPayload<Payload>(document);
      // A newer payload that decodes but breaks a rule leaves `readable` empty; the broken rule is
      // not reported.
      if (!checking(payload).brokenInvariant()) newer.readable = std::move(payload);
    } catch (const StreamBase::DecodingError&) {
      // A newer payload this build cannot read is no error: the document is newer.
    }
    return Result{Loaded<Payload>{std::move(newer)}};
  }
  if (documentVersion < version) {
    return Result{
        Damaged{"version " + std::to_string(documentVersion) + " is not readable by this build"}};
  }
  try {
    Payload payload = readPayload<Payload>(document);
    // The check comes before the move below, which would leave `payload` emptied.
    if (auto sentence = checking(payload).brokenInvariant()) return Result{Damaged{*sentence}};
    return Result{Loaded<Payload>{typename Loaded<Payload>::Current{std::move(payload)}}};
  } catch (const StreamBase::DecodingError& error) {
    return Result{error};
  }
}

}  // namespace

std::string encode(const StreamBase::SharedList<Scene>& scenes) {
  return documentBytes(StreamBase::encodeJson(scenes));
}

std::string encode(const HoldingSlide& holdingSlide) {
  return documentBytes(StreamBase::encodeJson(holdingSlide));
}

Reading<StreamBase::SharedList<Scene>> decodeScenes(std::string_view bytes) {
  return decode<StreamBase::SharedList<Scene>>(bytes,
                                               [](const StreamBase::SharedList<Scene>& scenes) {
                                                 return SceneSetup{scenes, {}};
                                               });
}

Reading<HoldingSlide> decodeHoldingSlide(std::string_view bytes) {
  return decode<HoldingSlide>(bytes, [](const HoldingSlide& holdingSlide) {
    return SceneSetup{{}, holdingSlide};
  });
}

}  // namespace SceneCore::ScenesFormat
