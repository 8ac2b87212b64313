/*
 * Puts a scene's picture over its name on a checkable button and turns a click into a toggle. Qt
 * keeps the checked state; the checkmark and the painted card both follow it through
 * checkStateSet. Painting and hit testing use the same row chrome and the same rectangle, so what
 * can be clicked matches the card that is drawn.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/ScenePickTile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/SceneArt.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

namespace {

QAccessibleInterface* accessibleTile(ScenePickTile& tile) {
  return new AccessiblePress(
      &tile, [&tile] { tile.click(); }, [&tile] { return tile.isChecked(); });
}

// Lets the mouse through to the tile behind. Otherwise a press on the picture, checkmark or name
// would land on that child and not on the button.
QWidget* passingClicks(QWidget* widget) {
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  return widget;
}

}  // namespace

ScenePickTile::ScenePickTile(const std::string& type, const QString& name,
                             const QString& identifier, QWidget* parent)
    : QAbstractButton(parent), check_(new SymbolView("checkmark", Theme::text(), QSize(13, 13))) {
  provideAccessible<ScenePickTile, accessibleTile>();
  setObjectName(identifier);
  setAccessibleName(name);
  setText(name);
  setCheckable(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  auto* label = new QHBoxLayout;
  label->setSpacing(4);
  label->addStretch(1);
  label->addWidget(passingClicks(check_), 0, Qt::AlignVCenter);
  label->addWidget(passingClicks(new OneLineText(name, Theme::font(13, Theme::Weight::semibold),
                                                 Theme::text(), 1)),
                   0, Qt::AlignVCenter);
  label->addStretch(1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(inset, inset, inset, inset);
  column->setSpacing(8);
  column->addWidget(passingClicks(new SceneArtView(type, artSize)), 0, Qt::AlignHCenter);
  column->addLayout(label);
  check_->setVisible(false);
}

void ScenePickTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintLayerRowChrome(painter, QRectF(rect()), isChecked());
}

bool ScenePickTile::hitButton(const QPoint& point) const {
  // A QPoint names a pixel by its corner, so half a pixel is added to test its centre: (0, 0) is
  // tested as (0.5, 0.5).
  return layerRowChromeContains(QRectF(rect()), QPointF(point) + QPointF(0.5, 0.5));
}

void ScenePickTile::checkStateSet() {
  check_->setVisible(isChecked());
  update();
}

// During a click Qt holds back its own call to checkStateSet while the state flips, so it is made
// here. Without it the checkmark would not follow a click.
void ScenePickTile::nextCheckState() {
  QAbstractButton::nextCheckState();
  checkStateSet();
}

}  // namespace QovVovividir
