#include "InputKit/Contract/InputRole.h"

#include "StreamBase/Coding/CaseTexts.h"

namespace InputKit {

namespace {

constexpr StreamBase::CaseTexts<InputRole, 2> texts{
    "InputRole", {{{InputRole::camera, "camera"}, {InputRole::switcher, "switcher"}}}};

}  // namespace

std::string_view rawValue(InputRole role) { return texts.text(role); }

std::optional<InputRole> inputRoleFromRawValue(std::string_view text) { return texts.value(text); }

}  // namespace InputKit

StreamBase::Json StreamBase::Codec<InputKit::InputRole>::encode(InputKit::InputRole role) {
  return InputKit::texts.encode(role);
}

InputKit::InputRole StreamBase::Codec<InputKit::InputRole>::decode(const Decoder& decoder) {
  return InputKit::texts.decode(decoder);
}
