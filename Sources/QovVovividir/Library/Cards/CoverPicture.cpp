/*
 * Fits a box of fixed proportions into the widget, gives the picture that whole box and centres
 * the title over it. The constructor and each resize run the same placing step, so picture and
 * title move together. The title's shadow is kept under a key, so covers made again can reuse it.
 */
#include "QovVovividir/Library/Cards/CoverPicture.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "QovVovividir/Kit/Look/KeptShadowEffect.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/PictureFit.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

namespace {

constexpr int titleInset = 8;
constexpr int naturalWidth = 280;

}  // namespace

CoverPicture::CoverPicture(const QString& title, QWidget* picture, QWidget* parent)
    : QWidget(parent),
      picture_(picture),
      title_(new OneLineText(title, Theme::font(18, Theme::Weight::bold), Theme::text(), 1, this)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  if (picture_ != nullptr) {
    picture_->setParent(this);
    // The title was made first, so the picture, added later, would otherwise cover it.
    picture_->stackUnder(title_);
  }
  // Covers are made again on every change of a tab; their titles' shadows are blurred once.
  // The title's text, font and size decide its drawing; measuring its fit again to name it
  // would cost as much as drawing it.
  auto* shadow = new KeptShadowEffect(
      [title = title_, font = title_->font().key(), ink = QString::number(Theme::text().rgba())] {
        // The key has to hold whatever changes the title's drawing: its text, font, width, height
        // and ink colour. Leaving one out could show a shadow kept for a different drawing.
        return QStringList{title->text(), font, QString::number(title->width()),
                           QString::number(title->height()), ink}
            .join(QChar('|'));
      },
      title_);
  shadow->setColor(QColor(0, 0, 0, 84));
  shadow->setBlurRadius(4);
  shadow->setOffset(0, 0);
  title_->setGraphicsEffect(shadow);
  place();
}

int CoverPicture::heightForWidth(int width) const {
  return static_cast<int>(std::lround(width / aspect));
}

QSize CoverPicture::sizeHint() const { return {naturalWidth, heightForWidth(naturalWidth)}; }

// Lets a layout shrink the cover below its natural 280 by 133.
QSize CoverPicture::minimumSizeHint() const { return {0, 0}; }

// Widened to whole pixels, so the box can reach slightly past the exact fit.
QRect CoverPicture::box() const { return fitPicture(QRectF(rect()), aspect).toAlignedRect(); }

void CoverPicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void CoverPicture::place() {
  const QRect within = box();
  if (picture_ != nullptr) picture_->setGeometry(within);
  // In a box 280 wide the room is 264; a title 100 wide keeps its width and starts at 90, a longer
  // one is held to 264. A box under 16 wide gives 0, not a negative width.
  const int room = std::max(0, within.width() - 2 * titleInset);
  const int wide = std::min(room, title_->sizeHint().width());
  const int high = title_->sizeHint().height();
  title_->setGeometry(within.left() + (within.width() - wide) / 2,
                      within.top() + (within.height() - high) / 2, wide, high);
}

}  // namespace QovVovividir
