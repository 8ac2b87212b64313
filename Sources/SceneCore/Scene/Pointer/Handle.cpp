#include "SceneCore/Scene/Pointer/Handle.h"

#include "StreamBase/Coding/CaseTexts.h"

namespace SceneCore {

namespace {

constexpr StreamBase::CaseTexts<Handle, 8> names{"Handle",
                                                 {{
                                                     {Handle::topLeft, "topLeft"},
                                                     {Handle::top, "top"},
                                                     {Handle::topRight, "topRight"},
                                                     {Handle::right, "right"},
                                                     {Handle::bottomRight, "bottomRight"},
                                                     {Handle::bottom, "bottom"},
                                                     {Handle::bottomLeft, "bottomLeft"},
                                                     {Handle::left, "left"},
                                                 }}};

}  // namespace

std::string_view rawValue(Handle handle) { return names.text(handle); }

std::optional<Handle> handleFromRawValue(std::string_view text) { return names.value(text); }

}  // namespace SceneCore

namespace StreamBase {

Json Codec<SceneCore::Handle>::encode(SceneCore::Handle handle) {
  return SceneCore::names.encode(handle);
}

SceneCore::Handle Codec<SceneCore::Handle>::decode(const Decoder& decoder) {
  return SceneCore::names.decode(decoder);
}

}  // namespace StreamBase
