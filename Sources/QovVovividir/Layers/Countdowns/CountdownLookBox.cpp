/*
 * Paints a 16:9 box with rounded corners that holds words, a picture or a spinner, over a
 * checkerboard. The words are fixed at construction and win over any picture; without them the
 * spinner shows until a picture that is not null is set.
 */
#include "QovVovividir/Layers/Countdowns/CountdownLookBox.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Look/Checkerboard.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"

namespace QovVovividir {

CountdownLookBox::CountdownLookBox(Platform::MainQueue& main, std::optional<QString> words,
                                   QWidget* parent)
    : QWidget(parent),
      words_(std::move(words)),
      spinner_(new ActivitySpinner(main, Theme::text(), this)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Lets clicks through to the widget beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  spinner_->setVisible(waiting());
}

void CountdownLookBox::setImage(QImage image) {
  image_ = std::move(image);
  spinner_->setVisible(waiting());
  update();
}

// A null image set later brings the spinner back.
bool CountdownLookBox::waiting() const { return !words_ && image_.isNull(); }

void CountdownLookBox::setChosen(bool chosen) {
  if (chosen == chosen_) return;
  chosen_ = chosen;
  update();
}

int CountdownLookBox::heightForWidth(int width) const {
  // A width of 224 gives 126; a width of 100 gives 56.25, rounded to 56.
  return static_cast<int>(std::lround(width * 9.0 / 16));
}

QSize CountdownLookBox::sizeHint() const { return {224, 126}; }

QSize CountdownLookBox::minimumSizeHint() const { return {16, 9}; }

void CountdownLookBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The spinner is centred only here, so it relies on keeping its size between resizes.
  spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void CountdownLookBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF area = rect();
  QPainterPath shape;
  shape.addRoundedRect(area, radius, radius);
  painter.save();
  // Keeps the checkerboard and the picture inside the rounded corners.
  painter.setClipPath(shape);
  paintCheckerboard(painter, area, cell);
  if (words_) {
    painter.setFont(Theme::font(18, Theme::Weight::bold));
    painter.setPen(Theme::text());
    painter.drawText(area, Qt::AlignCenter, *words_);
  } else if (!image_.isNull()) {
    // Fits the whole picture in without distortion. A square one in a 224 by 126 box becomes 126
    // by 126, starting at x = 112 - 63 = 49, with the checkerboard showing at both sides.
    const QSizeF fitted = QSizeF(image_.size()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF into(area.center().x() - fitted.width() / 2,
                      area.center().y() - fitted.height() / 2, fitted.width(), fitted.height());
    painter.drawImage(into, image_);
  }
  // Lifts the clip before the border is drawn, so that its edge is not cut.
  painter.restore();
  if (chosen_) {
    paintRoundedBorder(painter, area, radius, Theme::text(), 2);
  } else {
    paintRoundedBorder(painter, area, radius, Theme::hairline(), 1);
  }
}

}  // namespace QovVovividir
