/*
 * A button that takes in what adding a layer to one scene involves and calls open() at each click.
 */
#include "QovVovividir/Prepare/ScenesAddLayer.h"

#include <utility>

#include "QovVovividir/Views/AddLayerDialog.h"

namespace QovVovividir {

// The rig and the editor come by reference and stay the caller's; the scene id, content and wizard
// are taken by value and moved into the button.
ScenesAddLayer::ScenesAddLayer(Studio::Rig& rig, StreamBase::SceneID scene,
                               Studio::StackEditor& editor, std::optional<BrevaneContent> content,
                               AddLayerSheet::Wizard wizard, QWidget* parent)
    : QovButton("Add layer", {QovButtonStyle::Kind::secondary, 32, false}, parent),
      rig_(rig),
      scene_(std::move(scene)),
      editor_(editor),
      content_(std::move(content)),
      wizard_(std::move(wizard)) {
  setSymbol("plus", false);
  setObjectName(QStringLiteral("scene.addlayer"));
  connect(this, &QAbstractButton::clicked, this, [this] { open(); });
}

ScenesAddLayer::~ScenesAddLayer() = default;

void ScenesAddLayer::open() {}  // FRAME: the page helper opens the sheet

}  // namespace QovVovividir
