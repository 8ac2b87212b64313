#pragma once

#include <QWidget>

#include <string>
#include <unordered_map>
#include <utility>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "StreamBase/SceneID.h"

class QVBoxLayout;

namespace SceneCore {
struct Scene;
}  // namespace SceneCore

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class EditableRow;
class ThisSundayModel;

// The order of service on the all-at-once page: a row a part, in order, with its type's picture,
// its name, how many things it puts on screen and the part's menu, then "Add a part". Nothing is
// selected or dragged here: a click on a row does nothing, and every change goes through the
// menu or the add-a-part sheet the model's flag opens. A part keeps its row while its type stays
// the same. Main queue only; the rig and the model outlive the list.
class EverythingOrderList final : public QWidget {
 public:
  EverythingOrderList(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent = nullptr);

  static constexpr int rowHeight = 44;
  static constexpr double artSide = 26;

 private:
  void present();
  EditableRow* rowFor(const SceneCore::Scene& scene);

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  QVBoxLayout* rows_;
  // Each part's row with the type its picture shows.
  std::unordered_map<StreamBase::SceneID, std::pair<std::string, EditableRow*>> made_;
  Observations observations_;
};

}  // namespace QovVovividir
