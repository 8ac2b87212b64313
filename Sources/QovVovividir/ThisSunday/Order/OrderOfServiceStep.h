#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/ThisSunday/Order/OrderOfServiceList.h"
#include "QovVovividir/ThisSunday/Order/PartDetail.h"
#include "StreamBase/SceneID.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class ThisSundayModel;

// The This Sunday screen's "Order of service" step: what viewers will see in the selected part
// beside the list of the service's parts, 16 pt apart; the list is 340 pt wide on a step of
// 1100 pt or more, else 300.
//
// The selected part is the model's part while the show holds it, else the first part. It is
// also the scene the scene board shows, whose editor the detail edits with, so the two are kept
// in step both ways: a part chosen here is picked on the board and a scene picked elsewhere is
// chosen here; an equal value tells no one, so neither answers the other back. When the
// selected part leaves the show, the part now at its place (else the one before) is chosen, so
// the detail never stands empty. The step keeps nothing of the show; it reads the studio again
// at every change. Main queue only; the rig and the model outlive the step.
class OrderOfServiceStep final : public QWidget {
 public:
  OrderOfServiceStep(Studio::Rig& rig, ThisSundayModel& model,
                     std::optional<BrevaneContent> content, AddLayerSheet::Wizard wizard,
                     QWidget* parent = nullptr);
  ~OrderOfServiceStep() override;

  // The list's width on a step that wide.
  static int listWidth(double stepWidth);

  OrderOfServiceList& list() const { return *list_; }
  PartDetail& detail() const { return *detail_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What the step last read of the studio.
  struct Read {
    std::vector<OrderOfServiceList::Part> parts;
    std::optional<StreamBase::SceneID> selected;
    PartDetail::Shown detail;
  };

  void read();
  void present();
  // The model's part is gone from the show: the part now at its place, else the one before.
  // True when the model's part changed.
  bool followRemoval();

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  PartDetail* detail_ = nullptr;
  OrderOfServiceList* list_ = nullptr;
  Read read_;
  // The parts' ids as last shown, for where a removed part stood.
  std::vector<StreamBase::SceneID> shownOrder_;
  Observations observations_;
};

}  // namespace QovVovividir
