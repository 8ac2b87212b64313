/*
 * Lays out a countdown design's card as a column, the preview above a row with the name and state,
 * and keeps the picture in step with the shelf. When the preview comes on screen it asks the shelf
 * for the design by its id. The shelf's map of previews is followed: one function looks the id up
 * and keeps what it finds in drawn_, the next hands that to the preview. The rounded fill is
 * painted under the children and the hairline over them by a separate widget.
 */
#include "QovVovividir/Library/Cards/CountdownCard.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/SharedImage.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/CountdownPreview.h"
#include "QovVovividir/Library/Cards/StateLine.h"

namespace QovVovividir {

namespace {

constexpr double radius = 10;

// The card's hairline, drawn over the picture that fills its top.
class CardEdge final : public QWidget {
 public:
  explicit CardEdge(QWidget* parent) : QWidget(parent) {
    // The edge covers the whole card, so without this it would take the mouse events meant for
    // what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBorder(painter, rect(), radius, Theme::hairline(), 1);
  }
};

// The card is read as one element, its name and state, with nothing inside it to reach and no
// action.
class CardAccessible final : public QAccessibleWidget {
 public:
  explicit CardAccessible(QWidget* card) : QAccessibleWidget(card, QAccessible::StaticText) {}

  // The card does have child widgets, so the three overrides agree that there are none; otherwise
  // a screen reader could still reach the name or state line by one of these ways.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* describe(CountdownCard& card) { return new CardAccessible(&card); }

}  // namespace

CountdownCard::CountdownCard(Platform::MainQueue& main,
                             std::shared_ptr<Studio::CountdownShelf> shelf,
                             Studio::CountdownShelf::Choice choice, QWidget* parent)
    : QWidget(parent),
      preview_(new CountdownPreview(
          main, [shelf, id = choice.id] { shelf->preview(id); }, this)),
      edge_(new CardEdge(this)) {
  // Gives the card the interface made by describe in place of the one Qt would choose for a plain
  // widget.
  provideAccessible<CountdownCard, describe>();
  const QString name = QString::fromStdString(choice.name);
  setObjectName(QString::fromStdString("library.card.countdown-" + choice.id));
  setAccessibleName(name + ", On this computer");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(preview_);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(10, 10, 10, 10);
  row->addWidget(
      new OneLineText(name, Theme::font(13, Theme::Weight::bold), Theme::text(), 1, this), 1);
  row->addSpacing(4);
  auto* here = new StateLine({"On this computer", "checkmark.circle", Theme::green()}, this);
  // Kept at its own size, so that the name, with stretch 1, takes the rest of the row.
  here->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  row->addWidget(here, 0, Qt::AlignVCenter);
  column->addLayout(row);
  // The name and state line were made after the edge and so stack above it until it is raised.
  edge_->raise();

  observations_.follow(
      main,
      [this, shelf, id = choice.id] {
        // An id with no entry in the map leaves drawn_ null, so a preview that is gone is not kept
        // here.
        const auto& previews = shelf->previews.get();
        const auto found = previews.find(id);
        drawn_ = found == previews.end() ? nullptr : found->second;
      },
      [this] { preview_->setImage(sharedImage(drawn_)); });
}

void CountdownCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The edge is in no layout, so it has to follow the card's size by hand.
  edge_->setGeometry(rect());
}

void CountdownCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, rect(), radius, Theme::panel());
}

}  // namespace QovVovividir
