#include "StreamBase/Permission.h"

#include <array>
#include <string>
#include <utility>

namespace StreamBase {

namespace {

constexpr std::array<std::pair<Permission, std::string_view>, 4> texts{{
    {Permission::camera, "camera"},
    {Permission::microphone, "microphone"},
    {Permission::screenRecording, "screenRecording"},
    {Permission::localNetwork, "localNetwork"},
}};

}  // namespace

std::string_view rawValue(Permission permission) {
  for (const auto& [candidate, text] : texts) {
    if (candidate == permission) return text;
  }
  return {};
}

std::optional<Permission> permissionFromRawValue(std::string_view text) {
  for (const auto& [permission, candidate] : texts) {
    if (candidate == text) return permission;
  }
  return std::nullopt;
}

Json Codec<Permission>::encode(Permission permission) { return Json(rawValue(permission)); }

Permission Codec<Permission>::decode(const Decoder& decoder) {
  const std::string text = decoder.string();
  const auto permission = permissionFromRawValue(text);
  if (!permission) {
    decoder.fail(DecodingError::Kind::dataCorrupted,
                 "Cannot initialize Permission from invalid String value " + text);
  }
  return *permission;
}

}  // namespace StreamBase
