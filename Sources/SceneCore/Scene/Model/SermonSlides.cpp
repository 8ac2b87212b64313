/*
 * Writes the slide files to JSON as one list and reads them back; the list's order is the page
 * order.
 */
#include "SceneCore/Scene/Model/SermonSlides.h"

#include "SceneCore/Scene/Format/UrlCodec.h"

namespace SceneCore {

StreamBase::Json SermonSlides::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["files"] = StreamBase::encodeJson(files);
  return object;
}

SermonSlides SermonSlides::decode(const StreamBase::Decoder& decoder) {
  return {decoder.decode<StreamBase::SharedList<Platform::Url>>("files")};
}

}  // namespace SceneCore
