#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/Encoding.h"
#include "StreamBase/Coding/EncodingError.h"
#include "Studio/Setup/Fnv1a.h"
#include "Studio/Setup/SundayPlan.h"

namespace Studio {

namespace {

// The scene's picture content as the scene JSON writes it, members sorted so the same content
// always gives the same bytes; empty when it cannot be written (a number that is not finite, a
// text that is not UTF-8).
std::string contentBytes(const SceneCore::Scene& scene) {
  try {
    return StreamBase::jsonText(StreamBase::Json::array({StreamBase::encodeJson(scene.layers),
                                                         StreamBase::encodeJson(scene.graphics)}),
                                StreamBase::KeyOrder::sorted);
  } catch (const StreamBase::EncodingError&) {
    return {};
  } catch (const StreamBase::Json::exception&) {
    return {};
  }
}

}  // namespace

std::int64_t SundayPlan::fingerprint(const SceneCore::Scene& scene) {
  return static_cast<std::int64_t>(fnv1a64(contentBytes(scene)));
}

bool SundayPlan::isLooksRight(const SceneCore::Scene& scene) const {
  const auto mark = looksRight.find(scene.id.rawValue);
  return mark != looksRight.end() && mark->second == fingerprint(scene);
}

}  // namespace Studio
