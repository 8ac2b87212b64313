/*
 * Both directions look in the one `caseTexts<Spot>` table, so writing and reading cannot disagree.
 */
#include "SceneCore/Scene/Editing/Spot.h"

namespace SceneCore {

std::string_view rawValue(Spot spot) { return StreamBase::caseTexts<Spot>.text(spot); }

std::optional<Spot> spotFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<Spot>.value(text);
}

}  // namespace SceneCore
