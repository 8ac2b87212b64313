/*
 * Builds one tile per scene of the rig in the constructor and sends every click, on a tile, All or
 * None, through choose. That method is the one place that replaces the set, and it brings the
 * tiles and the line into step before it calls back. The ids and the tiles are stored side by side
 * in two vectors, so an index means the same scene in both.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/WhereToPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Prepare/AddSource/Sheet/ScenePickTile.h"
#include "QovVovividir/Prepare/Scenes/SceneShownName.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

QovButton* pickButton(const char* title, const char* identifier, QWidget* parent) {
  auto* made = new QovButton(title, {QovButtonStyle::Kind::secondary, 28, false}, parent);
  made->setObjectName(QString::fromUtf8(identifier));
  return made;
}

QString onAirLine(bool any) {
  return any ? QStringLiteral("Nothing changes on air.")
             : QStringLiteral("In no scene: it is only added to the app.");
}

}  // namespace

WhereToPage::WhereToPage(const Studio::Rig& rig, Scenes chosen,
                         std::function<void(const Scenes&)> changed, QWidget* parent)
    : QWidget(parent),
      line_(new WrappedText(QString(), Theme::body(), Theme::secondaryText(), this)),
      chosen_(std::move(chosen)),
      changed_(std::move(changed)) {
  line_->setObjectName(QStringLiteral("pickscenes.line"));
  auto* all = pickButton("All", "pickscenes.all", this);
  auto* none = pickButton("None", "pickscenes.none", this);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addWidget(all);
  buttons->addWidget(none);
  buttons->addStretch(1);

  auto* grid = new QWidget;
  auto* cells = new QGridLayout(grid);
  cells->setContentsMargins(0, 0, 0, 0);
  cells->setSpacing(spacing);
  for (int column = 0; column < columns; ++column) cells->setColumnStretch(column, 1);
  int place = 0;
  for (const SceneCore::Scene& scene : rig.scenes()) {
    auto* tile = new ScenePickTile(scene.type, sceneShownName(scene),
                                   QStringLiteral("pickscenes.%1").arg(place + 1), grid);
    // Copied for the lambda, which runs long after the loop's reference to the scene is gone.
    const StreamBase::SceneID id = scene.id;
    QObject::connect(tile, &QAbstractButton::clicked, this, [this, id] {
      // The change is made on a copy, so that choose can still compare it with the stored set.
      // erase answers how many it removed: 1 means the scene was on and is now off, 0 means it was
      // off and gets inserted.
      Scenes next = chosen_;
      if (!next.erase(id)) next.insert(id);
      choose(std::move(next));
    });
    // With five columns, place 7 lands in row 1, column 2, both counted from 0.
    cells->addWidget(tile, place / columns, place % columns, Qt::AlignTop);
    order_.push_back(id);
    tiles_.push_back(tile);
    ++place;
  }
  // An empty row after the last tile takes the spare height, which keeps a few tiles together at
  // the top.
  cells->setRowStretch(cells->rowCount(), 1);

  QScrollArea* scroll = cardScroll(grid, this);
  scroll->setObjectName(QStringLiteral("pickscenes.scroll"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addLayout(buttons);
  column->addWidget(scroll, 1);
  column->addWidget(line_);

  // The set is rebuilt from the tiles' ids, so an id in the starting set that has no tile drops
  // out here.
  QObject::connect(all, &QAbstractButton::clicked, this,
                   [this] { choose(Scenes(order_.begin(), order_.end())); });
  QObject::connect(none, &QAbstractButton::clicked, this, [this] { choose({}); });
  // Passes the stored set itself, so the tiles and the line are filled in without calling back
  // during construction.
  choose(chosen_);
}

void WhereToPage::choose(Scenes chosen) {
  // Has to be compared before the move below, after which the old set is gone. Pressing None with
  // nothing picked refreshes the tiles but reports no change.
  const bool changed = chosen != chosen_;
  chosen_ = std::move(chosen);
  for (std::size_t at = 0; at < tiles_.size(); ++at) {
    tiles_[at]->setChecked(chosen_.contains(order_[at]));
  }
  line_->setText(onAirLine(!chosen_.empty()));
  if (changed && changed_) changed_(chosen_);
}

}  // namespace QovVovividir
