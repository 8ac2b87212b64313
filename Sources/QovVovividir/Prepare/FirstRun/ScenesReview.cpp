/*
 * Shows the rig's scenes as a grid of tiles and keeps the grid in step with them. read() copies
 * each scene's id, name and summary into listed_, and present() makes, renames, deletes and places
 * tiles from that copy. tiles_ owns the lookup from scene id to widget while placed_ holds the
 * order on screen, and both cover the same ids once present() returns.
 */
#include "QovVovividir/Prepare/FirstRun/ScenesReview.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>
#include <set>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Prepare/FirstRun/ReviewSummary.h"
#include "QovVovividir/Prepare/FirstRun/SceneTile.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

ScenesReview::ScenesReview(Studio::Rig& rig, QWidget* parent) : QWidget(parent), rig_(rig) {
  setObjectName("firstrun.scenes");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  QLabel* heading = sheetText(Theme::font(20, Theme::Weight::bold), Theme::text());
  heading->setText("Your scenes");
  column->addWidget(heading);
  column->addWidget(new WrappedText(
      "A scene is one view your viewers see, such as Worship or Sermon. Change any of them in "
      "This Sunday.",
      Theme::body(), Theme::secondaryText()));
  grid_ = new QGridLayout;
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(12);
  grid_->setVerticalSpacing(12);
  for (int each = 0; each < columns; ++each) {
    grid_->setColumnStretch(each, 1);
    grid_->setColumnMinimumWidth(each, 10);
  }
  column->addLayout(grid_);
  column->addStretch(1);

  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

std::vector<SceneTile*> ScenesReview::tiles() const {
  std::vector<SceneTile*> shown;
  // at() throws for an id without a tile, so placed_ must never name a scene that tiles_ lacks.
  for (const StreamBase::SceneID& id : placed_) shown.push_back(tiles_.at(id));
  return shown;
}

void ScenesReview::read() {
  listed_.clear();
  for (const SceneCore::Scene& scene : rig_.scenes()) {
    listed_.push_back({scene.id, scene.name, reviewSummary(rig_.sunday().summary(scene))});
  }
}

void ScenesReview::present() {
  std::vector<StreamBase::SceneID> order;
  std::set<StreamBase::SceneID> kept;
  for (const Listed& scene : listed_) {
    // A scene listed twice is shown once, where it first comes.
    if (!kept.insert(scene.id).second) continue;
    order.push_back(scene.id);
    // An existing tile is found and reused; a widget is made only for an id that is new to the
    // map.
    auto [at, made] = tiles_.try_emplace(scene.id, nullptr);
    if (made) at->second = new SceneTile(rig_, scene.id, this);
    at->second->setName(scene.name);
    at->second->setSummary(scene.summary);
  }
  for (auto at = tiles_.begin(); at != tiles_.end();) {
    if (kept.count(at->first) != 0) {
      ++at;
      continue;
    }
    delete at->second;
    at = tiles_.erase(at);
  }
  // Names and summaries are already set above, so an unchanged order needs no new layout.
  // Otherwise the grid is emptied first; that deletes the layout items, not the tiles.
  if (order == placed_) return;
  while (QLayoutItem* item = grid_->takeAt(0)) delete item;
  for (std::size_t index = 0; index < order.size(); ++index) {
    // With three columns, index 4 lands in row 1, column 1.
    grid_->addWidget(tiles_.at(order[index]), static_cast<int>(index) / columns,
                     static_cast<int>(index) % columns, Qt::AlignTop);
  }
  placed_ = std::move(order);
}

}  // namespace QovVovividir
