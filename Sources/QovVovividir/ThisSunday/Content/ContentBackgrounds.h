#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "SceneCore/Scene/Model/Scene.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/SharedList.h"

namespace QovVovividir {

// A picture or video the parts show behind everything else: a saved input by its name.
struct ContentBackground {
  StreamBase::SourceID source;
  std::string name;
  bool operator==(const ContentBackground&) const = default;
};

// The inputs the parts show as pictures of their own, each once: only layers right in a part's
// stack count (a group's children are the group's business), never a camera, and only inputs
// with a saved name. In the plain order of the names' characters (code points, capitals
// first), not the localized one.
std::vector<ContentBackground> contentBackgrounds(
    const StreamBase::SharedList<SceneCore::Scene>& parts,
    const std::unordered_set<StreamBase::SourceID>& cameras,
    const std::unordered_map<StreamBase::SourceID, std::string>& names);

}  // namespace QovVovividir
