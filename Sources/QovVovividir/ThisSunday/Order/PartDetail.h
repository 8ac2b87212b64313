#pragma once

#include <memory>
#include <optional>

#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Prepare/Page/PrepareCard.h"
#include "QovVovividir/ThisSunday/Order/PartDetailBody.h"
#include "SceneCore/Scene/Model/Scene.h"

namespace Studio {
class Rig;
class StackEditor;
}  // namespace Studio

namespace QovVovividir {

class QovButton;
class ThisSundayModel;

// The order-of-service step's left column, on a card: what viewers will see in the selected
// part while the scene board's editor is that part's; without parts, "No parts yet. Add a
// part." with "Add a part"; else, while the board has not yet come to the selected part,
// nothing. Main queue only; the rig and the model outlive the column.
class PartDetail final : public PrepareCard {
 public:
  PartDetail(Studio::Rig& rig, ThisSundayModel& model, std::optional<BrevaneContent> content,
             AddLayerSheet::Wizard wizard, QWidget* parent = nullptr);
  ~PartDetail() override;

  struct Shown {
    // The selected part; none without parts.
    std::optional<SceneCore::Scene> part;
    // The board's editor when it edits the selected part, else none.
    std::shared_ptr<Studio::StackEditor> editor;
    PartDetailBody::Shown detail;
  };
  void present(const Shown& shown);

  // The selected part's detail; none while it is not shown.
  PartDetailBody* body() const { return body_; }
  // The words and button shown without parts.
  QWidget& noParts() const { return *noParts_; }

 private:
  Studio::Rig& rig_;
  const std::optional<BrevaneContent> content_;
  const AddLayerSheet::Wizard wizard_;
  QWidget* noParts_ = nullptr;
  PartDetailBody* body_ = nullptr;
};

}  // namespace QovVovividir
