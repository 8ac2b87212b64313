#include "QovVovividir/Prepare/AddSource/Choose/AddChooseStep.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace QovVovividir {

AddChooseStep::AddChooseStep(const ChooseStepInputs& inputs,
                             std::shared_ptr<const ChooseStepTools> tools, QWidget* parent)
    : QWidget(parent),
      inputs_(inputs),
      tools_(std::move(tools)),
      layout_(layout(inputs.kind)),
      column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("addsource.choose"));
  column_->setContentsMargins(0, 0, 0, 0);
  redraw();
}

AddChooseStep::~AddChooseStep() { observations_.endAll(); }

ChooseStepFactory AddChooseStep::factory(std::shared_ptr<const ChooseStepTools> tools) {
  return [tools = std::move(tools)](const ChooseStepInputs& inputs) -> std::unique_ptr<QWidget> {
    return std::make_unique<AddChooseStep>(inputs, tools);
  };
}

AddChooseStep::Layout AddChooseStep::layout(AddKind kind) {
  if (!AddKinds::fileTypes(kind).isEmpty() || kind == AddKind::googleSlides) return Layout::files;
  if (kind == AddKind::webPage) return Layout::webAddress;
  return Layout::found;
}

void AddChooseStep::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Each showing looks again; the step is shown again after a sheet over it went away.
  if (!event->spontaneous()) look();
}

void AddChooseStep::redraw() {
  if (content_ != nullptr) {
    column_->removeWidget(content_);
    // Out of the step at once, though deleted only when the event loop comes round again: it
    // may be the widget whose event led here.
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  switch (layout_) {
    case Layout::found:
      content_ = foundLayout();
      break;
    case Layout::webAddress:
      content_ = webAddressLayout();
      break;
    case Layout::files:
      content_ = fileLayout();
      break;
  }
  column_->addWidget(content_, 1);
}

}  // namespace QovVovividir
