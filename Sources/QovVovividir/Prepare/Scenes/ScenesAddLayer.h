#pragma once

#include <QPointer>

#include <optional>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Layers/List/AddLayerDialog.h"
#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "StreamBase/SceneID.h"

namespace Studio {
class Rig;
class StackEditor;
}  // namespace Studio

namespace QovVovividir {

// "Add layer" of the Scenes page ("scene.addlayer"): opens the add-layer sheet for the scene
// being edited, its layers going through that scene's editor, with the maker's content when
// the page has it. The sheet closes itself. Main queue only; the rig and the editor outlive the
// button.
class ScenesAddLayer final : public QovButton {
 public:
  ScenesAddLayer(Studio::Rig& rig, StreamBase::SceneID scene, Studio::StackEditor& editor,
                 std::optional<BrevaneContent> content, AddLayerSheet::Wizard wizard,
                 QWidget* parent = nullptr);
  ~ScenesAddLayer() override;

  // The open sheet; none when closed.
  AddLayerDialog* sheet() const { return adding_; }

 private:
  void open();

  Studio::Rig& rig_;
  const StreamBase::SceneID scene_;
  Studio::StackEditor& editor_;
  const std::optional<BrevaneContent> content_;
  const AddLayerSheet::Wizard wizard_;
  QPointer<AddLayerDialog> adding_;
};

}  // namespace QovVovividir
