/*
 * Writes a slideshow to JSON and reads it back under the same three keys. The braces in decode
 * fill the fields by position, so they must follow the order Slideshow declares.
 */
#include "SceneCore/Scene/Model/Slideshow.h"

#include "SceneCore/Scene/Format/UrlCodec.h"

namespace SceneCore {

StreamBase::Json Slideshow::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["pictures"] = StreamBase::encodeJson(pictures);
  object["seconds"] = seconds;
  object["fades"] = fades;
  return object;
}

Slideshow Slideshow::decode(const StreamBase::Decoder& decoder) {
  auto pictures = decoder.decode<StreamBase::SharedList<Platform::Url>>("pictures");
  const auto seconds = decoder.decode<std::int64_t>("seconds");
  return {std::move(pictures), seconds, decoder.decode<bool>("fades")};
}

}  // namespace SceneCore
