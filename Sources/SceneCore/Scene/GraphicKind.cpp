/*
 * Translates graphic kinds to and from their text. One table serves both directions, and the JSON
 * codec goes through the same two lookups, so the saved text is the table's text.
 */
#include "SceneCore/Scene/GraphicKind.h"

#include <string>
#include <utility>

namespace SceneCore {

namespace {

// A new kind needs a row here and a larger array size. Without its row it would be written as
// empty text and its name would not be read back.
constexpr std::array<std::pair<GraphicKind, std::string_view>, 5> names{{
    {GraphicKind::lowerThird, "lowerThird"},
    {GraphicKind::countdown, "countdown"},
    {GraphicKind::message, "message"},
    {GraphicKind::seriesBar, "seriesBar"},
    {GraphicKind::sermonSlides, "sermonSlides"},
}};

}  // namespace

std::string_view rawValue(GraphicKind kind) {
  for (const auto& [candidate, name] : names) {
    if (candidate == kind) return name;
  }
  return {};
}

std::optional<GraphicKind> graphicKindFromRawValue(std::string_view text) {
  for (const auto& [kind, name] : names) {
    // The match is exact: "Countdown" does not find "countdown".
    if (name == text) return kind;
  }
  return std::nullopt;
}

}  // namespace SceneCore

namespace StreamBase {

Json Codec<SceneCore::GraphicKind>::encode(SceneCore::GraphicKind kind) {
  return Json(SceneCore::rawValue(kind));
}

SceneCore::GraphicKind Codec<SceneCore::GraphicKind>::decode(const Decoder& decoder) {
  const std::string text = decoder.string();
  const auto kind = SceneCore::graphicKindFromRawValue(text);
  if (!kind) {
    decoder.fail(DecodingError::Kind::dataCorrupted,
                 "Cannot initialize GraphicKind from invalid String value " + text);
  }
  return *kind;
}

}  // namespace StreamBase
