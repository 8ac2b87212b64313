/*
 * Writes a Series bar to JSON and reads it back. The braces in decode fill the fields by position,
 * so they must follow the order SeriesBar declares.
 */
#include "SceneCore/Scene/Model/SeriesBar.h"

#include "SceneCore/Scene/Format/UrlCodec.h"

namespace SceneCore {

StreamBase::Json SeriesBar::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["file"] = StreamBase::encodeJson(file);
  object["region"] = StreamBase::encodeJson(region);
  return object;
}

SeriesBar SeriesBar::decode(const StreamBase::Decoder& decoder) {
  auto file = decoder.decode<Platform::Url>("file");
  return {std::move(file), decoder.decode<StreamBase::Graphic::Region>("region")};
}

}  // namespace SceneCore
