#include "QovVovividir/Live/Volunteer/VolunteerSceneGrid.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollBar>

#include <algorithm>

#include "QovVovividir/Live/Volunteer/VolunteerSceneCard.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

VolunteerSceneGrid::VolunteerSceneGrid(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent)
    : QScrollArea(parent), main_(main), rig_(rig), sheet_(new QWidget), grid_(new QGridLayout(sheet_)) {
  setObjectName(QStringLiteral("volunteer.scenes"));
  setFixedWidth(wide);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The grid is moved by the pointer alone: the keys belong to no one on this screen, and the
  // scroll bar offers no menu of its own.
  setFocusPolicy(Qt::NoFocus);
  verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
  viewport()->setAutoFillBackground(false);
  sheet_->setAutoFillBackground(false);

  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(gap);
  grid_->setVerticalSpacing(gap);
  grid_->setAlignment(Qt::AlignTop);
  setWidget(sheet_);
  setWidgetResizable(true);
  sheet_->installEventFilter(this);

  observations_.follow(main, [this] { read(); }, [this] { rebuild(); });
}

int VolunteerSceneGrid::columnsFor(int across) {
  return std::max(1, (across + gap) / (leastColumn + gap));
}

void VolunteerSceneGrid::take(Studio::Switcher& switcher, const StreamBase::SceneID& scene) {
  switcher.putInNext(scene);
  if (switcher.next() == scene) switcher.take();
}

void VolunteerSceneGrid::read() {
  scenes_.clear();
  for (const SceneCore::Scene& scene : rig_.state().scenes.setup.scenes) {
    scenes_.push_back({scene.id, scene.name, scene.type});
  }
  onAir_ = rig_.liveScene();
}

void VolunteerSceneGrid::rebuild() {
  if (scenes_ != built_) {
    built_ = scenes_;
    // The cards change after a press on the main queue's next turn, never inside the press,
    // so the old ones may go at once.
    for (VolunteerSceneCard* card : cards_) delete card;
    cards_.clear();
    const auto canvas = rig_.runner().engine().renderer().canvas();
    const double aspect = static_cast<double>(canvas.width) / static_cast<double>(canvas.height);
    int number = 0;
    for (const Shown& scene : built_) {
      ++number;
      const std::string& title = scene.name.empty() ? scene.type : scene.name;
      auto* card = new VolunteerSceneCard(main_, rig_, number, scene.id,
                                          QString::fromStdString(title), scene.type, aspect, sheet_);
      Studio::Switcher& switcher = rig_.switcher();
      connect(card, &QAbstractButton::clicked, this,
              [&switcher, id = scene.id] { take(switcher, id); });
      cards_.push_back(card);
    }
    columns_ = 0;
    place();
  }
  for (VolunteerSceneCard* card : cards_) card->setOnAir(onAir_ == card->scene());
}

// Lays the cards out again when the width holds another number of columns, and sizes their
// stills to the column's width.
void VolunteerSceneGrid::place() {
  const int across = sheet_->width();
  const int columns = columnsFor(across);
  if (columns != columns_) {
    columns_ = columns;
    for (VolunteerSceneCard* card : cards_) grid_->removeWidget(card);
    for (int column = 0; column < grid_->columnCount(); ++column) grid_->setColumnStretch(column, 0);
    for (std::size_t index = 0; index < cards_.size(); ++index) {
      const int at = static_cast<int>(index);
      grid_->addWidget(cards_[index], at / columns, at % columns);
      cards_[index]->show();
    }
    for (int column = 0; column < columns; ++column) grid_->setColumnStretch(column, 1);
  }
  const int columnWidth = (across - gap * (columns - 1)) / columns;
  for (VolunteerSceneCard* card : cards_) card->setCardWidth(columnWidth);
}

bool VolunteerSceneGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sheet_ && event->type() == QEvent::Resize) place();
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace QovVovividir
