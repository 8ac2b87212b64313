/*
 * Draws the selected layer's box over the picture and hands mouse and key input to the layer stack
 * that target() gives. The gestures change nothing drawn here directly: read() gathers the stack's
 * state into reading_, and present() copies it to shown_ and repaints if it differs. Painting uses
 * shown_ and the present size, so a resize needs no new reading. pressed_ records that a gesture
 * is open in the stack, and each one opened has to be released, even when the overlay goes away.
 */
#include "QovVovividir/Layers/Placement/PlacementOverlay.h"

#include <algorithm>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/Placement/PlacementDrawing.h"
#include "QovVovividir/Layers/Placement/PointerModifiers.h"

namespace QovVovividir {
namespace {

namespace Drawing = PlacementDrawing;

SceneCore::Modifiers heldNow() {
  // Asks the window system for the keys held at this moment; the state Qt keeps from its last
  // event could be behind.
  return pointerModifiers(QGuiApplication::queryKeyboardModifiers());
}

SceneCore::ViewPoint viewPoint(const QMouseEvent& event) {
  return SceneCore::ViewPoint{event.position().x(), event.position().y()};
}

// The outline with its 2 pt line inside the edge, then the handles over it.
void paintSelection(QPainter& painter, const QRectF& box, const QSizeF& size, const QColor& colour) {
  if (const std::optional<QRectF> outline = Drawing::outline(box, size)) {
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    // A 2 pt pen is centred on its path, so the path moves in by 1 to keep the whole line within
    // the outline.
    painter.drawRect(outline->adjusted(1, 1, -1, -1));
  }
  painter.setPen(QPen(colour, 1));
  painter.setBrush(Theme::text());
  const double half = Drawing::handleSide / 2;
  for (const QPointF& centre : Drawing::handles(box, size)) {
    const QRectF handle(centre.x() - half, centre.y() - half, Drawing::handleSide,
                        Drawing::handleSide);
    // Half the 1 pt pen on each side, so the handle with its border is exactly handleSide across.
    painter.drawRect(handle.adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

// Each label on an amber rounded plate, those lying wholly off the overlay left out.
void paintLabels(QPainter& painter, const std::array<Drawing::Label, 4>& labels,
                 const QRectF& area) {
  const QFont font = Theme::label();
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  for (const Drawing::Label& label : labels) {
    // The 8 added leaves 4 pt of plate on each side of the text.
    const QSizeF plate(metrics.horizontalAdvance(label.text) + 8, metrics.height());
    const QRectF at(label.centre - QPointF(plate.width() / 2, plate.height() / 2), plate);
    if (!at.intersects(area)) continue;
    QPainterPath rounded;
    rounded.addRoundedRect(at, 4, 4);
    painter.fillPath(rounded, Theme::amber());
    painter.setPen(Theme::onAmber());
    painter.drawText(at, Qt::AlignCenter, label.text);
  }
}

}  // namespace

PlacementOverlay::PlacementOverlay(Studio::Rig& rig, QSize size, Studio::PlacingLayers* target,
                                   const QString& identifier, QWidget* parent)
    : QWidget(parent), rig_(rig), target_(target), box_(new QWidget(this)) {
  setObjectName(identifier + QStringLiteral(".placement"));
  setFocusPolicy(Qt::StrongFocus);
  resize(size);
  // The box only names where the selection is drawn; every press goes to the overlay.
  box_->setObjectName(identifier + QStringLiteral(".box"));
  box_->setAttribute(Qt::WA_TransparentForMouseEvents);
  box_->hide();
  // Comes last, because read() and present() use the target and box_, which must be ready by then.
  observations_.follow(rig.main(), [this] { read(); }, [this] { present(); });
}

PlacementOverlay::~PlacementOverlay() {
  // The observations end before the release, so a change the release makes in the stack cannot
  // call back into an overlay being destroyed.
  observations_.endAll();
  if (pressed_) target().release();
}

void PlacementOverlay::read() {
  const Studio::PlacingLayers& stack = target();
  // Starts from an empty state, so the box stays unset when nothing is selected or when the
  // selected layer has no edited box, and the guides stay empty outside a drag.
  reading_ = Shown{};
  if (const std::optional<StreamBase::LayerID> selected = stack.selected()) {
    for (const Studio::PlacingLayers::EditedBox& edited : stack.editedBoxes()) {
      if (edited.id != *selected) continue;
      reading_.box = edited.box;
      break;
    }
  }
  reading_.dragging = stack.dragging();
  if (reading_.dragging) reading_.guides = stack.guides();
  reading_.cropping = stack.cropping().has_value();
}

void PlacementOverlay::present() {
  // An unchanged reading stops here, so changes in the stack that do not affect the drawing cost
  // no repaint.
  if (reading_ == shown_) return;
  shown_ = reading_;
  placeBox();
  update();
}

void PlacementOverlay::placeBox() {
  // Computed as in the painting, so that box_ lies where the outline is drawn. It is hidden when
  // there is no scale, no selection, or nothing of the outline left inside the overlay.
  const std::optional<double> scale = Drawing::scale(QSizeF(size()), rig_.canvas());
  std::optional<QRectF> outline;
  if (scale && shown_.box) {
    outline = Drawing::outline(Drawing::inPoints(*shown_.box, *scale), QSizeF(size()));
  }
  box_->setVisible(outline.has_value());
  // Rounded outwards to whole points, so the widget covers the whole outline.
  if (outline) box_->setGeometry(outline->toAlignedRect());
}

void PlacementOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBox();
}

void PlacementOverlay::paintEvent(QPaintEvent* event) {
  (void)event;
  const QSizeF area(size());
  const StreamBase::CanvasSize canvas = rig_.canvas();
  const std::optional<double> scale = Drawing::scale(area, canvas);
  if (!scale) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (shown_.box) {
    const QColor colour = shown_.cropping ? Theme::amber() : Theme::red();
    paintSelection(painter, Drawing::inPoints(*shown_.box, *scale), area, colour);
    // The distances show only while a layer is being moved or resized by a drag, not while its
    // crop is being dragged.
    if (shown_.dragging && !shown_.cropping) {
      paintLabels(painter, Drawing::labels(*shown_.box, canvas, area), rect());
    }
  }
  // Crisp one-point lines, on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const SceneCore::Guide& guide : shown_.guides) {
    painter.fillRect(Drawing::guideLine(guide, *scale, area).intersected(rect()), Theme::amber());
  }
}

void PlacementOverlay::begin(const QMouseEvent& event) {
  // A release Qt never delivered (the pointer was grabbed away mid-drag) would leave the stack
  // in the old gesture and this press unheard: that gesture ends first.
  if (pressed_) target().release();
  pressed_ = true;
  // The points are in the overlay's own coordinates, so its present size goes with them for the
  // stack to relate them to the canvas. The drag that follows at the same point gives the gesture
  // a position before the mouse has moved.
  target().press(viewPoint(event), SceneCore::ViewMapping{double(width()), double(height())},
                 heldNow());
  target().drag(viewPoint(event), heldNow());
}

void PlacementOverlay::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  begin(*event);
}

void PlacementOverlay::mouseMoveEvent(QMouseEvent* event) {
  // Only begin() sets pressed_, so a move made with another button alone is left to the parent
  // widget.
  if (!pressed_) {
    event->ignore();
    return;
  }
  target().drag(viewPoint(*event), heldNow());
}

void PlacementOverlay::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go of another button during a drag does not end it; only the left one does.
  if (event->button() != Qt::LeftButton || !pressed_) {
    event->ignore();
    return;
  }
  // Cleared before the call, so that whatever the release sets off finds the gesture already
  // closed and it is not released twice.
  pressed_ = false;
  target().release();
}

