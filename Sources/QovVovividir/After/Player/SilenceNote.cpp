/*
 * Holds an optional text and, while there is one, a `NoteLine` showing it over a painted dark
 * plate.
 */
#include "QovVovividir/After/Player/SilenceNote.h"

#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr int space = 8;
constexpr double corner = 6;

}  // namespace

SilenceNote::SilenceNote(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("clips.nosound"));
  // Of these 16, the outer 8 stay clear around the plate and the inner 8 part its edge from the
  // text.
  column_->setContentsMargins(2 * space, 2 * space, 2 * space, 2 * space);
  // Needed here because `setNote` with no note matches the initial state and returns early.
  hide();
}

void SilenceNote::setNote(const std::optional<QString>& note) {
  if (note == note_) return;
  note_ = note;
  // Deleting the old line also takes it out of the column; before the first note the pointer is
  // null and this does nothing.
  delete line_;
  line_ = nullptr;
  if (note_) {
    line_ = new NoteLine("speaker.slash", *note_, Theme::amber(), this);
    line_->setFont(Theme::body());
    column_->addWidget(line_);
  }
  setVisible(note_.has_value());
}

void SilenceNote::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 191));
  painter.drawRoundedRect(QRectF(rect()).adjusted(space, space, -space, -space), corner, corner);
}

}  // namespace QovVovividir
