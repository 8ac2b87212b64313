#pragma once

#include <vector>

#include "QovVovividir/Kit/Rows/RowAction.h"
#include "SceneCore/Scene/Model/Scene.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class ThisSundayModel;

// The menu of one part of the order of service, the same on the list's rows and on the part
// cards: "Rename", "Duplicate", "Move up", "Move down", "Remove…", "Save as our usual Sunday"
// and "Reset to the usual service…", always all seven in that order and never disabled. A move
// that leaves the order as it is changes nothing; the questions and sheets are flags on the
// screen's state, which the screen presents.
namespace PartMenu {

// `index` is the part's place in the order of service from 0. The actions act on the part by
// its id; the rig and the model outlive them.
std::vector<RowAction> items(const SceneCore::Scene& part, int index, Studio::Rig& rig,
                             ThisSundayModel& model);

}  // namespace PartMenu

}  // namespace QovVovividir
