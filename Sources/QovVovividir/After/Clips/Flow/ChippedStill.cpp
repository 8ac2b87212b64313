/*
 * Puts a chip over a picture by stacking two children, the later one above, whose layout stretches
 * press the chip to the bottom and the leading side.
 */
#include "QovVovividir/After/Clips/Flow/ChippedStill.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/After/Clips/Flow/Chip.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"

namespace QovVovividir {

namespace {

constexpr int inset = 8;

}  // namespace

ChippedStill::ChippedStill(QSize size, double radius, std::optional<std::filesystem::path> file,
                           double seconds, QWidget* parent)
    : QWidget(parent),
      picture_(new FramePicture(std::move(file), seconds, radius, this)),
      chipRow_(new QHBoxLayout) {
  setFixedSize(size);
  picture_->setGeometry(QRect(QPoint(0, 0), size));
  auto* chipArea = new QWidget(this);
  chipArea->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
  auto* column = new QVBoxLayout(chipArea);
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch(1);
  chipRow_->setContentsMargins(0, 0, 0, 0);
  chipRow_->addStretch(1);
  column->addLayout(chipRow_);
}

void ChippedStill::setFrame(std::optional<std::filesystem::path> file, double seconds) {
  picture_->setFrame(std::move(file), seconds);
}

void ChippedStill::setChip(const QString& id, const QString& title, std::string icon,
                           const QColor& text, const QColor& fill) {
  // With the same title nothing is replaced, so a new icon, colour or id takes effect only
  // together with a new title.
  if (chip_ != nullptr && title == chipTitle_) return;
  chipTitle_ = title;
  // Deletion takes the old chip out of the row too; on the first call it is null, which does
  // nothing.
  delete chip_;
  chip_ = new Chip(title, std::move(icon), text, fill);
  chip_->setObjectName(id);
  // Before the stretch, and the layout gives the chip its parent and so its owner.
  chipRow_->insertWidget(0, chip_);
}

}  // namespace QovVovividir
