/*
 * Builds two halves in one exclusive group and reports a click on either through one callback,
 * with false for the live half and true for the next one. The names and the checked half are then
 * set from outside through setScenes.
 */
#include "QovVovividir/Layers/List/ListSwitch.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

#include <utility>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/List/SwitchHalf.h"

namespace QovVovividir {

ListSwitch::ListSwitch(Choose choose, QWidget* parent)
    : QWidget(parent),
      live_(new SwitchHalf(QStringLiteral("layers.list.live"), this)),
      next_(new SwitchHalf(QStringLiteral("layers.list.next"), this)),
      group_(new QButtonGroup(this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  row->addWidget(live_);
  row->addWidget(next_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  group_->setExclusive(true);
  group_->addButton(live_);
  group_->addButton(next_);
  // This connection copies choose and the second one takes it by move, so the copy has to come
  // first. An empty choose makes clicks do nothing.
  QObject::connect(live_, &QAbstractButton::clicked, this, [choose] {
    if (choose) choose(false);
  });
  QObject::connect(next_, &QAbstractButton::clicked, this, [choose = std::move(choose)] {
    if (choose) choose(true);
  });
}

// Checking one half unchecks the other through the group. setChecked does not emit clicked, so
// this cannot call choose back.
void ListSwitch::setScenes(const QString& live, const QString& next, bool listsNext) {
  live_->setText(QStringLiteral("Live: ") + live);
  next_->setText(QStringLiteral("Next: ") + next);
  (listsNext ? next_ : live_)->setChecked(true);
}

void ListSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), 8, Theme::control());
}

}  // namespace QovVovividir
