/*
 * A tool button that paints its own face: ButtonFace draws the box for the present state, and a
 * hidden ButtonWords child measures and draws the words over it. The menu starts empty, so fill
 * has to run before there is anything to choose, and again when the churches change.
 */
#include "QovVovividir/After/Parts/ChurchMenuButton.h"

#include <QMenu>
#include <QPainter>

#include <optional>

#include "QovVovividir/After/Parts/ButtonWords.h"
#include "QovVovividir/Kit/Controls/ButtonFace.h"
#include "Studio/After/SermonSender.h"

namespace QovVovividir {

ChurchMenuButton::ChurchMenuButton(QovButtonStyle::Kind kind, int height, QWidget* parent)
    : QToolButton(parent),
      style_{.kind = kind, .height = height, .fills = false},
      words_(new ButtonWords(QStringLiteral("Change church"), "building.columns", 32, std::nullopt,
                             false, std::nullopt, this)) {
  // Hidden, the child does not draw itself a second time over the button; paintEvent calls it
  // directly.
  words_->hide();
  setObjectName(QStringLiteral("clips.changechurch"));
  setAccessibleName(QStringLiteral("Change church"));
  setPopupMode(QToolButton::InstantPopup);
  setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
  setMenu(new QMenu(this));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Has Qt repaint on enter and leave, which the hover look in paintEvent relies on.
  setAttribute(Qt::WA_Hover);
}

void ChurchMenuButton::fill(const std::shared_ptr<Studio::ClipsFlow>& clips) {
  QMenu* items = menu();
  items->clear();
  for (const Pellora::Church& church : clips->sender()->churches()) {
    // Each item keeps its own id and a share of the flow, so it stays valid after the loop and the
    // caller's pointer are gone.
    items->addAction(QString::fromStdString(church.name),
                     [clips, id = church.id] { clips->change(id); });
  }
}

QSize ChurchMenuButton::sizeHint() const {
  return {words_->sizeHint().width() + 2 * ButtonFace::padding, style_.height};
}

void ChurchMenuButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF box(rect());
  ButtonFace::paintBox(painter, box, style_, underMouse(), isDown(), isEnabled());
  words_->paintWords(painter, box.adjusted(ButtonFace::padding, 0, -ButtonFace::padding, 0),
                     style_.titleColour());
}

}  // namespace QovVovividir
