/*
 * Binds the plan to a single store kind, which load passes on through kind().
 */
#include "Studio/Setup/SundayPlan.h"

#include "Studio/Session/RigKinds.h"

namespace Studio {

const SetupStore::SetupKind& SundayPlan::kind() { return RigKinds::sunday; }

SavedValue<SundayPlan> SundayPlan::load(SetupStore::SetupStore& store) {
  return SavedValue<SundayPlan>::load(store, kind());
}

}  // namespace Studio
