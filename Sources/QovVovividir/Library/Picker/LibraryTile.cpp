/*
 * Stacks a preview, a title line and a detail line into one button, with an optional corner view
 * on top. `place` sets the parts' geometry by hand and runs on construction, on a resize, on a new
 * corner and on a layout request. `heightForWidth` adds up the same heights and gaps, so the two
 * must change together. The parts let mouse events through, which is what makes a press on them
 * reach the button.
 */
#include "QovVovividir/Library/Picker/LibraryTile.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"

namespace QovVovividir {

namespace {

constexpr double aspect = 16.0 / 9.0;
constexpr double radius = 10;
constexpr int rowGap = 4;
constexpr int cornerInset = 6;
constexpr int naturalWidth = 200;

// The preview's edge, laid over the picture: drawn within the box, so its width never moves
// anything. It takes no pointer events, which belong to the tile.
class TileBorder final : public QWidget {
 public:
  // Keeps a reference to the tile's flag, not a copy: the tile must outlive the border, and has to
  // ask for a repaint itself when the flag changes.
  TileBorder(const bool& selected, QWidget* parent) : QWidget(parent), selected_(selected) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected_) {
      paintRoundedBorder(painter, QRectF(rect()), radius, Theme::text(), 2);
    } else {
      paintRoundedBorder(painter, QRectF(rect()), radius, Theme::hairline(), 1);
    }
  }

 private:
  const bool& selected_;
};

}  // namespace

LibraryTile::LibraryTile(PreviewSource source, QWidget* parent)
    : QAbstractButton(parent),
      preview_(new PreviewImage(std::move(source), this)),
      border_(new TileBorder(selected_, this)),
      title_(new OneLineText({}, Theme::font(13, Theme::Weight::bold), Theme::text(), 1, this)),
      detail_(new OneLineText({}, Theme::font(12, Theme::Weight::regular), Theme::secondaryText(),
                              1, this)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  preview_->setAspect(aspect);
  preview_->setCornerRadius(radius);
  for (QWidget* part : {static_cast<QWidget*>(preview_), static_cast<QWidget*>(title_),
                        static_cast<QWidget*>(detail_)}) {
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  place();
}

void LibraryTile::setPicture(std::optional<std::string> address, std::string version,
                             std::optional<std::filesystem::path> file) {
  preview_->setPicture(std::move(address), std::move(version), std::move(file));
}

void LibraryTile::setTitle(const std::string& title) {
  const QString text = QString::fromStdString(title);
  title_->setText(text);
  // What accessibility reads for the button.
  setText(text);
}

void LibraryTile::setDetail(const std::string& detail) {
  detail_->setText(QString::fromStdString(detail));
}

void LibraryTile::setSelected(bool selected) {
  // An unchanged selection costs no repaint, which matters as a grid may dress its tiles again and
  // again.
  if (selected == selected_) return;
  selected_ = selected;
  border_->update();
}

void LibraryTile::setCorner(QWidget* corner) {
  // The same view again must stop here, or the next line would delete the very widget being set.
  if (corner == corner_) return;
  delete corner_;
  corner_ = corner;
  if (corner_ == nullptr) return;
  corner_->setParent(this);
  corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Setting a new parent hides a widget, so it has to be shown again.
  corner_->show();
  place();
}

// Rounds to the nearest pixel, 160 wide giving 90 high, and counts a negative width as 0.
int LibraryTile::previewHeight(int width) const {
  return static_cast<int>(std::lround(std::max(width, 0) / aspect));
}

int LibraryTile::heightForWidth(int width) const {
  return previewHeight(width) + rowGap + title_->sizeHint().height() + rowGap +
         detail_->sizeHint().height();
}

QSize LibraryTile::sizeHint() const { return {naturalWidth, heightForWidth(naturalWidth)}; }

// Lets the width shrink to nothing, while the two text lines and their gaps still keep their
// height.
QSize LibraryTile::minimumSizeHint() const { return {0, heightForWidth(0)}; }

void LibraryTile::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  place();
}

bool LibraryTile::event(QEvent* event) {
  // A corner that changes its own size (a badge given a longer text) stays in its corner.
  if (event->type() == QEvent::LayoutRequest) place();
  return QAbstractButton::event(event);
}

void LibraryTile::place() {
  const int wide = width();
  const QRect box(0, 0, wide, previewHeight(wide));
  preview_->setGeometry(box);
  border_->setGeometry(box);
  border_->raise();
  // `QRect::bottom()` is the last row inside the box, hence the + 1: a tile 160 wide has its box
  // end at 89 and its title start at 89 + 1 + 4 = 94.
  const int titleTop = box.bottom() + 1 + rowGap;
  const int titleHigh = title_->sizeHint().height();
  title_->setGeometry(0, titleTop, wide, titleHigh);
  detail_->setGeometry(0, titleTop + titleHigh + rowGap, wide, detail_->sizeHint().height());
  if (corner_ != nullptr) {
    const QSize size = corner_->sizeHint().expandedTo(corner_->minimumSizeHint());
    // Measured from the right edge: in a tile 160 wide, a corner 20 wide starts at 159 + 1 - 6 -
    // 20 = 134. Raised last, it lies above the border too.
    corner_->setGeometry(box.right() + 1 - cornerInset - size.width(), box.top() + cornerInset,
                         size.width(), size.height());
    corner_->raise();
  }
}

// Everything the tile shows is drawn by its parts.
void LibraryTile::paintEvent(QPaintEvent*) {}

}  // namespace QovVovividir
