/*
 * Makes a widget that shows one wrapped line and keeps the editor, the layer and the library
 * callback for its accessors. Nothing here calls the editor or the callback.
 */
#include "QovVovividir/Views/HoldingLayerControls.h"

#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Components/SheetText.h"
#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

// The widget has no parent yet, so the returned pointer is its one owner. Whoever gives it to a Qt
// parent has to release the pointer, or both would own it.
std::unique_ptr<QWidget> makeHoldingLayerControls(Studio::StackEditor& editor,
                                                  const StreamBase::LayerID& layer,
                                                  std::function<void()> addFromLibrary) {
  return std::make_unique<HoldingLayerStandIn>(editor, layer, std::move(addFromLibrary));
}

HoldingLayerStandIn::HoldingLayerStandIn(Studio::StackEditor& editor, StreamBase::LayerID layer,
                                         std::function<void()> addFromLibrary, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      layer_(std::move(layer)),
      addFromLibrary_(std::move(addFromLibrary)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  QLabel* text = sheetText(Theme::font(12, Theme::Weight::regular), Theme::tertiaryText(), this);
  text->setText(QString::fromUtf8(line));
  text->setWordWrap(true);
  column->addWidget(text);
}

}  // namespace QovVovividir
