/*
 * Builds a card that is one button: the constructor lays out a head row above the title and
 * detail, and afterwards the class changes only its selected state. setSelected requests a
 * repaint, and paintEvent passes the state to the layer-row chrome. hitButton asks the same chrome
 * for its shape, so the painted card and the clickable area agree.
 */
#include "QovVovividir/Pieces/SourceMarks/KindCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Pictures/SceneArt.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/ClampedText.h"
#include "QovVovividir/Pieces/SourceMarks/SourceIcon.h"

namespace QovVovividir {

namespace {

constexpr int padding = 10;
constexpr int gap = 4;
constexpr int headSpacing = 8;
constexpr int tallestWithArt = 100;

// The first input present wins, so a card given both art and a mark shows the art alone. The
// widget is made without a parent; the card becomes its owner once the head row joins the card's
// layout.
QWidget* headPicture(const KindCard::Inputs& inputs) {
  if (inputs.art) return new SceneArtView(*inputs.art, 32);
  if (inputs.mark) return new SourceIcon(*inputs.mark, 24);
  return new SymbolView(inputs.symbol, Theme::text(), QSize(18, 24));
}

// The card takes every click itself: nothing drawn on it catches the pointer.
QWidget* passingClicks(QWidget* widget) {
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  return widget;
}

}  // namespace

KindCard::KindCard(Inputs inputs, QWidget* parent)
    : QAbstractButton(parent), selected_(inputs.selected) {
  setObjectName(inputs.identifier);
  setAccessibleName(inputs.title);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Lets a surrounding layout ask for the card's height at the width it offers; QWidget answers
  // from the card's own layout.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  if (inputs.art) setMinimumHeight(tallestWithArt);

  auto* head = new QHBoxLayout;
  head->setContentsMargins(0, 0, 0, 0);
  head->setSpacing(headSpacing);
  head->addWidget(passingClicks(headPicture(inputs)), 0, Qt::AlignVCenter);
  head->addStretch(1);
  if (inputs.badge) {
    head->addWidget(passingClicks(new Badge(*inputs.badge, Theme::control(),
                                            Theme::secondaryText())),
                    0, Qt::AlignVCenter);
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(gap);
  column->addLayout(head);
  column->addWidget(passingClicks(new ClampedText(
      inputs.title, Theme::font(13, Theme::Weight::semibold), Theme::text(), 2, false)));
  column->addWidget(passingClicks(new ClampedText(
      inputs.detail, Theme::font(11, Theme::Weight::regular), Theme::secondaryText(), 2, true)));
  // Takes up spare height, so the content stays at the top when a taller neighbour stretches the
  // card.
  column->addStretch(1);

  // An empty action is not connected, because calling an empty std::function throws.
  if (inputs.action) {
    QObject::connect(this, &QAbstractButton::clicked, this,
                     [action = std::move(inputs.action)] { action(); });
  }
}

void KindCard::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

void KindCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintLayerRowChrome(painter, QRectF(rect()), selected_);
}

bool KindCard::hitButton(const QPoint& point) const {
  // Tests the middle of the pixel: a click at (0, 0) is checked as (0.5, 0.5).
  return layerRowChromeContains(QRectF(rect()), QPointF(point) + QPointF(0.5, 0.5));
}

}  // namespace QovVovividir
