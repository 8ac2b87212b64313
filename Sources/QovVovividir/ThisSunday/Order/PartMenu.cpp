/*
 * Builds a part's menu as a list of row actions whose closures either call the Sunday actions at
 * once or only set a value on the screen's model for the screen to act on.
 */
#include "QovVovividir/ThisSunday/Order/PartMenu.h"

#include <algorithm>

#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir::PartMenu {

std::vector<RowAction> items(const SceneCore::Scene& part, int index, Studio::Rig& rig,
                             ThisSundayModel& model) {
  // The closures run after this call has returned, so they keep their own copy of the id and not
  // the reference to the part.
  const StreamBase::SceneID id = part.id;
  Studio::SundayActions& sunday = rig.sunday();
  // At index 0 "Move up" asks for max(-1, 0) = 0, the place the part already has.
  return {
      {"Rename", std::nullopt, [&model, id] { model.renaming.set(id); }},
      {"Duplicate", std::nullopt,
       [&sunday, &model, id] { model.part.set(sunday.duplicate(id).value_or(id)); }},
      {"Move up", std::nullopt, [&sunday, id, index] { sunday.move(id, std::max(index - 1, 0)); }},
      {"Move down", std::nullopt, [&sunday, id, index] { sunday.move(id, index + 1); }},
      {"Remove\u2026", RowAction::Role::destructive, [&model, id] { model.removing.set(id); }},
      {"Save as our usual Sunday", std::nullopt,
       [&sunday, &model] { sunday.saveUsual(model.now()); }},
      {"Reset to the usual service\u2026", std::nullopt,
       [&model] { model.resettingUsual.set(true); }},
  };
}

}  // namespace QovVovividir::PartMenu
