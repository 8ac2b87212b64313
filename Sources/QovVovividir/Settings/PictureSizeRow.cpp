/*
 * Builds one picture size as a single wide button and keeps its look in step with the setting. The
 * constructor creates the parts once and ends in setChoice, which the owner calls again at later
 * changes. setChoice sets the mark, the spinner, the status text and the accessible description
 * together, so they tell the same state. Painting and hit testing use the same rectangle, so the
 * card that is drawn is also the card that is pressed.
 */
#include "QovVovividir/Settings/PictureSizeRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>

#include "QovVovividir/Kit/Look/DisabledFade.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/SheetText.h"

namespace QovVovividir {

namespace {

constexpr int margin = 8;
constexpr int spacing = 12;
constexpr int markSide = 16;
// A disabled row is drawn at this strength, like the studio's disabled buttons.
constexpr double disabledOpacity = 0.4;

const char* markName(bool chosen) { return chosen ? "largecircle.fill.circle" : "circle"; }

// The row takes every click itself: nothing drawn on it catches the pointer.
template <typename Widget>
Widget* passingClicks(Widget* widget) {
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  return widget;
}

void setColour(QLabel& label, const QColor& colour) {
  // Works on a copy of the label's palette, so its other colours stay as they were.
  QPalette colours = label.palette();
  colours.setColor(QPalette::WindowText, colour);
  label.setPalette(colours);
}

}  // namespace

PictureSizeRow::PictureSizeRow(Platform::MainQueue& main,
                               const Studio::PictureSizeSetting::Choice& choice, QWidget* parent)
    : QAbstractButton(parent),
      mark_(passingClicks(new SymbolView(markName(choice.isChosen), Theme::text(),
                                         QSize(markSide, markSide)))),
      spinner_(new ActivitySpinner(main, Theme::secondaryText())),
      statusLabel_(passingClicks(sheetText(Theme::body(), Theme::secondaryText()))) {
  // A choice with the id 1080 is named "settings.pictureSize.1080".
  setObjectName(QString("settings.pictureSize.%1").arg(choice.id));
  const QString name = QString::fromStdString(choice.name);
  // The visible title is a separate label and the button has no text of its own, so it needs the
  // name set here.
  setAccessibleName(name);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  new DisabledFade(*this, disabledOpacity);

  QLabel* title = passingClicks(sheetText(Theme::controlTitle(), Theme::text()));
  title->setText(name);
  auto* parts = new QHBoxLayout(this);
  parts->setContentsMargins(margin, margin, margin, margin);
  parts->setSpacing(spacing);
  parts->addWidget(mark_, 0, Qt::AlignVCenter);
  parts->addWidget(title, 0, Qt::AlignVCenter);
  // The stretch takes the spare width and pushes the spinner and the status to the trailing end.
  parts->addStretch(1);
  parts->addWidget(spinner_, 0, Qt::AlignVCenter);
  parts->addWidget(statusLabel_, 0, Qt::AlignVCenter);
  // Comes after the layout has taken in the parts. The spinner and the status label are made
  // without a parent, and showing a widget that has none would open it as a window of its own.
  setChoice(choice);
}

void PictureSizeRow::setChoice(const Studio::PictureSizeSetting::Choice& choice) {
  chosen_ = choice.isChosen;
  mark_->setName(markName(choice.isChosen));
  spinner_->setVisible(choice.isChecking);
  // A running check goes before an earlier failure: with both flags set the row says that it is
  // checking.
  if (choice.isChecking) {
    status_ = QString::fromUtf8("Checking this computer…");
    setColour(*statusLabel_, Theme::secondaryText());
  } else if (choice.notOnThisMac) {
    status_ = QString::fromUtf8("Not on this computer · check again");
    setColour(*statusLabel_, Theme::amber());
  } else {
    // The colour is left alone here, because the empty label is hidden below.
    status_.clear();
  }
  statusLabel_->setText(status_);
  statusLabel_->setVisible(!status_.isEmpty());
  setAccessibleDescription(status_);
}

void PictureSizeRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The chosen size shows by its mark, never by the card.
  paintLayerRowChrome(painter, QRectF(rect()), false);
}

bool PictureSizeRow::hitButton(const QPoint& point) const {
  // Tests the centre of the pixel, not its corner: the point (0, 0) is looked up at (0.5, 0.5).
  return layerRowChromeContains(QRectF(rect()), QPointF(point) + QPointF(0.5, 0.5));
}

}  // namespace QovVovividir