// Qt gives the second press of a double click as this event alone, so it begins a gesture as
// any press does before it asks for crop mode.
void PlacementOverlay::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  begin(*event);
  Studio::PlacingLayers& stack = target();
  // Read after begin(), so it is the layer selected once this press has been handled, not the one
  // from before. The gesture stays open, and the coming mouse release ends it as usual.
  const std::optional<StreamBase::LayerID> selected = stack.selected();
  if (selected && stack.canCrop(*selected)) stack.startCrop(*selected);
}

void PlacementOverlay::keyPressEvent(QKeyEvent* event) {
  Studio::PlacingLayers& stack = target();
  const std::optional<StreamBase::LayerID> selected = stack.selected();
  const bool cropping = stack.cropping().has_value();
  // Compares the typed text, so Shift+C, which gives "C", does not match. When nothing is
  // selected, a crop is already open or the layer cannot be cropped, the key falls through to the
  // checks below.
  if (event->text() == QStringLiteral("c") && selected && !cropping && stack.canCrop(*selected)) {
    // Handled even when the stack refuses: it says why in the message line.
    stack.startCrop(*selected);
    event->accept();
    return;
  }
  const int key = event->key();
  // All three keys end the crop in the same way; Escape does not undo it here. Outside a crop they
  // are ignored and so reach the parent widget.
  if (cropping && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
    stack.endCrop();
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace QovVovividir
