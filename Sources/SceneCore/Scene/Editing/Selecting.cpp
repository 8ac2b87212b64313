#include "SceneCore/Scene/Editing/Selecting.h"

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EmptyCase.h"

namespace SceneCore {

namespace {

StreamBase::Json withLayer(const char* caseName, const StreamBase::LayerID& layer) {
  StreamBase::Json payload = StreamBase::Json::object();
  payload["layer"] = layer.encode();
  return StreamBase::oneCaseObject(caseName, payload);
}

}  // namespace

StreamBase::Json Selecting::encode() const {
  if (const auto* only = std::get_if<Only>(&value)) return withLayer("only", only->layer);
  if (const auto* toggle = std::get_if<Toggle>(&value)) return withLayer("toggle", toggle->layer);
  return StreamBase::oneCaseObject(std::holds_alternative<All>(value) ? "all" : "none");
}

Selecting Selecting::decode(const StreamBase::Decoder& decoder) {
  const auto [position, payload] = decoder.oneCase({"only", "toggle", "all", "none"});
  switch (position) {
    case 0:
      return only(payload.decode<StreamBase::LayerID>("layer"));
    case 1:
      return toggle(payload.decode<StreamBase::LayerID>("layer"));
    case 2:
      StreamBase::readEmptyCase(payload);
      return all();
    default:
      StreamBase::readEmptyCase(payload);
      return none();
  }
}

}  // namespace SceneCore
