/*
 * Shows either a fitted picture or a centred spinner over a checkerboard, decided by whether the
 * held image is null. Coming on screen calls the owner's function, and the answer arrives later
 * through setImage, which swaps the spinner and repaints.
 */
#include "QovVovividir/Library/Cards/CountdownPreview.h"

#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>

#include <utility>

#include "QovVovividir/Kit/Look/Checkerboard.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"

namespace QovVovividir {

namespace {

constexpr double radius = 10;

}  // namespace

CountdownPreview::CountdownPreview(Platform::MainQueue& main, std::function<void()> ask,
                                   QWidget* parent)
    : QWidget(parent),
      ask_(std::move(ask)),
      spinner_(new ActivitySpinner(main, Theme::text(), this)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Decorative: the card speaks for it.
  setAccessibleName(QString());
}

void CountdownPreview::setImage(QImage image) {
  image_ = std::move(image);
  spinner_->setVisible(image_.isNull());
  update();
}

bool CountdownPreview::waiting() const { return image_.isNull(); }

// Whole-number division rounds down: 320 wide gives 180 high, 100 wide gives 56.
int CountdownPreview::heightForWidth(int width) const { return width * 9 / 16; }

QSize CountdownPreview::sizeHint() const { return {320, 180}; }

QSize CountdownPreview::minimumSizeHint() const { return {16, 9}; }

void CountdownPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void CountdownPreview::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, such as a minimised window restored, and does
  // not ask again.
  if (!event->spontaneous() && ask_) ask_();
}

void CountdownPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF area = rect();
  // The card's rounded top; its bottom corners lie below the picture.
  QPainterPath shape;
  // The shape is made 20 pt taller than the widget, so at 180 high its lower curves start at 190,
  // out of sight, and the bottom edge stays square.
  shape.addRoundedRect(QRectF(0, 0, area.width(), area.height() + radius * 2), radius, radius);
  painter.setClipPath(shape);
  paintCheckerboard(painter, area, cell);
  if (image_.isNull()) return;
  // Fitted whole and centred: a 400 by 300 image in a 320 by 180 area becomes 240 by 180, starting
  // 40 from the left.
  const QSizeF fitted = QSizeF(image_.size()).scaled(area.size(), Qt::KeepAspectRatio);
  const QRectF into(area.center().x() - fitted.width() / 2, area.center().y() - fitted.height() / 2,
                    fitted.width(), fitted.height());
  painter.drawImage(into, image_);
}

}  // namespace QovVovividir
