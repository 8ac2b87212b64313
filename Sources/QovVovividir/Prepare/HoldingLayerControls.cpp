/*
 * Holds the column for one layer's content and decides when that layer is loaded: on the first
 * show, and whenever setLayer() brings a different layer. Choosing pictures stands apart from this
 * and passes picked files to the caller's function.
 */
#include "QovVovividir/Prepare/HoldingLayerControls.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Components/FilePicker.h"
#include "Studio/Layers/StackEditor.h"

namespace QovVovividir {

// The caller owns the result; no parent is given here.
std::unique_ptr<QWidget> makeHoldingLayerControls(Platform::MainQueue& main,
                                                  Studio::StackEditor& editor,
                                                  const StreamBase::LayerID& layer,
                                                  std::function<void()> addFromLibrary) {
  return std::make_unique<HoldingLayerControls>(main, editor, layer, std::move(addFromLibrary));
}

HoldingLayerControls::HoldingLayerControls(Platform::MainQueue& main, Studio::StackEditor& editor,
                                           StreamBase::LayerID layer,
                                           std::function<void()> addFromLibrary, QWidget* parent)
    : QWidget(parent),
      main_(main),
      editor_(editor),
      layer_(std::move(layer)),
      addFromLibrary_(std::move(addFromLibrary)),
      column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("holding.content"));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(8);
}

// Ends the observations in the destructor's body, while the members they may use still exist.
HoldingLayerControls::~HoldingLayerControls() { observations_.endAll(); }

void HoldingLayerControls::setLayer(StreamBase::LayerID layer) {
  // Setting the same layer again does nothing, so callers may repeat the call without causing a
  // reload.
  if (layer == layer_) return;
  layer_ = std::move(layer);
  load();
}

void HoldingLayerControls::choosePictures(QWidget* over, bool several, Chosen chosen) {
  FilePicker::pick(over, QStringLiteral("Choose pictures"), pictureTypes(), several,
                   [chosen = std::move(chosen)](std::vector<std::filesystem::path> files) {
                     // The caller's function runs only with at least one file; an empty result
                     // ends here without a call.
                     if (!files.empty()) chosen(std::move(files));
                   });
}

QStringList HoldingLayerControls::pictureTypes() { return {QStringLiteral("image/*")}; }

void HoldingLayerControls::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the widget appears again, after being hidden for instance, and
  // loaded_ keeps those later ones from loading again.
  if (loaded_) return;
  loaded_ = true;
  load();
}

void HoldingLayerControls::load() {
  const std::optional<SceneCore::LayerContent> content = editor_.content(layer_);
  (void)content;
}

void HoldingLayerControls::read() {}
void HoldingLayerControls::present() {}
void HoldingLayerControls::showSlideshow(const SceneCore::Slideshow&) {}
void HoldingLayerControls::showWords(const SceneCore::Words&) {}
void HoldingLayerControls::clear() {}

}  // namespace QovVovividir
