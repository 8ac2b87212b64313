/*
 * Pushes the new step before trimming, so a 101st step costs the oldest one and never the newest.
 */
#include "SceneCore/Scene/Editing/History.h"

#include <iterator>

namespace SceneCore {

void History::record(Step step) {
  undo.edit([&step](std::vector<Step>& steps) {
    steps.push_back(std::move(step));
    if (steps.size() > limit) {
      steps.erase(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() - limit));
    }
  });
  redo = {};
}

}  // namespace SceneCore
