/*
 * Looks a part up by id with a linear search that stops at the first match, and returns a pointer
 * to the list's own element rather than a copy.
 */
#include "QovVovividir/ThisSunday/Order/SundayPart.h"

#include <algorithm>

#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

const SceneCore::Scene* sundayPart(const Studio::SundayActions& sunday,
                                   const StreamBase::SceneID& id) {
  const StreamBase::SharedList<SceneCore::Scene>& parts = sunday.parts();
  const auto found = std::find_if(parts.begin(), parts.end(),
                                  [&](const SceneCore::Scene& part) { return part.id == id; });
  return found == parts.end() ? nullptr : &*found;
}

}  // namespace QovVovividir
