#include "SceneCore/Scene/Model/SourceSound.h"

#include <algorithm>
#include <cmath>

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

bool SourceSound::hasValidLevel() const { return !level || (std::isfinite(*level) && *level >= 0); }

void putSetting(std::vector<SourceSound>& settings, const SourceSound& setting) {
  std::erase_if(settings,
                [&setting](const SourceSound& entry) { return entry.source == setting.source; });
  if (setting.on || setting.level) settings.push_back(setting);
  std::stable_sort(settings.begin(), settings.end(),
                   [](const SourceSound& a, const SourceSound& b) { return a.source < b.source; });
}

StreamBase::Json SourceSound::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["source"] = source.encode();
  StreamBase::encodeIfPresent(object, "on", on);
  StreamBase::encodeIfPresent(object, "level", level);
  return object;
}

SourceSound SourceSound::decode(const StreamBase::Decoder& decoder) {
  auto source = decoder.decode<StreamBase::SourceID>("source");
  const auto on = decoder.decodeIfPresent<bool>("on");
  return {std::move(source), on, decoder.decodeIfPresent<double>("level")};
}

}  // namespace SceneCore
