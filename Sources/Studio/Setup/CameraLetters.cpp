/*
 * Counts the lettered sources among the scene's inputs; with letters for two cameras, a scene
 * using just one gets an empty map.
 */
#include "Studio/Setup/CameraLetters.h"

#include <algorithm>

namespace Studio::CameraLetters {

Letters shown(const Letters& letters, const SceneCore::Scene* scene) {
  if (scene == nullptr) return {};
  const auto inputs = scene->inputs();
  const auto lettered = std::count_if(letters.begin(), letters.end(), [&](const auto& entry) {
    return inputs.contains(entry.first);
  });
  return lettered >= 2 ? letters : Letters{};
}

}  // namespace Studio::CameraLetters
