/*
 * Builds a deck's row as a checkable button whose look is split in two: the button paints the card
 * behind, and child widgets in a layout show the mark, picture and text. The children with text
 * and the thumbnail let the mouse through, so a click on them lands on the button. The row does
 * not check itself when clicked. The chooser hears the click, updates its choice and calls back to
 * set both the checked state and the radio mark.
 */
#include "QovVovividir/ThisSunday/Sheets/DeckRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/DisabledFade.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"

namespace QovVovividir {

namespace {

constexpr int inset = 12;
constexpr int spacing = 12;
constexpr int radioSide = 18;

// The thumbnail of a deck with no pictures on this computer.
class BlackThumbnail final : public QWidget {
 public:
  explicit BlackThumbnail(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), DeckRow::thumbnailRadius, Qt::black);
  }
};

QWidget* thumbnail(const std::optional<std::filesystem::path>& cover,
                   const PreviewSource& previews) {
  QWidget* made = nullptr;
  if (cover) {
    auto* preview = new PreviewImage(previews);
    preview->setCornerRadius(DeckRow::thumbnailRadius);
    preview->setPicture(std::nullopt, std::string(), *cover);
    made = preview;
  } else {
    made = new BlackThumbnail;
  }
  made->setFixedSize(DeckRow::thumbnailWidth, DeckRow::thumbnailHeight);
  made->setAttribute(Qt::WA_TransparentForMouseEvents);
  return made;
}

StateLine::Line approvalLine(const BrevaneLibrary::Deck& deck) {
  if (deck.isApproved()) return {"Approved", "checkmark.circle", Theme::green()};
  return {"Not approved yet", "exclamationmark.triangle", Theme::amber()};
}

QWidget* passingClicks(QWidget* widget) {
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  return widget;
}

// Lets assistive tools press the row through `click`, the same path as the mouse, so the chooser
// is told in the same way. The state is read from the button at the time of asking, not stored.
QAccessibleInterface* accessibleRow(DeckRow& row) {
  return new AccessiblePress(
      &row, [&row] { row.click(); }, [&row] { return row.isChecked(); });
}

}  // namespace

DeckRow::DeckRow(const BrevaneLibrary::Deck& deck, std::optional<std::filesystem::path> cover,
                 const PreviewSource& previews, QWidget* parent)
    : QAbstractButton(parent),
      radio_(new SymbolView("circle", Theme::text(), QSize(radioSide, radioSide))) {
  provideAccessible<DeckRow, accessibleRow>();
  const QString title = QString::fromStdString(deck.title);
  setObjectName(QString::fromStdString("deck." + deck.id));
  setAccessibleName(title);
  // The row's own painting does not draw this text; the visible title is the label below.
  setText(title);
  setCheckable(true);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  auto* lines = new QVBoxLayout;
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(2);
  lines->addWidget(passingClicks(new OneLineText(title, Theme::controlTitle(), Theme::text(), 1)));
  lines->addWidget(
      passingClicks(new OneLineText(countLine(deck), Theme::body(), Theme::secondaryText(), 1)));
  lines->addWidget(passingClicks(new StateLine(approvalLine(deck))));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(inset, inset, inset, inset);
  row->setSpacing(spacing);
  row->addWidget(radio_, 0, Qt::AlignVCenter);
  row->addWidget(thumbnail(cover, previews), 0, Qt::AlignVCenter);
  // The lines take the rest of the width, and cut what does not fit.
  row->addLayout(lines, 1);

  // A disabled button takes neither clicks nor focus, which is what keeps an unapproved deck from
  // being picked here.
  setEnabled(deck.isApproved());
  new DisabledFade(*this, disabledOpacity);
}

// The one place that changes the checked state, which the card and accessibility read, together
// with the radio symbol. A row starts unchecked with the empty circle, so returning early when
// nothing changes leaves the two in step.
void DeckRow::setChosen(bool chosen) {
  if (chosen == isChecked()) return;
  setChecked(chosen);
  radio_->setName(chosen ? "largecircle.fill.circle" : "circle");
  update();
}

// A count of 1 with no service date gives "1 slide · no date"; 0 and 12 give "0 slides" and "12
// slides".
QString DeckRow::countLine(const BrevaneLibrary::Deck& deck) {
  const std::string slides = deck.slideCount == 1 ? " slide \u00b7 " : " slides \u00b7 ";
  return QString::fromStdString(std::to_string(deck.slideCount) + slides +
                                deck.serviceDate.value_or("no date"));
}

void DeckRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintLayerRowChrome(painter, QRectF(rect()), isChecked());
}

// Takes clicks only within the card's shape, not the whole rectangle. The half added tests the
// middle of the pixel: a press at (0, 0) is tested at (0.5, 0.5).
bool DeckRow::hitButton(const QPoint& point) const {
  return layerRowChromeContains(QRectF(rect()), QPointF(point) + QPointF(0.5, 0.5));
}

}  // namespace QovVovividir
