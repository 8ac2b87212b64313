/*
 * Stacks a still picture above a name and a summary and paints a rounded panel behind them. The
 * constructor creates the three children from the rig and scene id, and the setters then fill the
 * two texts, which start empty. The still gets its scene once, so another scene needs another
 * tile.
 */
#include "QovVovividir/Prepare/FirstRun/SceneTile.h"

#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/ThisSunday/People/PartStill.h"

namespace QovVovividir {

SceneTile::SceneTile(Studio::Rig& rig, const StreamBase::SceneID& scene, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QString::fromStdString("firstrun.scene." + scene.rawValue));
  // Its width is the grid column's, never its lines' length.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  // Made without a parent, like the two texts below; the column's layout gives each of them this
  // tile as parent.
  still_ = new PartStill(rig, scene);
  column->addWidget(still_);
  name_ = new OneLineText(QString(), Theme::controlTitle(), Theme::text(), 1);
  // Ignoring the width hint lets the tile get narrower than a long name.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(name_);
  summary_ = new OneLineText(QString(), Theme::font(12, Theme::Weight::regular),
                             Theme::secondaryText(), 1);
  summary_->setObjectName("firstrun.scene.summary");
  summary_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(summary_);
}

void SceneTile::setName(const std::string& name) {
  name_->setText(QString::fromStdString(name));
  // Set along with the visible name, so assistive tools announce the same text.
  setAccessibleName(name_->text());
}

void SceneTile::setSummary(const std::string& summary) {
  summary_->setText(QString::fromStdString(summary));
}

void SceneTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Only the background is painted here; the children draw themselves on top afterwards.
  paintRoundedBox(painter, QRectF(rect()), 10, Theme::panel());
}

}  // namespace QovVovividir
