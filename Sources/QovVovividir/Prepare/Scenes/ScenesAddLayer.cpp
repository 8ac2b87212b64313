/*
 * Keeps what an add-layer sheet needs and makes a new sheet from it at each click, holding at most
 * one at a time.
 */
#include "QovVovividir/Prepare/Scenes/ScenesAddLayer.h"

#include <utility>

#include "QovVovividir/Layers/List/AddLayerDialog.h"

namespace QovVovividir {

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

void ScenesAddLayer::open() {
  // Every opening is a sheet of its own, starting from the wizard's first page.
  if (adding_) delete adding_.data();
  auto* sheet = new AddLayerDialog(rig_, AddLayerSheet::Target::scene(scene_, editor_), content_,
                                   wizard_, {}, this);
  // Closing deletes the sheet, and `adding_`, a QPointer, then turns null by itself, so `sheet()`
  // does not return a dangling pointer.
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  adding_ = sheet;
  // `open()` returns at once with the sheet still showing, so the sheet has to live on the heap.
  sheet->open();
}

}  // namespace QovVovividir
