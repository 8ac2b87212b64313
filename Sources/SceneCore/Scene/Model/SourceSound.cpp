/*
 * Checks a source's gain and keeps a list of settings at one per source, in order.
 */
#include "SceneCore/Scene/Model/SourceSound.h"

#include <algorithm>
#include <cmath>

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

bool SourceSound::hasValidLevel() const { return !level || (std::isfinite(*level) && *level >= 0); }

void putSetting(std::vector<SourceSound>& settings, const SourceSound& setting) {
  std::erase_if(settings,
                [&setting](const SourceSound& entry) { return entry.source == setting.source; });
  // The test of on is for presence, not value: a setting that turns the source off is kept.
  if (setting.on || setting.level) settings.push_back(setting);
  std::stable_sort(settings.begin(), settings.end(),
                   [](const SourceSound& a, const SourceSound& b) { return a.source < b.source; });
}

}  // namespace SceneCore
