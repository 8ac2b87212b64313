#include "SceneCore/Scene/Model/Scene.h"

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

Scene Scene::newScene(StreamBase::SceneID id, std::string type, std::string name,
                      StreamBase::LayerID holdingSlideLayer) {
  Scene scene;
  scene.id = std::move(id);
  scene.type = std::move(type);
  scene.name = std::move(name);
  scene.layers = {Layer(std::move(holdingSlideLayer), LayerContent::holdingSlide(), std::nullopt,
                        Box::full, StreamBase::Fit::fit, std::nullopt, false, false, false)};
  return scene;
}

std::unordered_set<StreamBase::SourceID> Scene::inputs() const {
  std::unordered_set<StreamBase::SourceID> sources;
  for (const Layer& layer : layers) {
    for (StreamBase::SourceID& source : layer.sources()) sources.insert(std::move(source));
  }
  return sources;
}

StreamBase::Json Scene::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["id"] = id.encode();
  object["name"] = name;
  object["type"] = type;
  object["layers"] = StreamBase::encodeJson(layers);
  object["graphics"] = graphics.encode();
  object["sound"] = StreamBase::encodeJson(sound);
  object["silentOnPurpose"] = silentOnPurpose;
  StreamBase::encodeIfPresent(object, "transition", transition);
  return object;
}

Scene Scene::decode(const StreamBase::Decoder& decoder) {
  Scene scene;
  scene.id = decoder.decode<StreamBase::SceneID>("id");
  scene.name = decoder.decode<std::string>("name");
  scene.type = decoder.decode<std::string>("type");
  scene.layers = decoder.decode<StreamBase::SharedList<Layer>>("layers");
  scene.graphics = decoder.decode<GraphicContents>("graphics");
  scene.sound = decoder.decode<std::vector<SourceSound>>("sound");
  scene.silentOnPurpose = decoder.decode<bool>("silentOnPurpose");
  scene.transition = decoder.decodeIfPresent<SceneTransition>("transition");
  return scene;
}

}  // namespace SceneCore
