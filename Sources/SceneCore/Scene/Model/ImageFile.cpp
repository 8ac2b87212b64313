/*
 * Writes and reads a picture's file and size under three keys that both directions share. A size
 * below 1 is still read; LayerContent::brokenPayload is what reports it.
 */
#include "SceneCore/Scene/Model/ImageFile.h"

#include "SceneCore/Scene/Format/UrlCodec.h"

namespace SceneCore {

StreamBase::Json ImageFile::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["file"] = StreamBase::encodeJson(file);
  object["width"] = width;
  object["height"] = height;
  return object;
}

ImageFile ImageFile::decode(const StreamBase::Decoder& decoder) {
  auto file = decoder.decode<Platform::Url>("file");
  const auto width = decoder.decode<std::int64_t>("width");
  return {std::move(file), width, decoder.decode<std::int64_t>("height")};
}

}  // namespace SceneCore
