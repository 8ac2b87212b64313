/*
 * A widget made with the main queue, the rig and a stack editor, which hands its show, hide and
 * resize events on to QWidget.
 */
#include "QovVovividir/Prepare/StackPicture.h"

#include "QovVovividir/Components/MonitorView.h"
#include "QovVovividir/Views/AspectRoom.h"
#include "QovVovividir/Views/PlacementOverlay.h"
#include "Studio/Layers/StackEditor.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

StackPicture::StackPicture(Platform::MainQueue& main, Studio::Rig& rig, Studio::StackEditor& editor,
                           const QString& identifier, QWidget* parent)
    : QWidget(parent), main_(main), rig_(rig), editor_(editor) {
  // The name comes from the caller, so two pictures in one window can be told apart by it.
  setObjectName(identifier);  // FRAME: the stack helper builds the monitor and the overlay
}

StackPicture::~StackPicture() = default;

// This handler and the two after it call the base class, which keeps QWidget's own handling of
// these events.
void StackPicture::showEvent(QShowEvent* event) { QWidget::showEvent(event); }

void StackPicture::hideEvent(QHideEvent* event) { QWidget::hideEvent(event); }

void StackPicture::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

void StackPicture::followPlan() {}

void StackPicture::tellWidth() {}

void StackPicture::forget() {}

}  // namespace QovVovividir
